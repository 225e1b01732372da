/*
 * Builds the form on which one project is typed or shown, and writes it to the database with its
 * attachments. openNew and openProject fill the boxes and set number_, and an empty number_ makes
 * the next save an insert, any other an update. A save first checks the boxes, then reads the
 * pending files, and only then writes inside one transaction. What was written is left in saved_
 * and savedFields_, and the returned EntrySave tells the caller how it ended. typed_ follows the
 * boxes, so each filling and each successful save ends by marking them as saved.
 */
#include "projects/application/entry_sheet.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "db/transaction.h"
#include "platform/action_label.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/list_columns.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;
using enum ApplicationLabel;

namespace {

const QString kBadDate = QStringLiteral("申报日期不是有效的日期，请重新输入");
const QString kOfficeRefused = QStringLiteral("申报单位不是可以立项的管理处，请重新选择");
// Set again by openNew, because openProject puts another title on the same label.
const QString kNewSheetTitle = QStringLiteral("新工程立项审批单");

// The sheet's actions, shown in edit mode only.
constexpr ApplicationLabel kEditActions[] = {Confirm, Submit, Void, AddAttachment, DeleteAttachment};

// Box 0, the office, is left out: an insert takes the office from the permitted list, and an
// update does not change it.
ProjectFields FieldsOf(const std::array<QLineEdit*, 10>& Text1) {
    ProjectFields f;
    f.申报人 = Text1[1]->text();
    // The result is dereferenced untested, so checked() must have accepted the date before this is
    // called.
    f.申报日期 = *app::RecognizeDate(Text1[2]->text());
    f.工程地址 = Text1[3]->text();
    f.工程类别 = Text1[4]->text();
    f.工程名称 = Text1[5]->text();
    f.工程期限 = Text1[6]->text();
    f.急修项目 = Text1[7]->text();
    f.工程介绍 = Text1[8]->text();
    f.业委会要求 = Text1[9]->text();
    return f;
}

}  // namespace

// Overwrites the typed fields only, with the date turned back into text. Number, ID, office and
// department stay as they are in the entry, so the caller sets them.
void CopyFields(const ProjectFields& f, ProjectListEntry& e) {
    e.工程名称 = f.工程名称;
    e.申报人 = f.申报人;
    e.申报日期 = app::DayText(f.申报日期);
    e.工程地址 = f.工程地址;
    e.工程类别 = f.工程类别;
    e.工程期限 = f.工程期限;
    e.急修项目 = f.急修项目;
    e.工程介绍 = f.工程介绍;
    e.业委会要求 = f.业委会要求;
}

// typed_ is set up last, since the boxes it watches exist only after build().
ProjectEntrySheet::ProjectEntrySheet(QWidget* parent) : QFrame(parent) {
    SetUpBoxedPanel(this);
    build();
    wire();
    QList<QWidget*> boxes;
    for (QLineEdit* box : Text1)
        boxes << box;
    typed_ = app::UnsavedEdits(boxes);
}

// The grid's rows are the title in 0, the number in 1, the ten boxes in pairs in 2 to 6, the
// attachments in 7 and 8, and the actions in 9.
void ProjectEntrySheet::build() {
    auto* grid = new QGridLayout(this);
    auto label = [this](ApplicationLabel index, const QString& caption = QString()) {
        return NewLabel(Label1, this, index, caption);
    };
    auto action = [this](ApplicationLabel index, const char* caption) {
        return NewActionLabel(Label1, this, index, QString::fromUtf8(caption));
    };
    app::SetTitleFont(label(SheetTitle, kNewSheetTitle), 12);
    grid->addWidget(Label1[SheetTitle], 0, 0, 1, 4);
    grid->addWidget(label(NumberLine), 1, 0, 1, 4);
    const char* const captions[10] = {"申报单位", "申报人",
                                      "申报日期", "工程地址",
                                      "工程类别", "工程部位或项目(名称)",
                                      "工程期限", "急修项目",
                                      "情况概述", "出资方（业委会）要求"};
    // The category, urgent-item and address boxes have a button that opens their pop-up.
    const int popupOf[10] = {-1, -1, -1, 2, 0, -1, -1, 1, -1, -1};
    // Even boxes go left and odd ones right. Box 3, the address, lands in row 2 + 3 / 2 = 3, with
    // its caption in column 2 and its field in column 3.
    for (int i = 0; i < 10; ++i) {
        Text1[size_t(i)] = named<QLineEdit>(this, QStringLiteral("Text1(%1)").arg(i));
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), 2 + i / 2, (i % 2) * 2);
        QWidget* field = Text1[size_t(i)];
        // Box 4 gets button 0, box 7 button 1 and box 3 button 2; -1 means no button. The button
        // numbers are the ones the click handlers test.
        if (const int b = popupOf[i]; b >= 0) {
            Command1[size_t(b)] = named<QToolButton>(this, QStringLiteral("Command1(%1)").arg(b));
            Command1[size_t(b)]->setText(QStringLiteral("…"));
            field = app::WithButton(this, Text1[size_t(i)], Command1[size_t(b)]);
        }
        grid->addWidget(field, 2 + i / 2, (i % 2) * 2 + 1);
    }
    // The category is picked from List1 and not typed, because a new project also needs the letter
    // belonging to the picked row.
    Text1[4]->setReadOnly(true);
    List1 = named<platform::DropDownList>(this, QStringLiteral("List1"));
    List2 = named<platform::DropDownList>(this, QStringLiteral("List2"));
    for (QListWidget* list : {List1, List2}) {
        list->setFrameShape(QFrame::Box);
        list->setMinimumWidth(Twips::toPixelsX(2400));
    }
    // A click switches one item on or off and leaves the others, so several can be chosen although
    // List2_Click closes the list after each click.
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const char* urgent : {"电梯", "给排水", "消防", "屋面外墙渗漏", "屋面外墙脱落"})
        List2->addItem(QString::fromUtf8(urgent));
    List1->hide();
    List2->hide();
    auto* attachments = new QHBoxLayout;
    attachments->addWidget(new QLabel(QStringLiteral("附件"), this));
    attachments->addWidget(action(AddAttachment, "添加"));
    attachments->addWidget(action(DeleteAttachment, "删除"));
    attachments->addStretch(1);
    grid->addLayout(attachments, 7, 0, 1, 4);
    MSFlexGrid2 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFormatString(
        GridFormat({{"附件名称", '<', 0}, {"附件性质", '^', 0}, {"操作", '^', 0}, {"", 0, 0}}));
    MSFlexGrid2->setColWidth(2, 600);
    MSFlexGrid2->setColWidth(1, 900);
    // Column 3 holds the ID of a stored attachment, which hasUnsaved reads; width 0 keeps it out
    // of sight. The widths are set after the format string, which defines the columns.
    MSFlexGrid2->setColWidth(3, 0);
    grid->addWidget(MSFlexGrid2, 8, 0, 1, 4);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(action(Confirm, "确定"));
    actions->addWidget(action(Submit, "提交"));
    actions->addWidget(action(Void, "作废"));
    actions->addWidget(action(Back, "返回"));
    grid->addLayout(actions, 9, 0, 1, 4);
    // The attachment grid takes the spare height, so the rows of boxes do not spread apart.
    grid->setRowStretch(8, 1);
}

// Connects what the sheet handles alone. The window that holds the sheet connects Confirm, Submit,
// Back and the address button, Command1[2].
void ProjectEntrySheet::wire() {
    ConnectActions(Label1, {AddAttachment}, this, [this](ApplicationLabel index) { Label1_Click(index); });
    for (int i : {0, 1})
        connect(Command1[size_t(i)], &QToolButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid2, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid2_DblClick(); });
}

void ProjectEntrySheet::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Settles any pending layout first, so the columns are fitted to the grid's present width and
    // not to an earlier one.
    layout()->activate();
    fitAttachmentColumns();
}

// The attachment name in column 0 takes the remaining width.
void ProjectEntrySheet::fitAttachmentColumns() { FitListGrid(MSFlexGrid2, 0, 600); }

// List1 and categories_ are filled in the same order, so a row of the list is also the index of
// its category. The old pick is dropped because its row may now stand for another category.
void ProjectEntrySheet::setCategories(const QList<ProjectCategory>& categories) {
    categories_ = categories;
    categoryIndex_ = -1;
    List1->clear();
    for (const ProjectCategory& c : categories_)
        List1->addItem(c.name);
}

// Back is not among the switched labels, so a project opened only for reading can still be closed.
// Box 4 stays read-only in both modes. Box 0 is opened with the others when editing, so
// openProject has to lock it again afterwards.
void ProjectEntrySheet::编辑控件(bool edit) {
    for (QToolButton* b : Command1)
        b->setVisible(edit);
    for (ApplicationLabel index : kEditActions)
        Label1[index]->setVisible(edit);
    for (int i = 0; i < 10; ++i)
        Text1[size_t(i)]->setReadOnly(!edit || i == 4);
    List1->hide();
    List2->hide();
}

void ProjectEntrySheet::openNew(const QString& officeItem, const QString& applicant, const QDate& today) {
    编辑控件(true);
    Label1[SheetTitle]->setText(kNewSheetTitle);
    for (QLineEdit* box : Text1)
        box->clear();
    Text1[0]->setReadOnly(false);
    Text1[2]->setText(app::DayText(today));
    // Nothing is stored yet that could be submitted or voided; openProject enables both again.
    Label1[Submit]->setEnabled(false);
    Label1[Void]->setEnabled(false);
    Label1[NumberLine]->setText(QStringLiteral("项目编号 《保存时自动生成》"));
    // The empty number makes save() insert.
    number_.clear();
    Text1[0]->setText(officeItem);
    Text1[1]->setText(applicant);
    List2->clearSelection();
    categoryIndex_ = -1;
    MSFlexGrid2->setRows(1);
    // Comes after the boxes are filled, so the preset office, applicant and date do not count as
    // unsaved typing.
    typed_.markSaved();
    show();
    raise();
    Text1[0]->setFocus();
}

void ProjectEntrySheet::openProject(const ProjectListEntry& entry, const QString& officeItem, bool edit,
                                    const QString& title) {
    编辑控件(edit);
    number_ = entry.立项编号;
    Label1[NumberLine]->setText(QStringLiteral("工程编号【") + number_ + QStringLiteral("】"));
    Text1[0]->setText(officeItem);
    // Must follow 编辑控件, which unlocks this box in edit mode: the office of a stored project is
    // fixed.
    Text1[0]->setReadOnly(true);
    // The order is that of boxes 1 to 9, so values[3], the category, goes to Text1[4].
    const QString values[9] = {entry.申报人,   entry.申报日期, entry.工程地址, entry.工程类别,  entry.工程名称,
                               entry.工程期限, entry.急修项目, entry.工程介绍, entry.业委会要求};
    for (int i = 0; i < 9; ++i)
        Text1[size_t(i + 1)]->setText(values[i]);
    // No category pick is left from the last project.
    categoryIndex_ = -1;
    // openNew may have left Submit and Void disabled. For reading only they are hidden, so their
    // state does not matter.
    if (edit) {
        Label1[Confirm]->show();
        Label1[DeleteAttachment]->setEnabled(false);
        Label1[Submit]->setEnabled(true);
        Label1[Void]->setEnabled(true);
    }
    Label1[SheetTitle]->setText(title);
    附件列表(entry.立项编号);
    // Taken after the last box is set; earlier, merely opening a project would look like an edit.
    typed_.markSaved();
    show();
    raise();
}

void ProjectEntrySheet::Label1_Click(ApplicationLabel index) {
    switch (index) {
    case AddAttachment: 添加附件(); break;
    default: break;
    }
}

// Button 2 is not handled here, because the address picker belongs to the window.
void ProjectEntrySheet::Command1_Click(int index) {
    if (index == 0)
        TogglePopupBelow(List1, Command1[0]);
    else if (index == 1)
        TogglePopupBelow(List2, Command1[1]);
}

// Keeps the row as well as the text, since 新增项目 finds the category's letter by it. The row is -1
// when the list has no current item, and the box is then left as it was.
void ProjectEntrySheet::List1_Click() {
    categoryIndex_ = List1->currentRow();
    if (categoryIndex_ >= 0)
        Text1[4]->setText(List1->item(categoryIndex_)->text());
    List1->hide();
}

// Rebuilds the whole text from the selection, in list order and not in click order: 消防 picked
// before 电梯 still gives "电梯 消防". It replaces whatever the box held, and clearing the last pick
// empties it.
void ProjectEntrySheet::List2_Click() {
    QStringList picked;
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->isSelected())
            picked << List2->item(i)->text();
    Text1[7]->setText(picked.join(QLatin1Char(' ')));
    List2->hide();
}

// Asks for one thing at a time, in the order of the table, and stops at the first box that is
// empty. The date is tested for being readable only once it is known to be filled. The office is
// tested later, and only for a new project.
bool ProjectEntrySheet::checked() {
    const struct {
        int box;
        const char* message;
    } required[] = {
        {5, "请输入工程部位或项目(名称)"}, {1, "请输入申报人"}, {2, "请输入申报日期"}, {4, "请选择工程类别"}};
    for (const auto& r : required)
        if (Text1[size_t(r.box)]->text().isEmpty()) {
            platform::MsgBox::show(QString::fromUtf8(r.message));
            return false;
        }
    if (!app::RecognizeDate(Text1[2]->text())) {
        platform::MsgBox::show(kBadDate);
        return false;
    }
    return true;
}

// The permitted offices and the staff number are used for an insert only.
EntrySave ProjectEntrySheet::save(const QList<PermittedOffice>& offices, const QString& staffNo) {
    if (!checked())
        return EntrySave::Refused;
    return number_.isEmpty() ? 新增项目(offices, staffNo) : 保存项目();
}

EntrySave ProjectEntrySheet::新增项目(const QList<PermittedOffice>& offices, const QString& staffNo) {
    // The number, office and department come from the permitted office the
    // sheet names, never from a typed code alone.
    const QString officeCode = app::CodeOf(Text1[0]->text());
    // Stays null when no permitted office has the code, and an empty code matches none. The
    // pointer leads into the caller's list, so it is good for this call only.
    const PermittedOffice* office = nullptr;
    for (const PermittedOffice& o : offices)
        if (!officeCode.isEmpty() && o.code == officeCode)
            office = &o;
    if (!office) {
        platform::MsgBox::show(kOfficeRefused);
        return EntrySave::Refused;
    }
    // The letter of the category last picked from List1, the one the box shows.
    QString letter;
    // Without a pick, or with a row outside the list, the letter stays empty and the insert gets
    // it so.
    if (categoryIndex_ >= 0 && categoryIndex_ < categories_.size())
        letter = categories_[categoryIndex_].letter;
    const ProjectFields fields = FieldsOf(Text1);
    // A file that cannot be read stops the save before anything is written.
    const db::Result<QList<PendingFile>> files = readPendingAttachments();
    if (!files) {
        app::ShowSystemError(files.error());
        return EntrySave::Failed;
    }
    // Both results outlive the transaction's block, so the error is shown after the transaction
    // has ended. stored begins as a success, which lets a failed insert be reported by its own
    // error.
    db::Result<NewProject> created = db::DbError{};
    db::Result<QList<StoredRow>> stored = QList<StoredRow>{};
    {
        // The row and its attachments are written together or not at all.
        db::Transaction transaction;
        created = InsertProject(fields, letter, office->code, office->department, staffNo);
        if (created) {
            // Set before the attachments are stored, because storePendingAttachments is handed
            // only the files and not the project.
            number_ = created->number;
            stored = storePendingAttachments(*files);
            if (stored) {
                // A failed commit is put into stored, so the one test below covers the insert, the
                // files and the commit.
                if (const db::Status committed = transaction.commit(); !committed)
                    stored = committed.error();
            }
        }
    }
    if (!created || !stored) {
        // The row was not kept. With the number left in place, the next save would try to update a
        // project that does not exist.
        number_.clear();
        app::ShowSystemError(created ? stored.error() : created.error());
        return EntrySave::Failed;
    }
    Label1[NumberLine]->setText(QStringLiteral("项目编号：") + created->number);
    // Starts from a blank entry, so nothing of an earlier save remains in what the caller reads.
    saved_ = ProjectListEntry{};
    saved_.ID = QString::number(created->id);
    saved_.立项编号 = created->number;
    saved_.对应管理处 = office->code;
    saved_.对应部门 = office->department;
    CopyFields(fields, saved_);
    savedFields_ = fields;
    typed_.markSaved();
    return EntrySave::Inserted;
}

// Differs from the insert in having three outcomes: an error, a row that was updated, and false
// when the update did not take hold. In the last case no attachment is stored and nothing is
// committed.
EntrySave ProjectEntrySheet::保存项目() {
    const ProjectFields fields = FieldsOf(Text1);
    const db::Result<QList<PendingFile>> files = readPendingAttachments();
    if (!files) {
        app::ShowSystemError(files.error());
        return EntrySave::Failed;
    }
    db::Result<bool> updated = false;
    db::Result<QList<StoredRow>> stored = QList<StoredRow>{};
    {
        db::Transaction transaction;
        updated = UpdateProject(number_, fields);
        if (updated && *updated) {
            stored = storePendingAttachments(*files);
            if (stored) {
                if (const db::Status committed = transaction.commit(); !committed)
                    stored = committed.error();
            }
        }
    }
    if (!updated || !stored) {
        app::ShowSystemError(updated ? stored.error() : updated.error());
        return EntrySave::Failed;
    }
    // Tested after the errors, when updated is known to hold a value. The boxes stay marked as
    // unsaved, so the typing is not taken for stored.
    if (!*updated)
        return EntrySave::Taken;
    // Passes on the rows just stored; a grid row still without an ID would count as pending in
    // hasUnsaved.
    showStoredAttachments(*stored);
    // Only the number and the typed fields are filled here. ID, office and department stay blank,
    // unlike after an insert, so the caller can recognise the project only by its number.
    saved_ = ProjectListEntry{};
    saved_.立项编号 = number_;
    CopyFields(fields, saved_);
    savedFields_ = fields;
    typed_.markSaved();
    return EntrySave::Updated;
}

// typed_ knows the boxes only, so the attachments are looked at separately. Row 0 is the heading,
// and a grid with that row alone has nothing pending.
bool ProjectEntrySheet::hasUnsaved() const {
    if (typed_.any())
        return true;
    // A pending attachment row has no stored ID yet.
    for (int r = 1; r < MSFlexGrid2->rows(); ++r)
        if (MSFlexGrid2->textMatrix(r, 3).isEmpty())
            return true;
    return false;
}

}  // namespace projects
