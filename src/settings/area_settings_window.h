#pragma once
// 区域设置: the list of areas, each with a generated three-digit code, its name
// and description. Adding takes the next serial; edits change name and
// description; deleting removes the area row only.
#include <QWidget>
#include <array>

#include "db/result.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace app {
class LoginStatusBar;
}

namespace settings {

// The code of an area: the serial with at least three digits ("007", "1000").
QString FormatAreaCode(qint64 serial);

struct AreaNumber {
    qint64 serial = 0;
    QString code;
};
// The next serial (the largest one plus one, 1 for none) and its code, raised
// while the code is taken by an area or still named by offices, managers or
// repair staff of a deleted area, whom a new area must not inherit.
db::Result<AreaNumber> NextAreaNumber();

class frm区域设置 : public QWidget {
public:
    explicit frm区域设置(QWidget* parent = nullptr);

    // Empties the three boxes.
    void iniText();
    void LoadAreaList();

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    std::array<QLabel*, 5> Label1{};
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void wire();
    void Form_Load();
    bool adding() const;
    void enterAddMode();
    qint64 selectedId() const;

    bool loaded_ = false;
    // The area the boxes show (its ID), kept when they were filled.
    qint64 shownId_ = -1;
};

}  // namespace settings
