#pragma once
// The entry sheet of 工程项目立项申请 (Picture3): one project in its boxes,
// opened blank for a new project or with a project of the register, editable
// while the project is new. It keeps the number of the project it shows, its
// pop-up lists of categories and urgent items, and its attachments, of which
// files picked while a project is entered wait as pending rows until the
// save stores them.
//
// entry_sheet.cpp builds and opens the sheet and holds the save;
// entry_sheet_attachments.cpp the attachment list.
#include <QFrame>
#include <QList>
#include <QString>
#include <array>

#include "app/label_array.h"
#include "app/unsaved_edits.h"
#include "db/result.h"
#include "projects/application/application_labels.h"
#include "projects/application/project_entry.h"
#include "projects/application/project_register.h"

class QDate;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace platform {
class FlexGrid;
}

namespace projects {

// What the sheet's save did.
enum class EntrySave {
    Refused,   // a box said why; nothing written
    Failed,    // the error was shown; nothing written
    Inserted,  // a new project, numbered
    Updated,   // the project shown, rewritten
    Taken,     // another user submitted or voided it first: nothing written
};

// A pending attachment row stored under that ID.
struct StoredRow {
    int row = 0;
    qint64 id = 0;
};

// A pending attachment row's file, read whole before the save's transaction.
struct PendingFile {
    int row = 0;
    QString name;
    QByteArray content;
};

// The fields of a saved project as the register's entry shows them.
void CopyFields(const ProjectFields& fields, ProjectListEntry& entry);

class ProjectEntrySheet : public QFrame {
public:
    explicit ProjectEntrySheet(QWidget* parent);

    // The categories List1 offers, by their place in the list.
    void setCategories(const QList<ProjectCategory>& categories);
    // Blank and editable, for a new project of the office `officeItem` by
    // `applicant` on `today`; nothing of the last project stays.
    void openNew(const QString& officeItem, const QString& applicant, const QDate& today);
    // The project `entry` with its office shown as `officeItem`, under
    // `title`; editable (`edit`) while it is new, else read-only.
    void openProject(const ProjectListEntry& entry, const QString& officeItem, bool edit, const QString& title);
    // The number of the project shown; empty for a new one not yet saved.
    const QString& projectNumber() const { return number_; }

    // 确定: checks the boxes, then inserts a new project under the permitted
    // office among `offices` that the sheet names, or rewrites the project
    // shown while it is new, with the pending attachments, in one transaction.
    EntrySave save(const QList<PermittedOffice>& offices, const QString& staffNo);
    // What the last save wrote: the project's entry (ID, number, office and
    // department only after an insert) and its fields.
    const ProjectListEntry& saved() const { return saved_; }
    const ProjectFields& savedFields() const { return savedFields_; }
    // Whether a box holds other than the project as opened or last saved, or
    // a picked file waits to be stored.
    bool hasUnsaved() const;

    // Lists the stored attachments of the project `number`; pending rows go.
    void 附件列表(const QString& number);
    // Lets the user pick a file and adds it as a pending row.
    void 添加附件();
    void 附件添加(const QString& path);

    void Label1_Click(ApplicationLabel index);
    void Command1_Click(int index);  // the category and urgent-item pop-ups
    void List1_Click();
    void List2_Click();
    void MSFlexGrid2_Click();
    void MSFlexGrid2_DblClick();

    app::ControlArray<ApplicationLabel, QLabel, kApplicationLabels> Label1;
    std::array<QLineEdit*, 10> Text1{};
    std::array<QToolButton*, 3> Command1{};  // 2 opens the window's address picker
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void wire();
    // Edit mode (boxes open, the actions shown) or view mode.
    void 编辑控件(bool edit);
    // The boxes as fields when they pass the checks; a box says why not.
    bool checked();
    EntrySave 新增项目(const QList<PermittedOffice>& offices, const QString& staffNo);
    EntrySave 保存项目();
    // The files of the pending rows, read before anything is written: a slow
    // share or a large file must not hold the database's write lock.
    db::Result<QList<PendingFile>> readPendingAttachments() const;
    db::Result<QList<StoredRow>> storePendingAttachments(const QList<PendingFile>& files);
    void showStoredAttachments(const QList<StoredRow>& stored);
    // The attachment's name takes what its two narrow columns leave, never less than its longest.
    void fitAttachmentColumns();

    QString number_;
    int categoryIndex_ = -1;  // the List1 item last picked
    QList<ProjectCategory> categories_;
    ProjectListEntry saved_;
    ProjectFields savedFields_;
    app::UnsavedEdits typed_;  // the ten boxes as opened or last saved
};

}  // namespace projects
