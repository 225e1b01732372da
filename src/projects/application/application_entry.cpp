// The entry panel: edit and view mode, its pop-up lists, and the save that
// numbers and inserts a new project or rewrites one that is still new.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "db/transaction.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "projects/application/application_window.h"
#include "projects/application/project_entry.h"

namespace projects {

namespace {

const QString kBadDate = QStringLiteral("申报日期不是有效的日期，请重新输入");
const QString kOfficeRefused = QStringLiteral("申报单位不是可以立项的管理处，请重新选择");

}  // namespace

void frm工程项目立项申请::编辑控件(bool edit) {
    for (int b : {0, 1, 2})
        Command1[size_t(b)]->setVisible(edit);
    for (int index : {12, 17, 18, 26, 27})
        Label1[size_t(index)]->setVisible(edit);
    for (int i = 0; i < 10; ++i)
        Text1[size_t(i)]->setReadOnly(!edit || i == 4);
    List1->hide();
    List2->hide();
}

void frm工程项目立项申请::Command1_Click(int index) {
    auto toggle = [](QWidget* popup, QWidget* below) {
        popup->move(below->mapTo(popup->parentWidget(), QPoint(below->width() - popup->width(), below->height())));
        popup->setVisible(!popup->isVisible());
        popup->raise();
    };
    switch (index) {
    case 0: toggle(List1, Command1[0]); break;
    case 1: toggle(List2, Command1[1]); break;
    case 2: toggle(Picture8, Command1[2]); break;
    case 5:
        Picture7->setVisible(!Picture7->isVisible());
        Picture7->raise();
        break;
    default: break;
    }
}

void frm工程项目立项申请::List1_Click() {
    CategoryIndex = List1->currentRow();
    if (CategoryIndex >= 0)
        Text1[4]->setText(List1->item(CategoryIndex)->text());
    List1->hide();
}

void frm工程项目立项申请::List2_Click() {
    QStringList picked;
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->isSelected())
            picked << List2->item(i)->text();
    Text1[7]->setText(picked.join(QLatin1Char(' ')));
    List2->hide();
}

void frm工程项目立项申请::保存() {
    const struct {
        int box;
        const char* message;
    } required[] = {
        {5, "请输入工程部位或项目(名称)"}, {1, "请输入申报人"}, {2, "请输入申报日期"}, {4, "请选择工程类别"}};
    for (const auto& r : required)
        if (Text1[size_t(r.box)]->text().isEmpty()) {
            platform::MsgBox::show(QString::fromUtf8(r.message));
            return;
        }
    if (!app::RecognizeDate(Text1[2]->text())) {
        platform::MsgBox::show(kBadDate);
        return;
    }
    if (Label29Tag.isEmpty())
        新增项目();
    else
        保存项目();
}

namespace {

ProjectFields FieldsOf(const std::array<QLineEdit*, 10>& Text1) {
    ProjectFields f;
    f.申报人 = Text1[1]->text();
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

// The register's entry of a saved project, dates as the register shows them.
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

}  // namespace

void frm工程项目立项申请::新增项目() {
    // The number, office and department come from the permitted office the
    // panel names, never from a typed code alone.
    const QString officeCode = app::CodeOf(Text1[0]->text());
    const PermittedOffice* office = nullptr;
    for (const PermittedOffice& o : OfficeDetails)
        if (!officeCode.isEmpty() && o.code == officeCode)
            office = &o;
    if (!office) {
        platform::MsgBox::show(kOfficeRefused);
        return;
    }
    // The letter of the category last picked from List1, the one the box shows.
    QString letter;
    if (CategoryIndex >= 0 && CategoryIndex < Categories.size())
        letter = Categories[CategoryIndex].letter;
    const ProjectFields fields = FieldsOf(Text1);
    db::Result<NewProject> created = db::DbError{};
    db::Result<QList<StoredRow>> stored = QList<StoredRow>{};
    {
        // The row and its attachments are written together or not at all.
        db::Transaction transaction;
        created = InsertProject(fields, letter, office->code, office->department, app::Login().CurrentStaffNo);
        if (created) {
            Label29Tag = created->number;
            stored = storePendingAttachments();
            if (stored) {
                if (const db::Status committed = transaction.commit(); !committed)
                    stored = committed.error();
            }
        }
    }
    if (!created || !stored) {
        Label29Tag.clear();
        app::ShowSystemError(created ? stored.error() : created.error());
        return;
    }
    Label1[29]->setText(QStringLiteral("项目编号：") + created->number);
    ProjectListEntry entry;
    entry.ID = QString::number(created->id);
    entry.立项编号 = created->number;
    entry.对应管理处 = office->code;
    entry.对应部门 = office->department;
    CopyFields(fields, entry);
    lists.NewProjects.append(entry);
    新工程列表();
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, 1) == created->number) {
            MSFlexGrid1->setRow(r);
            立项内容(r);
            break;
        }
}

void frm工程项目立项申请::保存项目() {
    const QString number = Label29Tag;
    const ProjectFields fields = FieldsOf(Text1);
    db::Result<bool> updated = false;
    db::Result<QList<StoredRow>> stored = QList<StoredRow>{};
    {
        db::Transaction transaction;
        updated = UpdateProject(number, fields);
        if (updated && *updated) {
            stored = storePendingAttachments();
            if (stored) {
                if (const db::Status committed = transaction.commit(); !committed)
                    stored = committed.error();
            }
        }
    }
    if (!updated || !stored) {
        app::ShowSystemError(updated ? stored.error() : updated.error());
        return;
    }
    if (!*updated) {
        获取零星工程项目(app::CodeOf(Text3->text()));
        platform::MsgBox::information(kProjectChangedMeanwhile);
        return;
    }
    showStoredAttachments(*stored);
    // The entry and grid row of the project the panel shows.
    for (int i = 0; i < lists.NewProjects.size(); ++i) {
        ProjectListEntry& e = lists.NewProjects[i];
        if (e.立项编号 != number)
            continue;
        CopyFields(fields, e);
        const int r = i + 1;
        if (r < MSFlexGrid1->rows() && MSFlexGrid1->textMatrix(r, 1) == number) {
            const QStringList cells{e.工程名称, e.工程地址, e.工程类别, e.急修项目, e.工程期限, e.申报日期};
            for (int c = 0; c < cells.size(); ++c)
                MSFlexGrid1->setTextMatrix(r, c + 2, cells[c]);
        }
    }
}

}  // namespace projects
