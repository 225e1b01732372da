#pragma once
// The code-table settings windows: a list of every row of a small table at
// the left, the fields of the selected row in up to three boxes at the right,
// and 新增 / 保存 / 删除 / 退出 below them.
//
// CodeTableWindow lays the controls out. CodeTableSettingsForm adds what the
// areas, repair categories, repair locations and common repair texts share:
// a generated three-digit code (or none), the add toggle whose caption is the
// window's mode, saving that reloads the list, deleting after a question.
#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "app/child_window.h"
#include "app/login_status_bar.h"
#include "app/unsaved_edits.h"
#include "db/result.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace platform {
class MonthDropDown;
}

namespace settings {

// What the third box holds.
enum class ThirdBox { None, Description, EndDate };

struct CodeTableLook {
    QString objectName;
    QString caption;
    QString title;       // Label1(4), at the top right
    QString listLabel;   // Label1(0), above the list
    QString codeLabel;   // Label1(1), beside Text1
    QString nameLabel;   // Label1(2), beside Text2; empty: no Text2
    QString thirdLabel;  // Label1(3), beside Text3
    ThirdBox third = ThirdBox::None;
    bool textInFirstBox = false;  // Text1 is a box of several lines (the row's text itself)
    app::LoginStatusBar::Panels panels = app::LoginStatusBar::Panels::LoginAndClock;
};

class CodeTableWindow : public app::ChildWindow {
public:
    // The text of a box of one line or of several.
    static QString textOf(const QWidget* box);
    static void setTextOf(QWidget* box, const QString& text);

    std::array<QLabel*, 5> Label1{};
    QListWidget* List1 = nullptr;
    QWidget* Text1 = nullptr;
    QWidget* Text2 = nullptr;                       // null without a name box
    QWidget* Text3 = nullptr;                       // null without a third box
    QToolButton* Command5 = nullptr;                // the end-date calendar's button
    platform::MonthDropDown* MonthView1 = nullptr;  // the end-date calendar, hidden
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    CodeTableWindow(const CodeTableLook& look, const QString& addCaption, QWidget* parent);
    // The entry's row ID; -1 when no entry is selected.
    qint64 selectedId() const;
};

// Tables whose rows still name a code after its own row is gone.
struct CodeUser {
    QString table;
    QString column;
};

// The code of a serial: at least three digits ("007", "1000").
QString FormatSerialCode(qint64 serial);

struct SerialCode {
    qint64 serial = 0;
    QString code;
};
// The next serial of `table` (the largest 流水号 plus one, 1 for none) and its
// code, raised while a row of the table or of `users` holds the code; never
// at or below `above` (a serial found taken).
db::Result<SerialCode> NextSerialCode(const QString& table, const QString& codeColumn, const QList<CodeUser>& users,
                                      qint64 above = 0);

struct CodeTableDesign {
    CodeTableLook look;
    QString table;
    QString codeColumn;  // empty: rows have no code and Text1 holds the name column
    QString nameColumn;
    QString thirdColumn;
    QList<CodeUser> codeUsers;
    QString nameMissing;    // a blank name
    QString duplicateName;  // empty: names may repeat
    QString goneMessage;    // an edited row no longer exists
    QString deleteHead;     // the delete question: head, the name, tail
    QString deleteTail;
    bool reshowAfterCancel = false;  // leaving add mode shows the selected entry again
    QString workName;                // what the unsaved-work question names ("区域")
};

class CodeTableSettingsForm : public CodeTableWindow {
public:
    // Empties the boxes.
    void iniText();
    // Fills the list with every row; no entry is selected afterwards.
    void LoadCodeList();

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void MonthView1_DateClick(const QDate& date);

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

protected:
    CodeTableSettingsForm(const CodeTableDesign& design, QWidget* parent);
    void Form_Load() override;

private:
    void wire();
    void enterAddMode();
    QWidget* nameBox() const;
    bool hasCode() const { return !design_.codeColumn.isEmpty(); }
    bool saveRow(const QString& name);
    // 保存 with no entry selected and typing in the boxes.
    QString noEntryMessage() const;
    // An entry clicked or made current in the list, `before` the one current
    // until then: through the gate first.
    void entryPicked(QListWidgetItem* before);

    CodeTableDesign design_;
    // The row the boxes show (its ID), kept when they were filled.
    qint64 shownId_ = -1;
    app::AddMode addMode_;
    app::UnsavedEdits edits_;
};

}  // namespace settings
