#pragma once
// 工程维护人员设置: the engineering maintenance staff of each management office
// (rows of PG维修人员). The offices offered are those of the user's department,
// or all of them with the special permission "报修接待"; a user who may see
// none works on the assignments of no office.
#include <QStringList>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
}

namespace settings {

// Columns of this window's candidate list.
enum OfficeCandidateColumn { kOfficeCandStaff = 0, kOfficeCandPost, kOfficeCandStaffNo, kOfficeCandName };

class frm工程维护人员设置 : public QWidget {
public:
    explicit frm工程维护人员设置(QWidget* parent = nullptr);

    // Hides (height 0) or shows the first candidate with this staff number.
    void 整理列表(const QString& staffNo, bool hide);
    void LoadPermittedOffices();

    void Combo1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void MSFlexGrid2_Click();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();

    // The department (对应部门代号) of each entry of the office box, by index.
    QStringList OfficeDepartments;

    std::array<QLabel*, 2> Label1{};
    QComboBox* Combo1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Command6 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void wire();
    void Form_Load();
    bool adding() const;
    void setEditButtons(bool enabled);
    void hideFloating();
    bool loadCandidates(const QString& departmentCode);
    bool fillStaffGrid();
    void startAdding();
    void addBlankLine();
    void openEditor(int row, int col, bool withButton, bool focus);
    void highlight(int row);
    bool lineOk(int row) const;

    bool loaded_ = false;
    bool noOffice_ = false;  // the user may see no office: assignments of none
    QString officeCode_;     // the chosen office, kept when it was chosen
    int highlighted_ = -1;
    int line_ = -1;
    int editCol_ = -1;
};

}  // namespace settings
