/*
 * Shows the approval steps of one project category in an editable grid and lets a panel above it
 * add, change and delete the categories. A choice in Combo1 passes leaveSteps and then loadSteps,
 * which fills the grid and keeps a copy of its cells; changedSteps compares the two to find
 * unsaved rows. A click in the grid lays a drop button on the cell, the button opens a picker, and
 * the pick is written back into the button's row. Combo1, CategoryLetters and
 * CategoryParallelFlags share one index and must grow, shrink and reload together. Saving steps
 * ends in a new listing, so the copy matches the grid again.
 */
#include "projects/category_settings/category_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "app/codes.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "db/transaction.h"
#include "platform/action_label.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "projects/category_settings/category_store.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;
using platform::Twips;
using enum CategoryLabel;

namespace {

// Five headings split at the bars, one for each StepColumn; the last is blank because that column
// carries the ID. The runs of blanks set the starting widths that Form_Load then stretches.
const QString kStepFormat = QStringLiteral("序  |<部门") + QString(53, QLatin1Char(' ')) + QStringLiteral("|<岗位") +
                            QString(60, QLatin1Char(' ')) + QStringLiteral("|决策者|");
// Written for a decisive step. Reading tests only whether the cell is empty, so another text there
// would count as decisive too.
const QString kDecisive = QStringLiteral("是");
constexpr int kPickerWidth = 3705;
constexpr int kPickerHeight = 4110;
// The grid's frame and a vertical scroll bar, which the columns leave room for.
constexpr int kGridMargin = 360;

// The cells of a step row that a save writes.
QStringList StepCellsOf(const FlexGrid& grid, int row) {
    // Both the listed copy and the later comparison are built here, so their order agrees. A
    // further saved column must be added here and to the empty row in changedSteps, or edits to it
    // go unnoticed.
    return {grid.textMatrix(row, kStepDepartment), grid.textMatrix(row, kStepPost),
            grid.textMatrix(row, kStepDecisive)};
}

}  // namespace

frm工程项目类别及审批环节设置::frm工程项目类别及审批环节设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm工程项目类别及审批环节设置"), QStringLiteral("工程项目类别及审批环节设置"), 9150, 6600);
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));

    NewLabel(Label1, this, StepsTitle, QStringLiteral("立项审批环节设置"));
    QFont title = platform::NamedFont(QStringLiteral("微软雅黑"), 10.5);
    title.setBold(true);
    Label1[StepsTitle]->setFont(title);
    Label1[StepsTitle]->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    Twips::place(Label1[StepsTitle], 225, 135, 1680, 285);
    NewLabel(Label1, this, ChooseCaption, QStringLiteral("选择工程类别"));
    Twips::place(Label1[ChooseCaption], 330, 525, 1080, 255);
    Combo1 = named<QComboBox>(this, QStringLiteral("Combo1"));
    // The height follows the font's size hint rather than a fixed twip value, so the text is not
    // clipped.
    Combo1->setGeometry(Twips::toPixelsX(1470), Twips::toPixelsY(495), Twips::toPixelsX(4335),
                        Combo1->sizeHint().height());
    Label2 = named<platform::ActionLabel>(this, QStringLiteral("Label2"), QStringLiteral("编辑类别"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    Label2->setStyleSheet(QStringLiteral("color: white; background-color: rgb(192, 64, 0);"));
    Twips::place(Label2, 5910, 555, 795, 255);

    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(5);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kStepFormat, FlexGrid::PadBlanks::InFont);
    Twips::place(MSFlexGrid1, 60, 945, 8985, 5025);

    TreeView2 = named<platform::KeyedTree>(this, QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    // Only the size is set; Command1_Click places the tree each time it opens.
    TreeView2->resize(Twips::toPixelsX(kPickerWidth), Twips::toPixelsY(kPickerHeight));
    TreeView2->hide();
    List1 = named<platform::DropDownList>(this, QStringLiteral("List1"));
    List1->setMinimumWidth(Twips::toPixelsX(kPickerWidth));
    List1->hide();
    for (int i = 0; i < 2; ++i) {
        // Button 0 serves the department column and button 1 the post column; MSFlexGrid1_Click
        // and Command1_Click rely on this order.
        Command1[size_t(i)] = named<QToolButton>(this, QStringLiteral("Command1(%1)").arg(i));
        Command1[size_t(i)]->setText(QStringLiteral("▼"));
        Command1[size_t(i)]->setFixedSize(Twips::toPixelsX(255), Twips::toPixelsY(300));
        Command1[size_t(i)]->hide();
    }

    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("保存"));
    Twips::place(Command2, 4995, 6090, 1125, 375);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("删除"));
    Twips::place(Command3, 6165, 6090, 1125, 375);
    Command3->setEnabled(false);  // steps are neither removed nor reordered here
    Command5 = NewButton(this, QStringLiteral("Command5"), QStringLiteral("退出"));
    Twips::place(Command5, 7710, 6090, 1125, 375);

    Picture1 = named<CategoryPanel>(this, QStringLiteral("Picture1"));
    NotWork({Combo1});  // chooses the category whose steps are listed
    // Comes last because the connections reach into every control made above, the panel's own
    // buttons included.
    wire();
}

frm工程项目类别及审批环节设置::~frm工程项目类别及审批环节设置() = default;

void frm工程项目类别及审批环节设置::wire() {
    // `activated` fires for a user's choice but not for setCurrentIndex, so leaveSteps can put the
    // old choice back without coming here again.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Label2, &platform::ActionLabel::clicked, this, [this] { Label2_Click(); });
    // The index is captured by value, since the loop variable is gone when the click arrives.
    for (int i = 0; i < 4; ++i)
        connect(Picture1->Command4[size_t(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(Command1[size_t(i)], &QToolButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView2_NodeClick(key); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

// A failed read of the categories or departments is reported, but the layout below still runs, so
// the window opens with what could be loaded.
void frm工程项目类别及审批环节设置::Form_Load() {
    获取类别();
    const db::Status tree = app::LoadDepartmentTree(*TreeView2, Departments);
    if (!tree)
        ShowSystemError(tree.error());
    // Zero width hides the ID from the user while textMatrix can still read it for saveSteps.
    MSFlexGrid1->setColWidth(kStepId, 0);
    for (int c = kStepNo; c <= kStepDecisive; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The blanks of the headers give narrower columns in this font than the
    // grid has room for: the department and post columns share the rest, so
    // that long names show whole.
    int used = 0;
    for (int c = kStepNo; c <= kStepDecisive; ++c)
        used += MSFlexGrid1->colWidth(c);
    // All in twips. If the grid is 8985 wide and the columns use 6000, spare is 8985 - 6000 - 360
    // = 2625: the department column gains 1312 and the post column 1313.
    const int spare = Twips::fromPixelsX(MSFlexGrid1->width()) - used - kGridMargin;
    if (spare > 0) {
        MSFlexGrid1->setColWidth(kStepDepartment, MSFlexGrid1->colWidth(kStepDepartment) + spare / 2);
        // Taking the remainder instead of a second half keeps the odd twip that integer division
        // drops.
        MSFlexGrid1->setColWidth(kStepPost, MSFlexGrid1->colWidth(kStepPost) + spare - spare / 2);
    }
    // Leaves the heading alone; until a category is listed there is no row to edit and
    // MSFlexGrid1_Click stops early.
    MSFlexGrid1->setRows(1);
}

// A drop button stands for the row it lies on, so it and its picker must go whenever the rows are
// relisted or another cell is clicked.
void frm工程项目类别及审批环节设置::hidePickers() {
    TreeView2->hide();
    List1->hide();
    Command1[0]->hide();
    Command1[1]->hide();
}

// Empties everything tied to a list index before reading, so a failed read leaves an empty list
// and no stale indexes. The grid is not touched: callers that drop a category clear its rows
// themselves.
void frm工程项目类别及审批环节设置::获取类别() {
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    Picture1->forget();  // an index into the old list
    // With -1 changedSteps reports nothing, so rows still in the grid no longer count as unsaved
    // work.
    listedCategory_ = -1;
    listedSteps_.clear();
    CategoryLetters.clear();
    CategoryParallelFlags.clear();
    const db::Result<QList<ProjectCategoryRow>> categories = ReadCategories();
    if (!categories) {
        ShowSystemError(categories.error());
        return;
    }
    // One pass fills all three lists, which keeps entry i of each on the same category.
    for (const ProjectCategoryRow& c : *categories) {
        Combo1->addItem(c.name, c.id);
        CategoryLetters << c.letters;
        CategoryParallelFlags << (c.parallel ? 1 : 0);
    }
    // A combo box selects the first item added to it when empty; this takes that back, so no
    // category seems chosen while no steps are listed.
    Combo1->setCurrentIndex(-1);
}

// Also called directly by 新增类别, after it has selected the new entry.
void frm工程项目类别及审批环节设置::Combo1_Click() {
    if (leaveSteps())
        loadSteps();
}

QList<int> frm工程项目类别及审批环节设置::changedSteps() const {
    QList<int> changed;
    if (listedCategory_ < 0)
        return changed;
    const QStringList empty{QString(), QString(), QString()};
    // Row r is compared with listed entry r - 1. With three steps listed, rows 1 to 3 meet entries
    // 0 to 2, and entry row 4 finds none and is compared with three empty texts, so it counts once
    // something is entered.
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (StepCellsOf(*MSFlexGrid1, r) != listedSteps_.value(r - 1, empty))
            changed << r;
    return changed;
}

QString frm工程项目类别及审批环节设置::UnsavedWork() const {
    QStringList work;
    if (categoryEdited())
        work << QStringLiteral("工程类别");
    if (!changedSteps().isEmpty())
        work << QStringLiteral("审批环节");
    return work.join(QStringLiteral("、"));
}

// The category goes first because saveSteps takes the category name from the list text, which a
// rename has just updated. The steps are then checked afresh, as saving the category may have
// listed them again.
bool frm工程项目类别及审批环节设置::SaveUnsavedWork() {
    if (categoryEdited() && !saveCategoryPanel())
        return false;
    return changedSteps().isEmpty() || saveSteps();
}

void frm工程项目类别及审批环节设置::DropUnsavedWork() {
    // Hiding is enough: categoryEdited ignores a panel that is not visible.
    if (categoryEdited())
        Picture1->hide();
    if (!changedSteps().isEmpty() && listedCategory_ >= 0) {
        // Must precede loadSteps, which lists the steps of whatever Combo1 currently shows.
        Combo1->setCurrentIndex(listedCategory_);
        loadSteps();
    }
}

// Runs when Combo1 already shows the new choice, while the grid still holds the steps of
// listedCategory_. saveSteps writes under listedCategory_, so a save from here does not land in
// the newly chosen category.
bool frm工程项目类别及审批环节设置::leaveSteps() {
    const QString work = changedSteps().isEmpty() ? QString() : QStringLiteral("审批环节");
    if (app::MayLeaveWork(work, [this] { return saveSteps(); }))
        return true;
    // The steps stay for a correction, under the category they belong to.
    Combo1->setCurrentIndex(listedCategory_);
    return false;
}

void frm工程项目类别及审批环节设置::loadSteps() {
    // Each record becomes one row, its texts in StepColumn order with the ID last; the row number
    // is the step number shown.
    const db::Result<int> steps = app::FillGridRows(
        *MSFlexGrid1, StepsStatement(Combo1->currentText()), [](FlexGrid& grid, int r, const db::Rows& row) {
            const StepCells s = ReadStepCells(row);
            grid.setRowTexts(r, {QString::number(r), s.department, s.post, s.decisive ? kDecisive : QString(),
                                 QString::number(s.id)});
            return true;
        });
    // The row on which the next step is entered, current until another is clicked.
    const int entry = MSFlexGrid1->rows();
    // With three steps listed, rows() is 4, so row 4 becomes the entry row and the grid grows to 5
    // rows. Its ID cell stays empty, which is how it differs from a stored step.
    MSFlexGrid1->setRows(entry + 1);
    MSFlexGrid1->setTextMatrix(entry, kStepNo, QString::number(entry));
    MSFlexGrid1->setRow(entry);
    hidePickers();
    // The index and the copied cells are taken together after the fill; changedSteps is only
    // meaningful while both describe the grid.
    listedCategory_ = Combo1->currentIndex();
    listedSteps_.clear();
    // Stops before the entry row, which has no listed state to compare with.
    for (int r = 1; r < entry; ++r)
        listedSteps_ << StepCellsOf(*MSFlexGrid1, r);
    // Reported last, when the grid and its copy already agree again.
    if (!steps)
        ShowSystemError(steps.error());
}

bool frm工程项目类别及审批环节设置::categoryEdited() const { return Picture1->isVisible() && Picture1->edited(); }

bool frm工程项目类别及审批环节设置::saveCategoryPanel() {
    Command4_Click(1);
    // Command4_Click returns nothing, so the outcome is read from the panel: it is hidden after a
    // successful write or when the category turns out to be gone, and stays open after a refusal
    // or an error.
    return Picture1->isHidden();
}

bool frm工程项目类别及审批环节设置::leaveCategoryPanel() {
    return app::MayLeaveWork(categoryEdited() ? QStringLiteral("工程类别") : QString(),
                             [this] { return saveCategoryPanel(); });
}

void frm工程项目类别及审批环节设置::closeCategoryPanel() {
    // Saved, the panel is closed already; refused, it stays with what was typed.
    if (leaveCategoryPanel())
        Picture1->hide();
}

// Toggles the panel: a second click closes it, through the question about unsaved entries.
void frm工程项目类别及审批环节设置::Label2_Click() {
    if (Picture1->isVisible())
        return closeCategoryPanel();
    const int selected = Combo1->currentIndex();
    if (selected < 0)
        Picture1->openBlank();
    else
        Picture1->openOn(selected, Combo1->currentText(), CategoryLetters.value(selected),
                         CategoryParallelFlags.value(selected) != 0);
    // Placed anew at each opening, just below the list. QRect's bottom() is top + height - 1,
    // hence the added 1: a box at 33 with height 24 has bottom 56, and the free pixel starts at
    // 57.
    const QRect list = Combo1->geometry();
    Picture1->move(list.left(), list.bottom() + 1 + Twips::toPixelsY(15));
    Picture1->show();
    Picture1->raise();
}

// A stored index holds until the list is read again, which is why 获取类别 makes the panel forget it.
// The result is -1 when the panel has none and nothing is selected.
int frm工程项目类别及审批环节设置::panelCategory() const {
    return Picture1->openedOn().value_or(Combo1->currentIndex());
}

void frm工程项目类别及审批环节设置::Command4_Click(int index) {
    switch (index) {
    // The question about unsaved entries is reached only when switching into adding with edited
    // names; leaving the adding mode or having nothing edited skips it.
    case 0:
        // 新增 empties the boxes; 取消新增 leaves what was typed for a new one.
        if (Picture1->adding() || !Picture1->namesEdited() || leaveCategoryPanel()) {
            // A save closed the panel: the new entry opens in it again.
            Picture1->show();
            Picture1->raise();
            Picture1->toggleAdding();
        }
        return;
    case 1:
        // Trimmed for the test only; the name goes to the store as typed.
        if (Picture1->name().trimmed().isEmpty()) {
            app::Inform(QStringLiteral("请输入类别名称!"));
            Picture1->Text1[0]->setFocus();
            return;
        }
        // Adds only when the panel was not opened on a category; otherwise the entry falls through
        // and changes the one it was opened on.
        if (Picture1->adding() && !Picture1->openedOn()) {
            新增类别();
            return;
        }
        // Neither opened on a category nor one selected: there is nothing to change, so the boxes
        // are emptied and nothing is written.
        if (panelCategory() < 0) {
            Picture1->clearBoxes();
            return;
        }
        修改类别();
        return;
    case 2: 删除类别(); return;
    case 3: closeCategoryPanel(); return;
    default: return;
    }
}

void frm工程项目类别及审批环节设置::新增类别() {
    const QString name = Picture1->name();
    const QString letters = Picture1->letters();
    const bool parallel = Picture1->parallel();
    const db::Result<qint64> id = AddCategory(name, letters, parallel);
    // The panel stays open with the typed text, which saveCategoryPanel takes as not saved.
    if (!id) {
        ShowSystemError(id.error());
        return;
    }
    {
        // Keeps the combo box silent while the entry is added and selected; the listing is started
        // once, below, when the other two lists have grown as well.
        const QSignalBlocker quiet(Combo1);
        Combo1->addItem(name, *id);
        Combo1->setCurrentIndex(Combo1->count() - 1);
    }
    CategoryLetters << letters;
    CategoryParallelFlags << (parallel ? 1 : 0);
    Picture1->hide();
    // Called by hand because selecting in code emits no `activated`. If the user keeps unsaved
    // steps here, the selection returns to their category, while the new one remains in the list.
    Combo1_Click();
}

void frm工程项目类别及审批环节设置::修改类别() {
    // The category the panel was opened on, even if another was picked meanwhile.
    const int index = panelCategory();
    const QString name = Picture1->name();
    const QString letters = Picture1->letters();
    const bool parallel = Picture1->parallel();
    // Identifies the category by the ID stored with its list entry, so the name itself can change.
    const db::Result<int> changed = ChangeCategory(Combo1->itemData(index).toLongLong(), name, letters, parallel);
    if (!changed) {
        ShowSystemError(changed.error());
        return;
    }
    // No row changed is taken to mean that the category is gone. Its steps are cleared and the
    // whole list is read again, since the indexes may have shifted.
    if (*changed == 0) {
        app::Inform(QStringLiteral("该类别已被删除!"));
        MSFlexGrid1->setRows(1);
        获取类别();
        Picture1->hide();
        return;
    }
    // Updated in place, without a reread: the indexes stay valid and steps being edited in the
    // grid are kept.
    Combo1->setItemText(index, name);
    CategoryLetters[index] = letters;
    CategoryParallelFlags[index] = parallel ? 1 : 0;
    Picture1->hide();
}

void frm工程项目类别及审批环节设置::删除类别() {
    // The category the panel shows, as 修改类别 does.
    const int index = panelCategory();
    if (index < 0)
        return;
    const QString name = Combo1->itemText(index);
    // Works by name, unlike the change by ID above, so the list text must match the stored name;
    // 修改类别 keeps it so after a rename.
    const db::Result<CategoryDeletion> deletion = DeleteCategory(name);
    if (!deletion) {
        ShowSystemError(deletion.error());
        return;
    }
    // A category in use leaves the list, the grid and the panel as they were.
    if (*deletion == CategoryDeletion::InUse) {
        platform::MsgBox::plain(name + QStringLiteral(" 类别已经使用，不能删除"));
        return;
    }
    // The rows go before 获取类别 resets the listed copy, so the grid does not show steps without a
    // category.
    MSFlexGrid1->setRows(1);
    hidePickers();
    获取类别();
    Picture1->hide();
}

// Also called by TreeView2_NodeClick to move on to the post cell, so it works from the grid's
// current cell and not from a mouse position.
void frm工程项目类别及审批环节设置::MSFlexGrid1_Click() {
    hidePickers();
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (col == kStepDepartment || col == kStepPost) {
        const platform::GridEditors drops(MSFlexGrid1, {Command1[0], Command1[1]});
        // The column picks the button: 1 - 1 = 0 for the department, 2 - 1 = 1 for the post.
        drops.show(Command1[size_t(col - kStepDepartment)], row, col, platform::EditorFit::RightEdge, false);
    } else if (col == kStepDecisive) {
        // Each click flips the cell between empty and 是; it reaches the database only with the
        // next save.
        const bool decisive = !MSFlexGrid1->textMatrix(row, col).isEmpty();
        MSFlexGrid1->setTextMatrix(row, col, decisive ? QString() : kDecisive);
    }
}

void frm工程项目类别及审批环节设置::Command1_Click(int index) {
    QWidget* picker = index == 0 ? static_cast<QWidget*>(TreeView2) : static_cast<QWidget*>(List1);
    // The post list is filled by choosing a department, so before that there is nothing to open.
    if (index == 1 && List1->count() == 0)
        return;
    const QToolButton* drop = Command1[size_t(index)];
    // Left of the button, but never past the window's left edge, where it would be cut off.
    picker->move(std::max(0, drop->x() - picker->width()), MSFlexGrid1->y() + Twips::toPixelsY(300));
    // A second click on the button closes the picker again.
    picker->setVisible(!picker->isVisible());
    picker->raise();
}

void frm工程项目类别及审批环节设置::TreeView2_NodeClick(const QString& key) {
    // The step of the drop button the tree was opened from.
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(Command1[0], *MSFlexGrid1);
    if (!laid)
        return;
    // The row comes from where the button lies, not from the click in the tree.
    const int row = laid->row;
    const QString text = TreeView2->text(key);
    MSFlexGrid1->setTextMatrix(row, kStepDepartment, text);
    const db::Result<QStringList> posts = ReadPosts(app::CodeOf(text));
    // Emptied even if the read failed, so posts of the previous department cannot be picked for
    // this one.
    List1->clear();
    if (posts)
        List1->addItems(*posts);
    TreeView2->hide();
    MSFlexGrid1->setCol(kStepPost);
    // Hides the tree's button and lays the other one on the post cell, so the user can go straight
    // on to the post.
    MSFlexGrid1_Click();
    if (!posts)
        ShowSystemError(posts.error());
}

void frm工程项目类别及审批环节设置::List1_Click() {
    const QListWidgetItem* item = List1->currentItem();
    const std::optional<platform::CellSpan> laid = platform::LaidCells(Command1[1], *MSFlexGrid1);
    // Without a picked item or a cell under the button there is nowhere to write.
    if (!item || !laid)
        return;
    MSFlexGrid1->setTextMatrix(laid->row, kStepPost, item->text());
    // Only the list closes; the button stays on the cell for another choice.
    List1->hide();
}

void frm工程项目类别及审批环节设置::Command2_Click() { saveSteps(); }

bool frm工程项目类别及审批环节设置::saveSteps() {
    // Every row changed since the listing; with none, the current row as it is.
    QList<int> rows = changedSteps();
    // Keeps the save button answering when nothing changed: the current row goes through the same
    // checks, so the user is told what it lacks.
    if (rows.isEmpty())
        rows << MSFlexGrid1->row();
    QList<StepWrite> writes;
    for (const int row : rows) {
        StepWrite step;
        // When no category is listed or no step row is current, the step keeps its defaults and
        // StepRefusal judges it as such.
        if (listedCategory_ >= 0 && MSFlexGrid1->rows() > 1 && row >= 1) {
            // The list text of the category, renamed or not since the listing.
            step.category = Combo1->itemText(listedCategory_);
            // The entry row's empty ID cell converts to 0, while a listed step gives its own ID.
            step.id = MSFlexGrid1->textMatrix(row, kStepId).toLongLong();
            step.number = row;
            step.department = app::CodeOf(MSFlexGrid1->textMatrix(row, kStepDepartment));
            step.post = app::CodeOf(MSFlexGrid1->textMatrix(row, kStepPost));
            step.decisive = !MSFlexGrid1->textMatrix(row, kStepDecisive).isEmpty();
        }
        // Every row is checked before the transaction starts, so one refused row means that none
        // is written.
        if (const QString refusal = StepRefusal(step); !refusal.isEmpty()) {
            app::Inform(refusal);
            return false;
        }
        writes << step;
    }
    bool vanished = false;
    // Boxes wait until the transaction has ended.
    std::optional<db::DbError> failed;
    {
        // The inner block ends the transaction before a message box can hold it open while the
        // user reads.
        db::Transaction transaction;
        if (!transaction.begun())
            failed = transaction.error();
        for (const StepWrite& step : writes) {
            if (failed)
                break;
            const db::Result<int> saved = SaveStep(step);
            if (!saved) {
                transaction.rollback();
                failed = saved.error();
            } else {
                // No row written means that the step is gone. The loop goes on, but one such step
                // undoes the whole save: if the first of two writes returns 1 and the second 0,
                // both are rolled back.
                vanished = vanished || *saved == 0;
            }
        }
        if (!failed && vanished) {
            transaction.rollback();
        } else if (!failed) {
            if (const db::Status done = transaction.commit(); !done)
                failed = done.error();
        }
    }
    // The grid is left as typed, so the rows still count as changed and can be saved again.
    if (failed) {
        ShowSystemError(*failed);
        return false;
    }
    if (vanished)
        app::Inform(QStringLiteral("该审批环节已被删除!"));
    // Lists again after a vanished step too, replacing the edits with what is stored. It follows
    // Combo1's current choice, which may already be another category when leaveSteps asked for the
    // save.
    loadSteps();
    return !vanished;
}

}  // namespace projects
