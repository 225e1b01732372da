/*
 * Lets the user choose a project category in a tree and an inspection kind by button, then lists
 * the matching items in a grid where they are added, edited, ended or restarted. The category must
 * come first, as a kind click without one is undone. Edits happen in a floating panel, and
 * `editing_` tells whether it holds an existing item or a new one. Before another category, kind
 * or item is taken, `leaveEditor` settles what is in the panel, while tree and buttons still show
 * the old choice, because a new item is saved under whatever they show.
 */
#include "projects/inspection_items/inspection_items_window.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/conversions.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/action_label.h"
#include "platform/clock.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "projects/category_settings/category_store.h"
#include "projects/inspection_items/inspection_items_rules.h"
#include "projects/inspection_items/inspection_items_store.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

const QString kAutoNumber = QStringLiteral("<自动生成编号>");
const QString kEdit = QStringLiteral("编辑");
const QString kEnd = QStringLiteral("终止");
const QString kRestart = QStringLiteral("启用");
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 192, 0);
const QColor kChosenNode(166, 193, 236);
const QColor kTopBar(0, 192, 192);
constexpr int kShortestGuideColumn = 1000;

// A header longer than `chars` is kept whole, as leftJustified does not cut by default.
QString Padded(const QString& header, int chars) { return header.leftJustified(chars, QLatin1Char(' ')); }

QColor GreyText() { return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText); }
// A box's multi-line text with the system's line breaks.
QString BoxText(const QPlainTextEdit* box) {
    // InspectionCellLines splits on CR LF, so a bare line feed would not count as a new row there.
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QColor WindowText() { return QApplication::palette().color(QPalette::Active, QPalette::WindowText); }

}  // namespace

frm工程项目施工检查内容设置::frm工程项目施工检查内容设置(QWidget* parent)
    : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm工程项目施工检查内容设置"), QStringLiteral("工程项目施工检查内容设置"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    resize(Twips::toPixelsX(16000), Twips::toPixelsY(9600));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Picture1[0] = named<QFrame>(this, QStringLiteral("Picture1(0)"));
    Picture1[0]->setAutoFillBackground(true);
    QPalette bar = Picture1[0]->palette();
    bar.setColor(QPalette::Window, kTopBar);
    Picture1[0]->setPalette(bar);
    Picture1[0]->setFixedHeight(Twips::toPixelsY(435));
    auto* top = new QHBoxLayout(Picture1[0]);
    top->setContentsMargins(Twips::toPixelsX(120), 0, Twips::toPixelsX(240), 0);
    QLabel* title = new QLabel(QStringLiteral("工程施工检查内容设置"), Picture1[0]);
    app::SetTitleFont(title, 12);
    top->addWidget(title);
    top->addStretch(1);
    Label1_2 = named<platform::ActionLabel>(Picture1[0], QStringLiteral("Label1(2)"), QStringLiteral("退出"));
    top->addWidget(Label1_2);
    outer->addWidget(Picture1[0]);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    Picture1[1] = named<QFrame>(this, QStringLiteral("Picture1(1)"));
    Picture1[1]->setFrameShape(QFrame::StyledPanel);
    Picture1[1]->setFixedWidth(Twips::toPixelsX(3300));
    auto* left = new QVBoxLayout(Picture1[1]);
    left->addWidget(new QLabel(QStringLiteral("工程类别选择"), Picture1[1]));
    TreeView1 = named<platform::KeyedTree>(Picture1[1], QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    left->addWidget(TreeView1, 1);
    middle->addWidget(Picture1[1]);
    Picture2 = named<QFrame>(this, QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    middle->addWidget(Picture2, 1);
    outer->addLayout(middle, 1);

    Picture1[2] = named<QFrame>(this, QStringLiteral("Picture1(2)"));
    Picture1[2]->setFixedHeight(Twips::toPixelsY(60));
    outer->addWidget(Picture1[2]);
    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostAndClock);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(StatusBar1);

    // The order matters: the editing panel is a child of Picture2 and lies over the grid, and
    // `wire` connects widgets that both builders create.
    buildRightPanel();
    buildEditingPanel();
    wire();
}

frm工程项目施工检查内容设置::~frm工程项目施工检查内容设置() = default;

void frm工程项目施工检查内容设置::buildRightPanel() {
    QLabel* kinds = new QLabel(QStringLiteral("内容类别选择 -->"), Picture2);
    kinds->setObjectName(QStringLiteral("KindsCaption"));
    kinds->move(Twips::toPixelsX(120), Twips::toPixelsY(200));
    kinds->adjustSize();
    int x = kinds->x() + kinds->width() + Twips::toPixelsX(120);
    const QList<InspectionKind>& list = InspectionKinds();
    // The index is shared by the button, its entry in InspectionKinds and `listedKind_`, so the
    // three must keep the same order and length.
    for (int i = 0; i < 5; ++i) {
        QToolButton* button = Option1[size_t(i)] = named<QToolButton>(Picture2, QStringLiteral("Option1(%1)").arg(i));
        button->setText(list[i].label);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFixedSize(Twips::toPixelsX(900), Twips::toPixelsY(500));
        button->move(x, Twips::toPixelsY(80));
        x += button->width() + Twips::toPixelsX(60);
    }
    Label1_4 = named<QLabel>(Picture2, QStringLiteral("Label1(4)"));
    Twips::place(Label1_4, 120, 700, 12000, 330);
    Shape1 = named<QFrame>(Picture2, QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setGeometry(Twips::toPixelsX(120), Twips::toPixelsY(1060), Twips::toPixelsX(12000), 2);

    MSFlexGrid1 = named<FlexGrid>(Picture2, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    MSFlexGrid1->setRows(1);
    // Eight columns in the order in which 获取检查内容 fills a row. The last has no header: it holds the
    // ID and gets width 0 in Form_Load.
    MSFlexGrid1->setFormatString(QStringList{QStringLiteral("^") + Padded(QStringLiteral("序"), 3),
                                             QStringLiteral("<") + Padded(QStringLiteral("编号"), 31),
                                             QStringLiteral("<") + Padded(QStringLiteral("内容名称"), 42),
                                             QStringLiteral("<") + Padded(QStringLiteral("指导"), 86),
                                             QStringLiteral("<") + Padded(QStringLiteral("主要指标和参数"), 28),
                                             QStringLiteral("^") + Padded(QStringLiteral("操作"), 6),
                                             QStringLiteral("^") + Padded(QStringLiteral("操作"), 5), QString()}
                                     .join(QLatin1Char('|')),
                                 FlexGrid::PadBlanks::InFont);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setWordWrap(true);
    MSFlexGrid1->move(Twips::toPixelsX(120), Twips::toPixelsY(1150));
}

void frm工程项目施工检查内容设置::buildEditingPanel() {
    Picture3 = named<QFrame>(Picture2, QStringLiteral("Picture3"));
    app::SetUpFloatingPanel(Picture3);
    auto* column = new QVBoxLayout(Picture3);
    QWidget* titleRow = app::PanelTitleRow(Picture3, QStringLiteral("工程施工检查内容编辑"));
    Image1 = app::AddTitleButton(titleRow, QStringLiteral("Image1(0)"));
    column->addWidget(titleRow);
    auto* fields = new QGridLayout;
    Text1[0] = named<QLineEdit>(Picture3, QStringLiteral("Text1(0)"));
    Text1[0]->setReadOnly(true);  // numbered by the save, never typed
    Text1[1] = named<QLineEdit>(Picture3, QStringLiteral("Text1(1)"));
    Text1_[0] = named<QPlainTextEdit>(Picture3, QStringLiteral("Text1(2)"));
    Text1_[1] = named<QPlainTextEdit>(Picture3, QStringLiteral("Text1(3)"));
    for (QPlainTextEdit* box : Text1_)
        box->setFixedHeight(Twips::toPixelsY(1500));
    app::AddField(fields, 0, 0, QStringLiteral("编号"), Text1[0]);
    app::AddField(fields, 1, 0, QStringLiteral("名称"), Text1[1]);
    app::AddField(fields, 2, 0, QStringLiteral("指导"), Text1_[0]);
    app::AddField(fields, 3, 0, QStringLiteral("指标参数"), Text1_[1]);
    column->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command1 = app::NewButton(Picture3, QStringLiteral("Command1"), QStringLiteral("保存"));
    Command2 = app::NewButton(Picture3, QStringLiteral("Command2"), QStringLiteral("关闭"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    column->addLayout(buttons);
    // The height comes from the size hint, so this has to follow the filling of the layout.
    Picture3->resize(Twips::toPixelsX(7200), Picture3->sizeHint().height());
    drag_ = new platform::DraggablePanel(Picture3);
    // Whether the panel is hidden is also the state of the editor: leaveEditor and SaveUnsavedWork
    // both go by it.
    Picture3->hide();
    // The number box is left out, since the code fills it and the user cannot type there.
    itemEdits_ = app::UnsavedEdits({Text1[1], Text1_[0], Text1_[1]});
}

void frm工程项目施工检查内容设置::wire() {
    connect(Label1_2, &platform::ActionLabel::clicked, this, [this] { app::CloseWindow(this); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    for (int i = 0; i < 5; ++i)
        connect(Option1[size_t(i)], &QToolButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Both ways to close the panel go through leaveEditor, so typed text is not dropped without
    // passing the gate.
    connect(Command2, &QPushButton::clicked, this, [this] { leaveEditor(); });
    connect(Image1, &QToolButton::clicked, this, [this] { leaveEditor(); });
    // Picture2 is a plain frame without a resize handler of its own; the filter catches its resize
    // and lays out the grid and panel.
    Picture2->installEventFilter(this);
}

bool frm工程项目施工检查内容设置::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture2 && event->type() == QEvent::Resize)
        Picture2_Resize();
    // The event is passed on after the layout, so the frame still gets its own resize.
    return app::ChildWindow::eventFilter(watched, event);
}

void frm工程项目施工检查内容设置::Form_Load() {
    StatusBar1->showLogin();
    MSFlexGrid1->setRows(1);
    for (int c = 1; c < kItemColumns; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The ID column is out of sight but its text stays readable; the click handlers and the row
    // searches depend on it.
    MSFlexGrid1->setColWidth(kItemId, 0);
    获取类别();
}

void frm工程项目施工检查内容设置::Form_Activate() {
    // The cast gives null when the parent is not an MDI subwindow, and then nothing is maximized.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

void frm工程项目施工检查内容设置::showError(const db::DbError& error) const { app::ShowSystemError(error); }

void frm工程项目施工检查内容设置::Picture2_Resize() {
    const QRect inner = Picture2->contentsRect();
    Shape1->resize(std::max(0, inner.width() - Shape1->x() - Twips::toPixelsX(60)), Shape1->height());
    MSFlexGrid1->resize(std::max(0, inner.width() - MSFlexGrid1->x() - Twips::toPixelsX(90)),
                        std::max(0, inner.height() - MSFlexGrid1->y() - Twips::toPixelsY(90)));
    // The guidance column takes the width the other columns leave. The grid must have its new size
    // by now, because its width is read below.
    int others = 0;
    for (int c = 0; c < kItemColumns; ++c)
        if (c != kItemGuide)
            others += MSFlexGrid1->colWidth(c);
    // A grid of 12000 twips with 7000 in other columns gives 12000 - 7000 - 270 = 4730. With 11000
    // in other columns the result is 730, and the minimum of 1000 applies.
    const int guide = Twips::fromPixelsX(MSFlexGrid1->width()) - others - 270;
    MSFlexGrid1->setColWidth(kItemGuide, std::max(guide, kShortestGuideColumn));
    Picture3->move((inner.width() - Picture3->width()) / 2, (inner.height() - Picture3->height()) / 2);
}

void frm工程项目施工检查内容设置::获取类别() {
    const db::Result<QList<ProjectCategoryRow>> categories = ReadCategories();
    // Tree and letters are emptied before the result is checked, so a failed read leaves no old
    // categories to choose.
    TreeView1->clear();
    categoryLetters_.clear();
    if (!categories) {
        showError(categories.error());
        return;
    }
    for (const ProjectCategoryRow& c : *categories) {
        // The same key serves the tree node and the letters, which is how 得到字 finds the letters of
        // the selected node. When a name occurs twice, the letters of its first row are kept.
        const QString key = QStringLiteral("G") + c.name;
        if (TreeView1->contains(key))
            continue;  // one node per category name
        TreeView1->addNode(key, QString(), c.name);
        categoryLetters_.insert(key, c.letters);
    }
}

std::optional<QString> frm工程项目施工检查内容设置::chosenCategory() const {
    const QString key = TreeView1->selectedKey();
    if (key.isEmpty())
        return std::nullopt;
    // The node's text is the bare category name as the queries need it; the key has a "G" in
    // front.
    return TreeView1->text(key);
}

int frm工程项目施工检查内容设置::chosenKind() const {
    for (int i = 0; i < 5; ++i)
        if (Option1[size_t(i)]->isChecked())
            return i;
    // No kind is chosen, as after a change of category; callers test for a negative value before
    // using it as an index.
    return -1;
}

void frm工程项目施工检查内容设置::hideEditor() { Picture3->hide(); }

QString frm工程项目施工检查内容设置::UnsavedWork() const {
    // Hiding the panel does not clear its boxes, so edits left in a hidden one must not count as
    // work.
    return Picture3->isVisible() && itemEdits_.any() ? QStringLiteral("检查内容") : QString();
}

bool frm工程项目施工检查内容设置::SaveUnsavedWork() {
    // A save puts the panel away; a refused one leaves it open.
    Command1_Click();
    // Command1_Click returns nothing, so the panel's state is the only sign of how the save went.
    // It stays open after a blank name or a database error.
    return Picture3->isHidden();
}

void frm工程项目施工检查内容设置::DropUnsavedWork() { hideEditor(); }

// True when the caller may go on: the panel was closed already or the gate let it go. On false the
// panel keeps its entry, and callers must leave the current choice as it is.
bool frm工程项目施工检查内容设置::leaveEditor() {
    if (Picture3->isHidden())
        return true;
    if (!app::MayLeaveWork(*this))
        return false;
    // Needed when the gate passes without a save; after a save the panel is hidden already and
    // this changes nothing.
    hideEditor();
    return true;
}

void frm工程项目施工检查内容设置::TreeView1_NodeClick(const QString& key) {
    // The entry in the panel belongs to the category listed: it is settled
    // under that one before the other is taken.
    TreeView1->selectNode(listedKey_);
    if (!leaveEditor())
        return;
    TreeView1->selectNode(key);
    listedKey_ = key;
    // The new category starts with no kind and an empty grid; items are listed only after a kind
    // button is clicked.
    listedKind_ = -1;
    for (QToolButton* button : Option1)
        button->setChecked(false);
    MSFlexGrid1->setRows(1);
    // The colour is set on the item itself and would stay on the earlier node, so the top-level
    // nodes are cleared before the chosen one is coloured.
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        TreeView1->topLevelItem(i)->setBackground(0, QBrush());
    const QList<QTreeWidgetItem*> chosen = TreeView1->selectedItems();
    if (!chosen.isEmpty())
        chosen.first()->setBackground(0, kChosenNode);
    Label1_4->setText(QStringLiteral("选择编辑 【") + TreeView1->text(key) + QStringLiteral("】\\"));
    hideEditor();
}

void frm工程项目施工检查内容设置::Option1_Click(int index) {
    const std::optional<QString> category = chosenCategory();
    if (!category) {
        // A checkable button has already switched itself by the time the click arrives, so it is
        // switched back.
        Option1[size_t(index)]->setChecked(false);
        return;
    }
    // The kind buttons choose one kind at a time; the entry in the panel is
    // settled under the kind listed first.
    for (int i = 0; i < 5; ++i)
        Option1[size_t(i)]->setChecked(i == listedKind_);
    if (!leaveEditor())
        return;
    for (int i = 0; i < 5; ++i)
        Option1[size_t(i)]->setChecked(i == index);
    // Recorded only once the editor has been left, so that a refusal keeps the earlier kind for
    // the next click.
    listedKind_ = index;
    const QString kind = InspectionKinds()[index].name;
    Label1_4->setText(QStringLiteral("选择编辑 【") + *category + QStringLiteral("】\\【") + kind +
                      QStringLiteral("】的检查内容"));
    获取检查内容(kind, *category);
}

// Shows a row as ended or in force. The text written to the end column is also the state the click
// handlers compare, so wording and logic change together.
void frm工程项目施工检查内容设置::writeEndState(int row, bool ended) {
    for (int c = kItemNumber; c <= kItemParams; ++c)
        MSFlexGrid1->setCellForeColor(row, c, ended ? GreyText() : WindowText());
    MSFlexGrid1->setTextMatrix(row, kItemEnd, ended ? kRestart : kEnd);
    MSFlexGrid1->setCellForeColor(row, kItemEnd, ended ? kGreen : kRed);
}

void frm工程项目施工检查内容设置::获取检查内容(const QString& kind, const QString& category) {
    // Hidden while rows are filled and measured. The error is shown last, so the grid is visible
    // again and has its adding row even when the read failed.
    MSFlexGrid1->hide();
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid1, InspectionItemsStatement(category, kind), [this](FlexGrid& grid, int row, const db::Rows& r) {
            // The end column is left blank here because writeEndState fills it from the end date,
            // column 5 of the query.
            grid.setRowTexts(row, {QString::number(row), r.text(1), r.text(2), r.text(3), r.text(4), kEdit, QString(),
                                   QString::number(r.toInt(0))});
            grid.setCellForeColor(row, kItemEdit, kBlue);
            writeEndState(row, !r.isNull(5));
            // The height is worked out from the cells, so the texts have to be in the row first.
            grid.setRowHeight(row, 行高计算(row));
            return true;
        });
    // One more row is added for a new item. With three items under the header, rows() is 4, so row
    // 4 becomes the adding row. Its ID is empty, which marks it as new, and so is its end cell, so
    // a click there does nothing.
    const int adding = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(adding + 1);
    MSFlexGrid1->setTextMatrix(adding, kItemEdit, kEdit);
    MSFlexGrid1->setCellForeColor(adding, kItemEdit, kBlue);
    MSFlexGrid1->show();
    if (!filled)
        showError(filled.error());
}

int frm工程项目施工检查内容设置::行高计算(int row) const {
    const QFontMetricsF metrics(MSFlexGrid1->font());
    // Font metrics measure in pixels while column widths are in twips, so each text width is
    // converted before the two are compared.
    const double twipsPerPixel = Twips::fromPixelsXF(1.0);
    const auto widthOf = [&](const QString& text) { return metrics.horizontalAdvance(text) * twipsPerPixel; };
    // The grid's own height for that many lines, so that the last line shows whole.
    const auto heightOf = [this](int lines) { return double(MSFlexGrid1->heightForLines(lines)); };
    // The current height is the lower limit, so a row grows for longer text but does not shrink
    // when its text gets shorter.
    return InspectionRowHeight(MSFlexGrid1->textMatrix(row, kItemGuide), MSFlexGrid1->colWidth(kItemGuide),
                               MSFlexGrid1->textMatrix(row, kItemParams), MSFlexGrid1->colWidth(kItemParams), heightOf,
                               MSFlexGrid1->rowHeight(row), widthOf);
}

// Acts on the clicked cell: the edit column opens the editor, the end column ends or restarts the
// item after a question. The row's look changes only after the database write succeeded, and the
// list is not read again.
void frm工程项目施工检查内容设置::MSFlexGrid1_Click() {
    const int row = MSFlexGrid1->row();
    if (row >= 1 && row < MSFlexGrid1->rows()) {
        const int col = MSFlexGrid1->col();
        const QString name = MSFlexGrid1->textMatrix(row, kItemName);
        const qint64 id = MSFlexGrid1->textMatrix(row, kItemId).toLongLong();
        if (col == kItemEdit) {
            MSFlexGrid1_DblClick();
        } else if (col == kItemEnd && MSFlexGrid1->textMatrix(row, kItemEnd) == kEnd) {
            if (MsgBox::show(QStringLiteral("确认要终止") + name + QStringLiteral("这个检查项目？"),
                             platform::MsgButtons::YesNo, platform::MsgIcon::Question) == platform::MsgAnswer::Yes) {
                const db::Result<int> ended = SetInspectionItemEnded(id, platform::Clock::today());
                if (!ended)
                    showError(ended.error());
                else
                    writeEndState(row, true);
            }
        } else if (col == kItemEnd && MSFlexGrid1->textMatrix(row, kItemEnd) == kRestart) {
            if (MsgBox::show(QStringLiteral("确认要重新启用") + name + QStringLiteral("这个检查项目？"),
                             platform::MsgButtons::YesNo, platform::MsgIcon::Question) == platform::MsgAnswer::Yes) {
                const db::Result<int> restarted = SetInspectionItemEnded(id, std::nullopt);
                if (!restarted)
                    showError(restarted.error());
                else
                    writeEndState(row, false);
            }
        }
    }
    // Puts the highlight back over the row from the first column to the indicators, whichever cell
    // was clicked.
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(kItemParams);
}

// Opens the editor on the current row, from a double click or a click in the edit column. An ended
// item must be restarted first.
void frm工程项目施工检查内容设置::MSFlexGrid1_DblClick() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    if (MSFlexGrid1->textMatrix(row, kItemEnd) == kRestart) {
        MsgBox::show(QStringLiteral("内容已被终止,不能被编辑!"), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation, QStringLiteral("系统提示"));
        return;
    }
    // The ID is taken before leaveEditor, because a save in there can rebuild the grid and make
    // the row index stale.
    const QString id = MSFlexGrid1->textMatrix(row, kItemId);
    if (!leaveEditor()) {
        // The highlight goes back to the item whose entry stays: its row, or the adding row.
        const QString held = editing_ ? QString::number(*editing_) : QString();
        for (int r = MSFlexGrid1->rows() - 1; r >= 1; --r)
            if (MSFlexGrid1->textMatrix(r, kItemId) == held) {
                MSFlexGrid1->setRow(r);
                break;
            }
        return;
    }
    // A new item saved meanwhile lists the items again: the row is found anew.
    row = -1;
    for (int r = MSFlexGrid1->rows() - 1; r >= 1 && row < 0; --r)
        if (MSFlexGrid1->textMatrix(r, kItemId) == id)
            row = r;
    // After a new listing the item may no longer be there, and then no editor is opened.
    if (row < 1)
        return;
    if (!id.isEmpty()) {
        editing_ = id.toLongLong();
        Text1[0]->setText(MSFlexGrid1->textMatrix(row, kItemNumber));
        Text1[1]->setText(MSFlexGrid1->textMatrix(row, kItemName));
        Text1_[0]->setPlainText(MSFlexGrid1->textMatrix(row, kItemGuide));
        Text1_[1]->setPlainText(MSFlexGrid1->textMatrix(row, kItemParams));
    } else {
        // An empty `editing_` makes Command1_Click add an item instead of rewriting one.
        editing_.reset();
        for (QLineEdit* box : Text1)
            box->clear();
        for (QPlainTextEdit* box : Text1_)
            box->clear();
        Text1[0]->setText(kAutoNumber);
    }
    // Filling the boxes changes them too, so the state is marked as saved afterwards; otherwise an
    // untouched entry would count as unsaved work.
    itemEdits_.markSaved();
    Picture3->show();
    Picture3->raise();
}

void frm工程项目施工检查内容设置::Command1_Click() {
    // A name of blanks alone is refused as well. The panel stays open, which SaveUnsavedWork takes
    // as not saved.
    if (Text1[1]->text().trimmed().isEmpty()) {
        MsgBox::information(QStringLiteral("内容名称必须输入！"), QStringLiteral("系统提示"));
        Text1[1]->setFocus();
        return;
    }
    if (editing_)
        保存检查内容();
    else
        新增检查内容();
}

// The prefix of a new number: the category's letters, then the code of the checked kind. Letters
// "XY" with the third button checked give "XYAJ", and serial 12 then makes "XYAJ-000012".
QString frm工程项目施工检查内容设置::得到字() const {
    const QString letters = categoryLetters_.value(TreeView1->selectedKey());
    const int kind = chosenKind();
    return letters + (kind < 0 ? QString() : InspectionKinds()[kind].code);
}

void frm工程项目施工检查内容设置::新增检查内容() {
    const std::optional<QString> category = chosenCategory();
    const int kind = chosenKind();
    // Without a category or a kind nothing is written and the panel stays open with its text.
    if (!category || kind < 0)
        return;
    const QString kindName = InspectionKinds()[kind].name;
    const db::Result<AddedInspectionItem> added = AddInspectionItem(
        {*category, kindName, 得到字(), Text1[1]->text(), BoxText(Text1_[0]), BoxText(Text1_[1])});
    if (!added) {
        showError(added.error());
        // The panel is still open here, so the typed text survives a failed insert.
        return;
    }
    hideEditor();
    // The items are read again so that the new one appears with its number and a fresh adding row
    // follows. Row indexes taken before this call no longer hold.
    获取检查内容(kindName, *category);
}

void frm工程项目施工检查内容设置::保存检查内容() {
    // `editing_` must hold an ID here; Command1_Click calls this only when it does.
    const qint64 id = *editing_;
    const QString name = Text1[1]->text();
    const QString guide = BoxText(Text1_[0]);
    const QString params = BoxText(Text1_[1]);
    const db::Result<int> saved = SaveInspectionItem(id, name.trimmed(), guide, params);
    if (!saved) {
        showError(saved.error());
        return;
    }
    // The row is found by ID and not by the grid's current row, which may have moved to another
    // item while the panel was open.
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        if (MSFlexGrid1->textMatrix(r, kItemId) != QString::number(id))
            continue;
        MSFlexGrid1->setTextMatrix(r, kItemName, name);
        MSFlexGrid1->setTextMatrix(r, kItemGuide, guide);
        MSFlexGrid1->setTextMatrix(r, kItemParams, params);
        // Measured again after both texts are in place, since a longer text may need a higher row.
        MSFlexGrid1->setRowHeight(r, 行高计算(r));
    }
    hideEditor();
}

}  // namespace projects
