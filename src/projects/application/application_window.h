#pragma once
// 工程项目立项申请: the small engineering projects of one management office,
// sorted by state into five lists, with the entry panel that shows one
// project and the panel of its approval records.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "projects/application/project_register.h"

class QComboBox;
class QFrame;
class QPushButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QStatusBar;
class QToolButton;

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace projects {

// The narrowest the widening column 3 of a list grid gets, in twips.
inline constexpr int kListNameColumnMinimum = 1200;

// A pending attachment row stored under that ID.
struct StoredRow {
    int row = 0;
    qint64 id = 0;
};

class frm工程项目立项申请 : public app::ChildWindow {
public:
    explicit frm工程项目立项申请(QWidget* parent = nullptr);
    ~frm工程项目立项申请() override;

    void 获取工程类别();
    // Reloads the five lists, their counts and grids for the office `officeCode`.
    void 获取零星工程项目(const QString& officeCode);
    void 新工程列表();
    void 审批中列表();
    void 在建工程列表();
    void 完成工程列表();
    void 未批准工程列表();

    // The entry panel in edit mode (boxes open, its actions shown) or view mode.
    void 编辑控件(bool edit);
    // Open the project of that grid row in the entry panel.
    void 立项内容(int row);
    void 审批中立项内容(int row);
    void 在建立项内容(int row);
    void 未批准立项内容(int row);
    void 审批情况列表(const QString& projectNumber);
    // Submits the new project `number` along the steps of `category`, then
    // reloads the register as the office choice does.
    void 提交审批(const QString& number, const QString& category);

    // Lists the stored attachments of the project `projectNumber`; pending rows go.
    void 附件列表(const QString& projectNumber);
    // Lets the user pick a file and adds it as a pending row.
    void 添加附件();
    void 附件添加(const QString& path);
    // Stores the pending rows under the panel's project number; the save's
    // transaction holds them with the project row.
    db::Status 附件保存();

    // The panel's 确定: checks the boxes, then numbers and inserts a new
    // project or rewrites the one shown, with its pending attachments.
    void 保存();
    void 新增项目();
    void 保存项目();
    void List1_Click();
    void Combo3_Click();
    // Composes the ticked buildings and rooms into the address box.
    void Command2_Click();
    void List2_Click();

    void Label1_Click(int index);
    void List4_Click();
    void Command1_Click(int index);
    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void MSFlexGrid2_DblClick();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid3_Click();
    void MSFlexGrid3_DblClick();
    void MSFlexGrid4_Click();
    void MSFlexGrid4_DblClick();
    void MSFlexGrid7_Click();
    void MSFlexGrid7_DblClick();

    ProjectRegister lists;
    QList<PermittedOffice> OfficeDetails;  // by the index of List4
    QList<ProjectCategory> Categories;     // by the index of List1
    QString Text3Tag;                      // the chosen office's department

    std::array<QFrame*, 3> Picture1{};
    QFrame* Picture2 = nullptr;
    QFrame* Picture3 = nullptr;
    QFrame* Picture4 = nullptr;
    QFrame* Picture5 = nullptr;
    QFrame* Picture6 = nullptr;
    QFrame* Picture7 = nullptr;
    QFrame* Picture8 = nullptr;
    std::array<QLabel*, 1> Label6{};
    QComboBox* Combo3 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command15 = nullptr;
    QFrame* Picture9 = nullptr;
    QFrame* Picture10 = nullptr;
    QStackedWidget* ListPanels = nullptr;
    std::array<QLabel*, 41> Label1{};
    std::array<QLabel*, 6> Image1{};
    QLineEdit* Text3 = nullptr;
    std::array<QToolButton*, 6> Command1{};
    QListWidget* List4 = nullptr;
    std::array<QLineEdit*, 10> Text1{};
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    platform::FlexGrid* MSFlexGrid4 = nullptr;
    platform::FlexGrid* MSFlexGrid5 = nullptr;
    platform::FlexGrid* MSFlexGrid6 = nullptr;
    platform::FlexGrid* MSFlexGrid7 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QString Label29Tag;      // the number of the project the entry panel shows
    int CategoryIndex = -1;  // the List1 item last picked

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
    void buildEntryPanel();
    void buildStatusPanel();
    void buildAddressPanel();
    void LoadAddressTree(bool commercial);
    void wire();
    void placeFloatingPanels();
    void fitListPanel(platform::FlexGrid* grid);
    void fitListGrid(platform::FlexGrid* grid);
    // Shows the list of that navigation label (30 to 33, 23).
    void showList(int labelIndex);
    void voidCurrentProject();
    // Fills the entry panel from `entry` (number from the grid row) and shows it.
    void openProject(const ProjectListEntry* entry, const QString& number, bool edit, const QString& title);
    QString officeName(const QString& code) const;
    // The office name, number, name and category that lead the other lists' rows.
    QStringList officeCells(const ProjectListEntry& e) const;
    QLabel* actionLabel(QWidget* parent, int index, const QString& caption);
    db::Result<QList<StoredRow>> storePendingAttachments();
    void showStoredAttachments(const QList<StoredRow>& stored);
};

}  // namespace projects
