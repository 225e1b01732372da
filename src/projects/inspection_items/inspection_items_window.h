#pragma once
// 工程项目施工检查内容设置: the construction inspection items of each project
// category and inspection kind, numbered, with guidance and indicators;
// items are ended and put back in force, never deleted.
//
// inspection_items_window.cpp builds the window and holds its handlers; the
// value rules are in inspection_items_rules.h, the reads and writes in
// inspection_items_store.h.
#include <QHash>
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace db {
struct DbError;
}
namespace platform {
class ActionLabel;
class DraggablePanel;
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace projects {

// Columns of the items grid; 7 holds the item's ID, hidden.
enum InspectionColumn {
    kItemRowNo = 0,
    kItemNumber,
    kItemName,
    kItemGuide,
    kItemParams,
    kItemEdit,
    kItemEnd,
    kItemId,
    kItemColumns
};

class frm工程项目施工检查内容设置 : public app::ChildWindow {
public:
    explicit frm工程项目施工检查内容设置(QWidget* parent = nullptr);
    ~frm工程项目施工检查内容设置() override;

    void 获取类别();
    void 获取检查内容(const QString& kind, const QString& category);
    int 行高计算(int row) const;
    QString 得到字() const;
    void 新增检查内容();
    void 保存检查内容();

    void TreeView1_NodeClick(const QString& key);
    void Option1_Click(int index);
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void Command1_Click();
    void Picture2_Resize();

    // ---- controls
    std::array<QFrame*, 3> Picture1{};  // top, left and bottom bars
    QFrame* Picture2 = nullptr;         // the right panel
    QFrame* Picture3 = nullptr;         // the editing panel
    QFrame* Shape1 = nullptr;
    QLabel* Label1_4 = nullptr;                 // Label1(4), what is being edited
    platform::ActionLabel* Label1_2 = nullptr;  // Label1(2) 退出
    platform::KeyedTree* TreeView1 = nullptr;
    std::array<QToolButton*, 5> Option1{};
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    std::array<QLineEdit*, 2> Text1{};        // Text1(0) number, Text1(1) name
    std::array<QPlainTextEdit*, 2> Text1_{};  // Text1(2) guidance, Text1(3) indicators
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QToolButton* Image1 = nullptr;  // Image1(0), the close image
    app::LoginStatusBar* StatusBar1 = nullptr;

    // The editing panel's entry, typed and not saved.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void wire();
    void buildRightPanel();
    void buildEditingPanel();
    void showError(const db::DbError& error) const;
    // The selected category and kind; nothing when none is.
    std::optional<QString> chosenCategory() const;
    int chosenKind() const;
    void writeEndState(int row, bool ended);
    void hideEditor();
    // The editing panel put away; an entry typed and not saved goes through
    // the gate first. False while the panel stays open with it.
    bool leaveEditor();

    // The number letters (字, "" for Null) of each category node by its key.
    QHash<QString, QString> categoryLetters_;
    // The item being edited, or nothing while a new one is entered.
    std::optional<qint64> editing_;
    // The editing panel's boxes as filled.
    app::UnsavedEdits itemEdits_;
    // The category node and kind whose items the grid lists.
    QString listedKey_;
    int listedKind_ = -1;
    platform::DraggablePanel* drag_ = nullptr;
};

}  // namespace projects
