#pragma once
// 零星工程资金渠道对应预算科目设置: per budget department and project
// category, each funding channel's reimbursement account and funds-freeze
// account. Within one department and category every channel has the same
// reimbursement account. Settings are copied from one department and
// category and pasted into another.
#include <QList>
#include <QString>
#include <array>

#include "app/child_window.h"
#include "app/label_array.h"
#include "projects/funding_settings/channel_account_rules.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace platform {
class FlexGrid;
}  // namespace platform

namespace projects {

// Columns of the settings grid.
enum ChannelAccountColumn {
    kSettingSerial = 0,
    kSettingChannel,
    kSettingAccount,
    kSettingFreeze,
    kSettingId,
};

// The window's labels (Label1(n)) by their role.
enum class ChannelAccountLabel { DepartmentCaption = 0, Copy = 1, PasteTo = 2, CategoryCaption = 3, Note = 4 };
inline constexpr int kChannelAccountLabels = 5;

class frm零星工程资金渠道对应预算科目设置 : public app::ChildWindow {
public:
    explicit frm零星工程资金渠道对应预算科目设置(QWidget* parent = nullptr);

    void 获取部门();
    void 获取资金渠道();
    void 获取类别();
    // True when the reimbursement accounts on screen agree; otherwise says so.
    bool 报销科目一致性核对();

    void Combo1_Click();
    void Combo2_Click();
    void MSFlexGrid1_Click();
    void Text1_Change();
    void Command4_Click();
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Label1_Click(ChannelAccountLabel index);

    // The rows 复制 took, for 粘贴到.
    QList<ChannelAccountRow> CopiedChannelAccounts;

    app::ControlArray<ChannelAccountLabel, QLabel, kChannelAccountLabels> Label1;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Command4 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    // The settings on screen changed since their load (a pick, a paste, a typing).
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void wire();
    void LoadChannelAccountRows(const QString& departmentText);
    void hideEditors();
    // The grid's data rows as settings.
    QList<ChannelAccountRow> gridRows() const;
    // Numbered rows, keyed when saved; no entry row.
    void showRows(const QList<ChannelAccountRow>& rows);
    // Whether a grid row other than `except` differs from the rows loaded.
    bool unsaved(int except = -1) const;
    // Writes the rows on screen for the department and category they were
    // loaded for and loads them again; false when a check refused them or
    // a write failed (said so).
    bool saveRows();
    // A department or category chosen over rows not saved goes through the
    // gate; false (the choice put back) while they stay.
    bool leaveRows();

    bool activated_ = false;
    // What the grid was last loaded with: the department item, the category
    // and the rows, the entry row included.
    QString loadedDepartment_;
    QString loadedCategory_;
    QList<ChannelAccountRow> loadedRows_;
    // The cell the editor lies on; its text follows the editor.
    int editRow_ = -1;
    int editCol_ = -1;
};

}  // namespace projects
