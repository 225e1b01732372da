#pragma once
// The equipment ledger's tests: two departments (D1 the user's own, D2
// another), a category tree of three levels with a category whose parent is
// missing, D1's pieces A > B > C, a piece scrapped (X) and one only marked
// "报废" (Y), a piece of an unknown category (Z) and one (K) that belongs to
// D2's piece H.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "equipment/ledger/ledger_window.h"
#include "equipment/ledger/record_dialog.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace equipment_test {

inline const QString kLedgerFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 显示协调位置) VALUES ('D1', '工程部', 2),"
    " ('D2', '管理处', 1), ('D3', '财务部', NULL);"
    "INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D3', 'D1', '2020-01-01 00:00:00');"
    "INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('设备台账', 'D1', 'P2'), ('报修接待', 'D1', 'P1');"
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别, 说明) VALUES ('01', '机电', NULL, 0, '机电设备'),"
    " ('0101', '电梯', '01', 1, NULL), ('010101', '客梯', '0101', 2, NULL), ('02', '消防', NULL, 0, NULL),"
    " ('99', '孤儿', '98', 1, NULL);"
    "INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期, 设备状态, 所属业委会) VALUES"
    " ('C', '制动器', '0101', 'B', 'D1', NULL, '正常', NULL),"
    " ('A', '主机', '0101', NULL, 'D1', NULL, '正常', '甲业委会'),"
    " ('B', '电机', '0101', 'A', 'D1', NULL, '正常', NULL),"
    " ('X', '旧泵', '02', NULL, 'D1', '2025-05-01 00:00:00', '正常', NULL),"
    " ('Y', '新泵', '02', NULL, 'D1', NULL, '报废', NULL),"
    " ('Z', '孤儿设备', '77', NULL, 'D1', NULL, NULL, NULL),"
    " ('K', '摄像机', '02', 'H', 'D1', NULL, NULL, NULL),"
    " ('H', '主机房', '02', NULL, 'D2', NULL, NULL, NULL);");

// Replaces the text of a box as the user does: select all, delete, type.
inline void retype(QWidget* window, const char* name, const QString& value) {
    QWidget* box = testsupport::child<QWidget>(window, name);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    testsupport::typeText(box, value);
}

// Selects `length` characters from `start` of a line edit with the mouse:
// a click before the first, a shift-click after the last (each a press and a
// release, as the user gives them).
inline void selectWithMouse(QWidget* window, const char* name, int start, int length) {
    auto* box = testsupport::child<QLineEdit>(window, name);
    auto at = [box](int position) {
        const int y = box->height() / 2;
        for (int x = 0; x < box->width(); ++x)
            if (box->cursorPositionAt(QPoint(x, y)) == position)
                return QPoint(x, y);
        ADD_FAILURE() << "no place for position " << position;
        return QPoint(0, y);
    };
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at(start));
    QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, at(start + length));
}

// The text a box, a long-text box or a combo box shows.
inline QString boxOf(QWidget* window, const char* name) {
    QWidget* box = testsupport::child<QWidget>(window, name);
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        return multi->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    return static_cast<QLineEdit*>(box)->text();
}

inline const QStringList kLogin = {"1001", "张伟", "D1", "工程部", "P1", "工程员"};

class LedgerTest : public testsupport::WindowTest {
protected:
    explicit LedgerTest(const QString& fixture = kLedgerFixture) : WindowTest(fixture) {}
    void SetUp() override {
        login(kLogin);
        WindowTest::SetUp();
    }

    equipment::frm设备台账* openLedger() {
        w = open<equipment::frm设备台账>();
        return w;
    }
    platform::KeyedTree* tree() const { return child<platform::KeyedTree>(w, "TreeView1"); }
    platform::KeyedTree* departments() const { return child<platform::KeyedTree>(w, "TreeView2"); }
    void clickPiece(const QString& key) { testsupport::clickNode(w, "TreeView1", key); }
    void clickDepartment(const QString& code) { testsupport::clickNode(w, "TreeView2", QLatin1Char('$') + code); }
    QString text(const char* box) const { return child<QLineEdit>(w, box)->text(); }
    // 新增, 查看, 删除, Command4's caption (with "-" when disabled), 设备二维码.
    QString buttons() const {
        auto state = [this](const char* name) {
            QPushButton* b = button(w, name);
            return b->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
        };
        return state("Command1") + '|' + state("Command2") + '|' + state("Command3") + '|' +
               button(w, "Command4")->text() + (button(w, "Command4")->isEnabled() ? "" : "-") + '|' +
               state("Command8");
    }

    // Presses `button` of the ledger, runs `act` on the record dialog it
    // opens and leaves the dialog with 退出 if `act` left it open.
    void withDialog(const char* ledgerButton, const std::function<void(equipment::frm设备信息*)>& act) {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<equipment::frm设备信息*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(dialog);
            acted = true;
            if (QApplication::activeModalWidget() == dialog) {
                // Work left on the dialog is asked about on 退出 and let go.
                if (const QString work = dialog->UnsavedWork(); !work.isEmpty())
                    messages.expect(app::UnsavedQuestion(work), platform::MsgAnswer::No);
                testsupport::click(dialog, "Command2");
            }
        });
        testsupport::click(w, ledgerButton);
        EXPECT_TRUE(acted) << ledgerButton;
    }

    // Opens the record dialog on the piece `piece`, presses `opener` there
    // and runs `act` once the panel `panel` shows.
    void withPanel(const QString& piece, const char* opener, const char* panel,
                   const std::function<void(equipment::frm设备信息*)>& act) {
        openLedger();
        clickPiece(QStringLiteral("S") + piece);
        withDialog("Command2", [&](equipment::frm设备信息* d) {
            testsupport::click(d, opener);
            ASSERT_TRUE(child<QWidget>(d, panel)->isVisible());
            act(d);
        });
    }

    equipment::frm设备台账* w = nullptr;
};

}  // namespace equipment_test
