/*
 * Maintains the questions asked on a service visit, each with a note and a list of answer options.
 * MSFlexGrid1 lists the stored questions; the floating panel Picture2 edits one of them, with its
 * options in MSFlexGrid2 and the editor Text2 laid over an option cell. Text1Tag holds the ID of
 * the question in the panel, empty for a new one, and Picture2Tag decides whether 保存 inserts or
 * updates. Whatever would replace the panel's contents asks app::MayLeaveWork first, which works
 * with the unsaved-work methods here. The panel must be filled before openPanel runs, because that
 * call takes the current contents as the saved state.
 */
#include "settings/visit_questions_window.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "settings/reference_routines.h"

namespace settings {

using app::CloseWindow;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

const QString kAddOption = QStringLiteral("添加选项");
const QString kCancelOption = QStringLiteral("取消添加");
// The two values of Picture2Tag. Command7_Click compares it with kEdit to choose between updating
// the question in Text1Tag and inserting a new one.
const QString kAdd = QStringLiteral("ADD");
const QString kEdit = QStringLiteral("EDIT");

// The order must match the headings in the two format strings and the lists given to setRowTexts.
// The ID columns come last, under an empty heading, and Form_Load gives them no width.
enum QuestionCol { kQNo = 0, kQText, kQOptions, kQNote, kQId };
enum OptionCol { kONo = 0, kOText, kOId };

QString padded(const char* item, int blanks) { return QString::fromUtf8(item) + QString(blanks, QLatin1Char(' ')); }

}  // namespace

// Gives one line per option, so 好 and 差 become "□ 好\r\n□ 差", and an empty list gives an empty
// cell. 内容列表 builds the same form while reading; change both together, or a row just saved will
// look different from the same row after loading.
QString OptionsCellText(const QStringList& options) {
    QStringList lines;
    for (const QString& o : options)
        lines << QStringLiteral("□ ") + o;
    return lines.join(QStringLiteral("\r\n"));
}

frm维修服务回访内容设置::frm维修服务回访内容设置(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm维修服务回访内容设置"), QStringLiteral("维修服务回访内容设置"));
    resize(sizeHint());

    Shape1 = app::named<QFrame>(this, QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    MSFlexGrid1 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFormatString(
        QStringList{padded("序", 2), padded("回访内容", 42), padded("选项", 59), padded("<说明", 81), QString()}.join(
            QLatin1Char('|')));
    MSFlexGrid1->setSelectionMode(FlexGrid::SelMode::ByRow);

    Picture1 = app::named<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setFixedHeight(Twips::toPixelsY(600));
    Command2 = NewButton(Picture1, QStringLiteral("Command2"), QStringLiteral("新增"));
    Command3 = NewButton(Picture1, QStringLiteral("Command3"), QStringLiteral("修改"));
    Command4 = NewButton(Picture1, QStringLiteral("Command4"), QStringLiteral("删除"));
    Command1 = NewButton(Picture1, QStringLiteral("Command1"), QStringLiteral("退出"));
    // Both buttons act on the current row, so they wait until MSFlexGrid1_Click has seen a
    // question chosen.
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    auto* bar = new QHBoxLayout(Picture1);
    bar->addStretch(1);
    for (QPushButton* b : {Command2, Command3, Command4, Command1})
        bar->addWidget(b);

    Picture2 = app::named<QFrame>(this, QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::Panel);
    Picture2->setFrameShadow(QFrame::Raised);
    Picture2->setAutoFillBackground(true);
    Picture2->resize(Twips::toPixelsX(9000), Twips::toPixelsY(6000));
    const char* captions[4] = {"内容", "说明", "选项", "回访内容设置"};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = app::named<QLabel>(Picture2, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    }
    for (int i = 0; i < 2; ++i) {
        Text1[i] = app::named<QLineEdit>(Picture2, QStringLiteral("Text1(%1)").arg(i));
        // The filter lets the window notice when the user goes from the options back to these
        // boxes; see Text1_GotFocus.
        Text1[i]->installEventFilter(this);
    }
    MSFlexGrid2 = app::named<FlexGrid>(Picture2, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setFormatString(QStringList{padded("序", 1), padded("选项", 71), QString()}.join(QLatin1Char('|')));
    Command5 = NewButton(Picture2, QStringLiteral("Command5"), kAddOption);
    optionMode_ = app::AddMode(Command5, kAddOption, kCancelOption);
    Command6 = NewButton(Picture2, QStringLiteral("Command6"), QStringLiteral("删除选项"));
    Command7 = NewButton(Picture2, QStringLiteral("Command7"), QStringLiteral("保存"));
    Command8 = NewButton(Picture2, QStringLiteral("Command8"), QStringLiteral("关闭"));
    auto* fields = new QGridLayout;
    fields->addWidget(Label1[0], 0, 0);
    fields->addWidget(Text1[0], 0, 1);
    fields->addWidget(Label1[1], 1, 0);
    fields->addWidget(Text1[1], 1, 1);
    fields->addWidget(Label1[2], 2, 0, Qt::AlignTop);
    fields->addWidget(MSFlexGrid2, 2, 1);
    fields->setRowStretch(2, 1);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    for (QPushButton* b : {Command5, Command6, Command7, Command8})
        panelButtons->addWidget(b);
    auto* panel = new QVBoxLayout(Picture2);
    panel->addWidget(Label1[3]);
    panel->addLayout(fields, 1);
    panel->addLayout(panelButtons);
    // The option editor floats over a cell of the option list.
    Text2 = app::named<QLineEdit>(Picture2, QStringLiteral("Text2"));
    Text2->hide();
    optionEditor_ = platform::GridEditors(MSFlexGrid2, {Text2});
    // A save takes the option still in the editor, as Enter puts it in.
    platform::SetEditorCommit(Text2, [this](const platform::CellSpan& cell) {
        // Returning false refuses the commit, so an empty option never gets into the grid this
        // way, and Text2_Enter stops there too. Row 0 is the heading, so the row index is also the
        // option's number: the first option sits in row 1 and is numbered 1.
        if (Text2->text().isEmpty()) {
            MsgBox::plain(QStringLiteral("请输入选项"));
            return false;
        }
        MSFlexGrid2->setTextMatrix(cell.row, kOText, Text2->text());
        MSFlexGrid2->setTextMatrix(cell.row, kONo, QString::number(cell.row));
        return true;
    });
    new platform::DraggablePanel(Picture2);
    Picture2->hide();
    // Two watchers cover the panel: one for the question and its note, the other for the option
    // texts together with what is still in Text2. The hidden option IDs are not among the watched
    // columns. Call markSaved on both whenever the panel's contents become the accepted state.
    questionEdits_ = app::UnsavedEdits({Text1[0], Text1[1]});
    storedOptions_ = app::StoredRows(MSFlexGrid2, {kOText}, {Text2});

    wire();
}

QString frm维修服务回访内容设置::UnsavedWork() const {
    // isVisibleTo asks whether the panel is shown within this window, even if the window itself is
    // hidden at the time. Edits in a closed panel do not count as work.
    if (!Picture2->isVisibleTo(this) || (!questionEdits_.any() && !storedOptions_.any()))
        return QString();
    return QStringLiteral("回访内容");
}

bool frm维修服务回访内容设置::SaveUnsavedWork() {
    // Command7_Click returns nothing, so success is read from the edit state: it marks the edits
    // saved only at its very end, and a refused or failed save leaves them pending.
    Command7_Click();
    return UnsavedWork().isEmpty();
}

void frm维修服务回访内容设置::DropUnsavedWork() {
    // The panel is filled anew when it opens again.
    Text2->hide();
    optionMode_.leave();
    Picture2->hide();
    questionEdits_.markSaved();
    storedOptions_.markSaved();
}

void frm维修服务回访内容设置::wire() {
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    connect(Text2, &QLineEdit::returnPressed, this, [this] { Text2_Enter(); });
}

void frm维修服务回访内容设置::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // Picture1 has to be placed first, because Picture1_Resize measures the list down to the top
    // of that bar.
    Picture1->setGeometry(0, height() - Picture1->height(), width(), Picture1->height());
    Picture1_Resize();
}

bool frm维修服务回访内容设置::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == Text1[0] || watched == Text1[1]))
        Text1_GotFocus();
    // The event is passed on in every case, so the box still takes the focus normally.
    return app::ChildWindow::eventFilter(watched, event);
}

void frm维修服务回访内容设置::Picture1_Resize() {
    const int left = Twips::toPixelsX(90);
    const int top = Twips::toPixelsY(90);
    // The list fills the space above the button bar. The lower bound of 0 keeps a very small
    // window from giving it a negative width or height.
    const QRect list(left, top, std::max(0, width() - Twips::toPixelsX(90) - left),
                     std::max(0, Picture1->y() - Twips::toPixelsY(30) - top));
    MSFlexGrid1->setGeometry(list);
    const int margin = Twips::toPixelsX(30);
    // The frame is drawn slightly larger than the list and put behind it, so that only its border
    // shows around the grid.
    Shape1->setGeometry(list.adjusted(-margin, -margin, margin, margin));
    Shape1->lower();
    Picture2->move((width() - Picture2->width()) / 2, (height() - Picture2->height()) / 2);
}

// The controls are placed by hand, not by a layout: the design's size.
QSize frm维修服务回访内容设置::sizeHint() const { return {Twips::toPixelsX(14400), Twips::toPixelsY(8400)}; }

int frm维修服务回访内容设置::QuestionRowHeight(int options) const { return MSFlexGrid1->heightForLines(options); }

void frm维修服务回访内容设置::Form_Load() {
    for (int c = 0; c < kQNote; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The 说明 column reaches far past the grid's right edge: centred, its
    // caption would stand there, out of sight; at the left it heads the notes.
    MSFlexGrid1->setFixedAlignment(kQNote, FlexGrid::CellAlign::Left);
    // The ID column gets no width but keeps its text, which the edit, delete and save steps read
    // back from the row.
    MSFlexGrid1->setColWidth(kQId, 0);
    for (int c = 0; c < 2; ++c)
        MSFlexGrid2->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    MSFlexGrid2->setColWidth(kOId, 0);
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setRows(1);
    内容列表();
}

// Finds a question by its ID text rather than by position, since rows shift when others are added
// or deleted. Gives -1 if no row matches, as for a new question, whose Text1Tag is empty while
// every listed row carries an ID.
int frm维修服务回访内容设置::questionRowOf(const QString& id) const {
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, kQId) == id)
            return r;
    return -1;
}

void frm维修服务回访内容设置::内容列表() {
    FlexGrid& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setRows(1);
    qint64 previous = 0;
    int count = 0;
    // The outer join returns one record per option, and a single record with a null option for a
    // question that has none, so such questions are listed too. Sorting by question ID first is
    // essential: the grouping below only compares each record with the one before it.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT PG回访内容.ID, PG回访内容.内容, PG回访内容.说明, PG回访内容选项.选项"
                       " FROM PG回访内容 LEFT OUTER JOIN PG回访内容选项 ON PG回访内容.ID = PG回访内容选项.内容ID"
                       " ORDER BY PG回访内容.ID, PG回访内容选项.ID"),
        {}, [&](const db::Rows& row) {
            const qint64 id = row.toInt(0);
            // A changed ID starts a new row; the test for a grid holding just its heading covers
            // the first record whatever its ID. For question 7 with options A and B, the first
            // record adds the row with "□ A" at a height of one line, and the second finds ID 7
            // again, raises the height to two lines and appends "□ B".
            if (id != previous || g.rows() == 1) {
                const int r = g.rows();
                g.setRows(r + 1);
                g.setRowTexts(r, {QString::number(r), row.text(1), QString(), row.text(2), row.text(0)});
                count = 0;
                previous = id;
            }
            const int r = g.rows() - 1;
            g.setRowHeight(r, QuestionRowHeight(count + 1));
            QString cell = count > 0 ? g.textMatrix(r, kQOptions) + QStringLiteral("\r\n") : QString();
            if (!row.isNull(3))
                cell += QStringLiteral("□ ") + row.text(3);
            g.setTextMatrix(r, kQOptions, cell);
            ++count;
        });
    g.setRedraw(true);
    // After a failed read the rows already fetched stay in the list.
    if (!read)
        ShowSystemError(read.error());
    if (g.rows() > 1) {
        g.setRow(1);
        g.setCol(0);
        g.setColSel(g.cols() - 1);
    }
}

// Fills the option grid for the question in Text1Tag, which must therefore be set before the call.
// The hidden ID of each row later tells saving and deleting that the option is already stored.
void frm维修服务回访内容设置::选项列表() {
    FlexGrid& g = *MSFlexGrid2;
    g.setRows(1);
    g.setRedraw(false);
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 选项 FROM PG回访内容选项 WHERE 内容ID = ? ORDER BY ID"), {Text1Tag.toLongLong()},
        [&g](const db::Rows& row) {
            const int r = g.rows();
            g.setRows(r + 1);
            g.setRowTexts(r, {QString::number(r), row.text(1), row.text(0)});
        });
    g.setRedraw(true);
    if (!read)
        ShowSystemError(read.error());
}

// Opening the panel, for a new question or a stored one, starts without an
// option being added.
void frm维修服务回访内容设置::openPanel() {
    Text2->hide();
    optionMode_.leave();
    // The callers have filled the boxes and the option rows by now. Marking earlier would make the
    // loaded contents count as unsaved edits.
    questionEdits_.markSaved();
    storedOptions_.markSaved();
    Command6->setEnabled(true);
    Command7->setEnabled(true);
    Picture2->show();
    Picture2->raise();
}

void frm维修服务回访内容设置::Command2_Click() {
    if (!app::MayLeaveWork(*this))
        return;
    Text1[0]->clear();
    Text1[1]->clear();
    // With no ID and the mode ADD, the next save inserts a question instead of changing the one
    // shown before.
    Text1Tag.clear();
    Picture2Tag = kAdd;
    MSFlexGrid2->setRows(1);
    openPanel();
}

void frm维修服务回访内容设置::Command3_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    if (row < 1 || row >= g.rows())
        return;
    if (!app::MayLeaveWork(*this))
        return;
    // A new question stored by 是 adds a row: the one chosen stays where it was.
    g.setRow(row);
    Picture2Tag = kEdit;
    // 选项列表 below reads this ID, so it has to be set first.
    Text1Tag = g.textMatrix(row, kQId);
    Text1[0]->setText(g.textMatrix(row, kQText));
    Text1[1]->setText(g.textMatrix(row, kQNote));
    选项列表();
    openPanel();
}

void frm维修服务回访内容设置::Command4_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    if (row < 1 || row >= g.rows())
        return;
    if (!MsgBox::question(QStringLiteral("是否要删除 ") + g.textMatrix(row, kQText) + QStringLiteral(" 这一个回访内容"),
                          QString(), platform::MsgIcon::None))
        return;
    const QString id = g.textMatrix(row, kQId);
    if (!id.isEmpty()) {
        // The question and its options go together or not at all.
        const db::Status done = db::executeAll(
            {{QStringLiteral("DELETE FROM PG回访内容 WHERE ID = ?"), {id.toLongLong()}},
             {QStringLiteral("DELETE FROM PG回访内容选项 WHERE 内容ID = ?"), {id.toLongLong()}}});
        if (!done)
            return ShowSystemError(done.error());
    }
    // The heading counts as a row, so two rows mean that this is the last question and the list
    // shrinks to its heading.
    if (g.rows() == 2)
        g.setRows(1);
    else
        g.removeItem(row);
    Command3->setEnabled(false);
    Command4->setEnabled(false);
}

void frm维修服务回访内容设置::Command1_Click() { CloseWindow(this); }

void frm维修服务回访内容设置::MSFlexGrid1_Click() {
    FlexGrid& g = *MSFlexGrid1;
    if (g.rows() <= 1 || g.row() < 1)
        return;
    // The clicked row is remembered before asking, because a save started from the question moves
    // the current row to the saved one. The clamp below keeps the remembered row within the list.
    const int row = g.row();
    if (!app::MayLeaveWork(*this)) {
        // Back to the question the panel holds.
        if (const int shown = questionRowOf(Text1Tag); shown >= 1)
            g.setRow(shown);
        return;
    }
    g.setRow(std::min(row, g.rows() - 1));
    Picture2->hide();
    Command3->setEnabled(true);
    Command4->setEnabled(true);
    g.setCol(0);
    g.setColSel(g.cols() - 1);
}

void frm维修服务回访内容设置::openOptionEditor(bool focus) {
    FlexGrid& g = *MSFlexGrid2;
    // The editor always edits the option text of its row.
    g.setCol(kOText);
    Text2->setText(g.textMatrix(g.row(), kOText));
    optionEditor_.show(Text2, g.row(), kOText, platform::EditorFit::Cell, focus);
    if (focus)
        Text2->selectAll();
}

// Works as a switch. The first press appends a blank row, opens the editor on it and blocks 删除选项
// and 保存; with two options present, rows() is 3 and the new row is 3. The second press removes
// that last row without committing what was typed, and allows 保存 again.
void frm维修服务回访内容设置::Command5_Click() {
    FlexGrid& g = *MSFlexGrid2;
    if (!optionMode_.on()) {
        const int r = g.rows();
        g.setRows(r + 1);
        g.setRow(r);
        openOptionEditor(true);
        Text2->clear();
        optionMode_.enter();
        Command6->setEnabled(false);
        Command7->setEnabled(false);
        return;
    }
    if (g.rows() > 1)
        g.removeItem(g.rows() - 1);
    Text2->hide();
    optionMode_.leave();
    Command7->setEnabled(true);
}

void frm维修服务回访内容设置::Text2_Enter() {
    FlexGrid& g = *MSFlexGrid2;
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(Text2, g);
    if (!laid || laid->row < 1 || !platform::CommitEditor(Text2, g))
        return;
    // While adding, each accepted option is followed by another blank row, so several can be typed
    // in a row with Enter. The new row is the last one, so MSFlexGrid2_Click opens the editor on
    // it without ending the adding.
    if (optionMode_.on()) {
        const int r = g.rows();
        g.setRows(r + 1);
        g.setRow(r);
        MSFlexGrid2_Click();
    }
}

void frm维修服务回访内容设置::MSFlexGrid2_Click() {
    FlexGrid& g = *MSFlexGrid2;
    if (g.rows() <= 1 || g.row() < 1)
        return;
    // In adding mode the last row is the one being entered, so a current row above it means the
    // user has turned to an existing option. leaveOptionMode may remove the last row, but the
    // remembered row lies above it and remains valid.
    if (optionMode_.on() && g.row() < g.rows() - 1) {
        // An older option clicked ends adding.
        const int row = g.row();
        leaveOptionMode();
        g.setRow(row);
    }
    openOptionEditor(true);
    if (!optionMode_.on()) {
        Command6->setEnabled(true);
        Command7->setEnabled(true);
    }
}

// Ends adding but keeps what was typed, unlike the second press of Command5, which discards it. If
// the editor lies on the last row and holds text, that text is committed; if the last row is still
// blank afterwards, it is removed. The commit has to come before the editor is hidden and the mode
// left.
void frm维修服务回访内容设置::leaveOptionMode() {
    FlexGrid& g = *MSFlexGrid2;
    const int last = g.rows() - 1;
    const std::optional<platform::CellSpan> laid = platform::LaidCells(Text2, g);
    if (laid && laid->row == last && last >= 1 && !Text2->text().isEmpty())
        platform::CommitEditor(Text2, g);
    Text2->hide();
    optionMode_.leave();
    if (last >= 1 && g.textMatrix(last, kOText).isEmpty())
        g.removeItem(last);
}

void frm维修服务回访内容设置::Text1_GotFocus() {
    if (optionMode_.on())
        leaveOptionMode();
    Text2->hide();
}

void frm维修服务回访内容设置::Command6_Click() {
    FlexGrid& g = *MSFlexGrid2;
    const int row = g.row();
    if (g.rows() <= 1 || row < 1)
        return;
    if (!MsgBox::question(QStringLiteral("是否要删除 ") + g.textMatrix(row, kOText) + QStringLiteral(" 这一个选项"),
                          QString(), platform::MsgIcon::None))
        return;
    const QString id = g.textMatrix(row, kOId);
    // A stored option is deleted from the table at once, without waiting for 保存. A row without an
    // ID exists only in the grid and is simply taken out.
    if (!id.isEmpty()) {
        db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM PG回访内容选项 WHERE ID = ?"),
                                              {id.toLongLong()});
        if (!deleted)
            return ShowSystemError(deleted.error());
    }
    if (g.rows() == 2)
        g.setRows(1);
    else
        g.removeItem(row);
    Text2->hide();
    Command6->setEnabled(false);
    // The options left are as stored.
    storedOptions_.markSaved();
}

void frm维修服务回访内容设置::Command7_Click() {
    FlexGrid& options = *MSFlexGrid2;
    if (Text1[0]->text().isEmpty())
        return MsgBox::plain(QStringLiteral("请输入回访内容"));
    // This puts the text still in the editor into its cell before the rows are checked and read;
    // if the commit is refused, nothing is written.
    if (!platform::CommitOpenEditors(options))
        return;
    // Blank rows are refused rather than skipped. The first one found becomes the current row and
    // its editor is opened, so the user lands where text is needed.
    for (int r = 1; r < options.rows(); ++r) {
        if (options.textMatrix(r, kOText).isEmpty()) {
            MsgBox::plain(QStringLiteral("请输入选项内容"));
            options.setRow(r);
            options.setCol(kOText);
            MSFlexGrid2_Click();
            return;
        }
    }
    const QString text = Text1[0]->text();
    const QVariant note = app::TextOrNull(Text1[1]->text());
    // The question and its options are written together or not at all.
    qint64 id = Text1Tag.toLongLong();
    QStringList optionTexts;
    // There are three outcomes: true once committed, false when an update or option write touched
    // no row, for instance because the record is gone, and otherwise the database error. Each
    // early return leaves before the commit, so one missing option also holds back the change to
    // the question.
    const db::Result<bool> saved = [&]() -> db::Result<bool> {
        db::Transaction tx;
        if (!tx.begun())
            return tx.error();
        if (Picture2Tag == kEdit) {
            db::Result<int> changed = db::execute(
                QStringLiteral("UPDATE PG回访内容 SET 内容 = ?, 说明 = ? WHERE ID = ?"), {text, note, id});
            if (!changed)
                return changed.error();
            if (*changed == 0)
                return false;
        } else {
            db::Result<qint64> added = db::insert(QStringLiteral("INSERT INTO PG回访内容 (内容, 说明) VALUES (?, ?)"),
                                                  {text, note});
            if (!added)
                return added.error();
            // The options below are filed under this ID. If a new question gets ID 12, its options
            // are inserted with 内容ID 12.
            id = *added;
        }
        for (int r = 1; r < options.rows(); ++r) {
            const QString option = options.textMatrix(r, kOText);
            const QString optionId = options.textMatrix(r, kOId);
            optionTexts << option;
            const db::Result<int> written =
                optionId.isEmpty()
                    ? db::execute(QStringLiteral("INSERT INTO PG回访内容选项 (内容ID, 选项) VALUES (?, ?)"),
                                  {id, option})
                    : db::execute(QStringLiteral("UPDATE PG回访内容选项 SET 选项 = ? WHERE ID = ?"),
                                  {option, optionId.toLongLong()});
            if (!written)
                return written.error();
            if (*written == 0)
                return false;
        }
        if (db::Status done = tx.commit(); !done)
            return done.error();
        return true;
    }();
    if (!ReportSave(saved))
        return;

    FlexGrid& g = *MSFlexGrid1;
    // An edited question is looked up by its ID again, and one that is new or not found goes to
    // the end. With three questions listed, rows() is 4, so the new one takes row 4 and number 4.
    int row = Picture2Tag == kEdit ? questionRowOf(Text1Tag) : -1;
    if (row < 0) {
        row = g.rows();
        g.setRows(row + 1);
        g.setTextMatrix(row, kQNo, QString::number(row));
    }
    g.setRow(row);
    g.setTextMatrix(row, kQText, text);
    g.setTextMatrix(row, kQOptions, OptionsCellText(optionTexts));
    g.setTextMatrix(row, kQNote, Text1[1]->text());
    g.setTextMatrix(row, kQId, QString::number(id));
    g.setRowHeight(row, QuestionRowHeight(int(optionTexts.size())));
    // From here on the panel holds a stored question. Without these two lines a second press of 保存
    // would insert the same question again.
    Text1Tag = QString::number(id);
    Picture2Tag = kEdit;
    // Reading the options back gives the newly inserted ones their IDs; otherwise the next save
    // would insert them a second time. It has to precede the two markSaved calls, so that the
    // reloaded rows are what later edits are compared with.
    选项列表();
    questionEdits_.markSaved();
    storedOptions_.markSaved();
}

void frm维修服务回访内容设置::Command8_Click() {
    if (app::MayLeaveWork(*this))
        Picture2->hide();
}

}  // namespace settings
