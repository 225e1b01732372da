#pragma once
// 工程项目立项申请: the small engineering projects of one management office,
// sorted by state into five lists, with the entry sheet that shows one
// project, its address picker and the panel of its approval records.
//
// application_window.cpp builds the controls and wires them;
// application_lists.cpp the offices, the five lists, the navigation and
// the void; application_panels.cpp a listed project opened on the sheet and
// its approval records; application_entry.cpp what the sheet's save leaves
// in the lists; application_submission.cpp the submission. The sheet is
// ProjectEntrySheet (entry_sheet.h), the address picker AddressPicker
// (address_picker.h); the labels' roles are in application_labels.h. What
// the window reads and writes is in project_register.h, project_entry.h,
// project_submission.h and project_address.h.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "app/label_array.h"
#include "projects/application/application_labels.h"
#include "projects/application/project_register.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QStatusBar;
class QToolButton;

namespace platform {
class FlexGrid;
}  // namespace platform

namespace projects {

class AddressPicker;
class ProjectEntrySheet;

// The narrowest the widening column 3 of a list grid gets, in twips.
inline constexpr int kListNameColumnMinimum = 1200;

class frm工程项目立项申请 : public app::ChildWindow {
public:
    explicit frm工程项目立项申请(QWidget* parent = nullptr);
    ~frm工程项目立项申请() override;

    // ---- the register (application_lists.cpp)
    void 获取工程类别();
    // Reloads the five lists, their counts and grids for the chosen office;
    // a read that fails is shown and ends the reload.
    void 获取零星工程项目();
    void 新工程列表();
    void 审批中列表();
    void 在建工程列表();
    void 完成工程列表();
    void 未批准工程列表();
    void Label1_Click(ApplicationLabel index);
    void List4_Click();
    void Command1_Click(int index);  // 2: the address picker, 5: the office pop-up
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();

    // ---- a listed project on the sheet (application_panels.cpp)
    // Open the project of that grid row on the sheet.
    void 立项内容(int row);
    void 审批中立项内容(int row);
    void 在建立项内容(int row);
    void 未批准立项内容(int row);
    void 审批情况列表(const QString& projectNumber);
    void MSFlexGrid3_Click();
    void MSFlexGrid3_DblClick();
    void MSFlexGrid4_Click();
    void MSFlexGrid4_DblClick();
    void MSFlexGrid7_Click();
    void MSFlexGrid7_DblClick();

    // ---- the sheet's save and the address (application_entry.cpp)
    // The sheet's 确定; the lists show what it wrote. False when nothing was
    // written (refused, failed or another user first).
    bool 保存();
    // Saves what the sheet holds unsaved when it shows the project `number`;
    // false when that save wrote nothing: the project is then not submitted.
    bool saveBeforeSubmitting(const QString& number);
    // Writes the ticked buildings and rooms into the sheet's address box.
    void Command2_Click();

    // ---- submission (application_submission.cpp)
    // Submits the new project `number` along the steps of `category`, then
    // reloads the register as the office choice does.
    void 提交审批(const QString& number, const QString& category);

    ProjectRegister lists;
    QList<PermittedOffice> OfficeDetails;  // by the index of List4
    QList<ProjectCategory> Categories;
    PermittedOffice ChosenOffice;  // the office of the register, chosen in List4

    std::array<QFrame*, 3> Picture1{};
    QFrame* Picture2 = nullptr;
    ProjectEntrySheet* Picture3 = nullptr;
    QFrame* Picture4 = nullptr;
    QFrame* Picture5 = nullptr;
    QFrame* Picture6 = nullptr;
    QFrame* Picture7 = nullptr;
    AddressPicker* Picture8 = nullptr;
    QFrame* Picture9 = nullptr;
    QFrame* Picture10 = nullptr;
    QStackedWidget* ListPanels = nullptr;
    app::ControlArray<ApplicationLabel, QLabel, kApplicationLabels> Label1;
    std::array<QLabel*, 6> Image1{};
    QLineEdit* Text3 = nullptr;
    std::array<QToolButton*, 6> Command1{};  // 5; 0 to 2 are the sheet's
    QListWidget* List4 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    platform::FlexGrid* MSFlexGrid4 = nullptr;
    platform::FlexGrid* MSFlexGrid5 = nullptr;
    platform::FlexGrid* MSFlexGrid6 = nullptr;
    platform::FlexGrid* MSFlexGrid7 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // What the entry sheet holds typed or picked and not saved.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void LoadPermittedOffices();
    void buildTopBar();
    void buildNavigation();
    void buildListPanels();
    void buildStatusPanel();
    void wire();
    void placeFloatingPanels();
    void fitListPanel(platform::FlexGrid* grid);
    void fitListGrid(platform::FlexGrid* grid);
    // Fills the grid, entries and count of `list` from its query; false after an error was shown.
    bool fillList(ProjectState list);
    // Shows the list of that navigation label.
    void showList(ApplicationLabel nav);
    void voidCurrentProject();
    // Opens `entry` (when the row holds one) on the sheet.
    void openProject(const ProjectListEntry* entry, bool edit, const QString& title);
    QString officeName(const QString& code) const;
    // A clickable label of the window.
    QLabel* actionLabel(QWidget* parent, int index, const QString& caption);
};

}  // namespace projects
