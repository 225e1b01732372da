#pragma once
// 维修项目工时设置: the repair items of each repair-item category with their
// standard hours, the day from which they apply, an optional end date and a
// note. An item ends by being given an end date; 删除 removes it outright.
// The closing window takes the hours of the items in force.
#include <QIcon>
#include <array>

#include "app/child_window.h"
#include "app/unsaved_edits.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class MonthDropDown;
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace settings {

class frm维修项目工时设置 : public app::ChildWindow {
public:
    explicit frm维修项目工时设置(QWidget* parent = nullptr);

    void TreeView1_NodeClick(const QString& key);
    void Check1_Click();
    void MSFlexGrid1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void MonthView1_DateClick(const QDate& date);

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    std::array<QLabel*, 8> Label1{};
    platform::KeyedTree* TreeView1 = nullptr;
    QIcon ImageList1[2];
    QCheckBox* Check1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;  // 项目编号
    QLineEdit* Text2 = nullptr;  // 项目名称
    QLineEdit* Text4 = nullptr;  // 工时
    QLineEdit* Text3 = nullptr;  // 开始日期
    QToolButton* Command5 = nullptr;
    QLineEdit* Text5 = nullptr;  // 终止日期
    QToolButton* Command6 = nullptr;
    QLineEdit* Text6 = nullptr;  // 备注
    platform::MonthDropDown* MonthView1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    void LoadItemCategoryTree();
    void ClearTextBoxes();
    void showRow(int row);
    void highlight(int row);
    void fillRow(int row, const QString& name, const QString& hours, const QVariant& start, const QVariant& end,
                 const QString& note);
    int rowOfId(qint64 id) const;
    void openCalendar(QLineEdit* box, bool rightAligned);

    // The item the boxes show (its ID), kept when they were filled; -1 for none.
    qint64 shownId_ = -1;
    // The box the calendar serves.
    QLineEdit* calendarBox_ = nullptr;
    // The node whose items the list shows, kept when it was clicked: a new
    // item is filed under it, whatever node is selected since.
    QString categoryKey_;
    app::AddMode addMode_;
    app::UnsavedEdits edits_;
};

}  // namespace settings
