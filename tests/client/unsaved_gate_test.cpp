// Every window of the menus, opened by the demo logins on the demo database:
// typed into, any box that is not a search or a filter makes the window hold
// unsaved work, and closing it then asks "…已修改，是否保存？" — 取消 keeps the
// window and the typing, 否 closes it and writes nothing — as does the
// log-off, once, naming the window; 是 stores the typing as the window closes
// or says why not and keeps it. Nothing typed, nothing is asked. A window
// added to the menus later falls into this walk by itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>

#include "app/globals.h"
#include "app/unsaved_work.h"
#include "client/demo_main_window.h"
#include "platform/window_activation.h"
#include "support/menu_windows.h"
#include "support/window_test.h"

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgRecord;

// Every row of every table of the database file, read over a connection of
// the test's own (not the program's, whose statements are checked as T-SQL).
QStringList DatabaseRows(const QString& path) {
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gate-walk"));
        db.setDatabaseName(path);
        if (!db.open())
            return {QStringLiteral("<cannot open>")};
        QStringList tables;
        QSqlQuery names(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), db);
        while (names.next())
            tables << names.value(0).toString();
        for (const QString& table : tables) {
            QSqlQuery q(QStringLiteral("SELECT * FROM \"%1\"").arg(table), db);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
        }
        rows.sort();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gate-walk"));
    return rows;
}

bool Excluded(const QWidget* w, const QList<QPointer<QWidget>>& notWork) {
    for (const QPointer<QWidget>& box : notWork)
        if (box && (box == w || box->isAncestorOf(w)))
            return true;
    return false;
}

// The boxes a user can type into, pick in or tick as the window stands, in
// a fixed order: shown, enabled, not read-only, not a search or a filter.
QList<QWidget*> EditableBoxes(QWidget* window, const QList<QPointer<QWidget>>& notWork) {
    QList<QWidget*> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || Excluded(w, notWork))
            continue;
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // A combo's or a date box's own line is worked through its owner.
            if (!line->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                boxes << w;
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly())
                boxes << w;
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!rich->isReadOnly())
                boxes << w;
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->isEditable() || combo->count() > 1)
                boxes << w;
        } else if (auto* dates = qobject_cast<QDateTimeEdit*>(w)) {
            if (!dates->isReadOnly())
                boxes << w;
        } else if (qobject_cast<QCheckBox*>(w)) {
            boxes << w;
        }
    }
    return boxes;
}

QVariant ValueOf(QWidget* box) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    return box->metaObject()->userProperty().read(box);
}

// Changes what the box holds as a user does; false when it takes no change.
// A line is typed into at its end, or at its start where a save must find a
// change (a digit after the last decimal a number keeps changes nothing).
bool Edit(QWidget* box, bool atStart = false) {
    const QVariant before = ValueOf(box);
    box->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && !combo->isEditable()) {
        const int index = (combo->currentIndex() + 1) % combo->count();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        emit combo->textActivated(combo->itemText(index));
    } else if (auto* tick = qobject_cast<QCheckBox*>(box)) {
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(6, tick->height() / 2));
    } else if (auto* dates = qobject_cast<QDateTimeEdit*>(box)) {
        QTest::keyClick(dates, Qt::Key_Up);
        if (ValueOf(box) == before)
            QTest::keyClick(dates, Qt::Key_Down);
    } else {
        QWidget* keys = box;
        if (auto* editable = qobject_cast<QComboBox*>(box))
            keys = editable->lineEdit();
        if (auto* line = qobject_cast<QLineEdit*>(keys)) {
            if (atStart)
                line->home(false);
            else
                line->end(false);
        }
        QTest::keyClicks(keys, QStringLiteral("1"));
        if (ValueOf(box) == before)
            testsupport::typeText(keys, QStringLiteral("甲"));
    }
    QApplication::processEvents();
    return ValueOf(box) != before;
}

QString BoxName(const QWidget* box) {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(box->metaObject()->className()), box->objectName());
}

class GateWalk : public testsupport::MenuWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        platform::WindowActivation::setResponder([](const QString&) { return true; });
    }
    void TearDown() override {
        platform::WindowActivation::setResponder({});
        MenuWindowTest::TearDown();
    }
    void logInAt(int index) {
        logIn(testsupport::DemoLoginValues()[index]);
        // The log-off hands over to a launcher instead of asking for a login.
        app::AppGlobals().HostCommandLine = QStringLiteral("x");
    }
    // Boxes shown from now on, answered: a question over unsaved work with
    // `answer`, every other box as a user leaving it.
    void answerWork(MsgAnswer answer) {
        questions.clear();
        others.clear();
        platform::MsgBox::setResponder([this, answer](const MsgRecord& box) {
            if (box.buttons == MsgButtons::YesNoCancel && box.text.endsWith(QStringLiteral("已修改，是否保存？"))) {
                questions << box.text;
                return answer;
            }
            others << box.text;
            switch (box.buttons) {
            case MsgButtons::Ok: return MsgAnswer::Ok;
            case MsgButtons::YesNo: return MsgAnswer::No;
            default: return MsgAnswer::Cancel;
            }
        });
    }
    // Closes every window, dropping any work.
    void closeAllDropping() {
        answerWork(MsgAnswer::No);
        closeAll();
    }
    bool isOpen(const QPointer<QMdiSubWindow>& sub) const {
        return sub && area()->subWindowList().contains(sub.data()) && sub->isVisible();
    }
    // Opens each window the login reaches that no earlier login did and that
    // falls to `shard`, and works its boxes.
    void walkWindows(QSet<QString>& walked, int& reached, int shard);

    QStringList questions;
    QStringList others;
};

// The walk is shared among several test programs' runs: each takes every
// kShards-th window, in the order the logins first reach them.
constexpr int kShards = 6;

TEST_P(GateWalk, TypingIntoAnyBoxAsksBeforeItIsClosedAndNothingTypedAsksNothing) {
    const int shard = GetParam();
    QSet<QString> walked;
    int reached = 0;
    for (int login = 0; login < int(testsupport::DemoLoginValues().size()); ++login) {
        logInAt(login);
        walkWindows(walked, reached, shard);
    }
}

void GateWalk::walkWindows(QSet<QString>& walked, int& reached, int shard) {
    const QString path = database.path();
    bool loggedOffOverWork = false;  // once a login
    for (QAction* item : testsupport::WindowItems(*main)) {
        const QString name = item->objectName();
        if (testsupport::kNotBuiltItems.contains(name) || walked.contains(name))
            continue;
        walked << name;
        if (reached++ % kShards != shard)
            continue;
        SCOPED_TRACE(name.toStdString());
        closeAllDropping();
        answerWork(MsgAnswer::Cancel);
        QPointer<QMdiSubWindow> sub = choose(item);
        if (!sub)
            continue;
        app::UnsavedWorkHolder* holder = app::HolderOf(sub);
        ASSERT_NE(holder, nullptr) << "not a business window";
        EXPECT_EQ(holder->UnsavedWork(), QString()) << "work right after opening";
        const int count = int(EditableBoxes(sub->widget(), holder->notWorkBoxes()).size());

        // Nothing typed: closed without a question.
        sub->close();
        QApplication::processEvents();
        EXPECT_EQ(questions, QStringList());
        EXPECT_FALSE(isOpen(sub)) << "still open";

        for (int i = 0; i < count; ++i) {
            closeAllDropping();
            answerWork(MsgAnswer::Cancel);
            sub = choose(item);
            ASSERT_TRUE(sub) << "opens no second time";
            holder = app::HolderOf(sub);
            const QList<QWidget*> boxes = EditableBoxes(sub->widget(), holder->notWorkBoxes());
            if (i >= boxes.size())
                break;
            QPointer<QWidget> box = boxes[i];
            const QString boxName = BoxName(box);
            SCOPED_TRACE(boxName.toStdString());
            const QStringList stored = DatabaseRows(path);
            if (!Edit(box) || !box || !isOpen(sub))
                continue;
            const QVariant typed = ValueOf(box);
            const QString work = holder->UnsavedWork();
            EXPECT_NE(work, QString()) << "typing is no unsaved work";
            if (work.isEmpty())
                continue;

            // 取消: the window and the typing stay.
            sub->close();
            QApplication::processEvents();
            EXPECT_EQ(questions, QStringList{app::UnsavedQuestion(work)});
            ASSERT_TRUE(isOpen(sub)) << "closed over 取消";
            ASSERT_TRUE(box);
            EXPECT_EQ(ValueOf(box), typed) << "the typing is lost";

            // The log-off asks once, naming the window; 取消 keeps it too.
            if (!loggedOffOverWork) {
                loggedOffOverWork = true;
                answerWork(MsgAnswer::Cancel);
                main->menuItem(QStringLiteral("注销"))->trigger();
                QApplication::processEvents();
                EXPECT_EQ(
                    questions,
                    QStringList{QStringLiteral("窗口【%1】已修改，是否保存？").arg(sub->widget()->windowTitle())});
                ASSERT_TRUE(isOpen(sub)) << "logged off over 取消";
            }

            // 否: it closes and nothing is written.
            answerWork(MsgAnswer::No);
            sub->close();
            QApplication::processEvents();
            EXPECT_EQ(questions.size(), 1);
            EXPECT_FALSE(isOpen(sub)) << "still open after 否";
            EXPECT_EQ(DatabaseRows(path), stored) << "written without 是";

            // 是: the window's save takes the typing and the window closes
            // with it stored, or the save says why not and the window stays
            // with the typing.
            closeAllDropping();
            answerWork(MsgAnswer::Cancel);
            sub = choose(item);
            ASSERT_TRUE(sub) << "opens no third time";
            holder = app::HolderOf(sub);
            const QList<QWidget*> again = EditableBoxes(sub->widget(), holder->notWorkBoxes());
            if (i >= again.size() || BoxName(again[i]) != boxName)
                continue;
            box = again[i];
            if (!Edit(box, /*atStart=*/true) || !box || !isOpen(sub) || holder->UnsavedWork().isEmpty())
                continue;
            const QVariant typedAgain = ValueOf(box);
            answerWork(MsgAnswer::Yes);
            sub->close();
            QApplication::processEvents();
            EXPECT_EQ(questions.size(), 1);
            if (isOpen(sub)) {
                EXPECT_FALSE(others.isEmpty()) << "是 kept the window without a word";
                if (box) {
                    EXPECT_EQ(ValueOf(box), typedAgain) << "the typing is lost after a refused 是";
                }
            } else {
                EXPECT_NE(DatabaseRows(path), stored) << "closed over 是 with nothing stored";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, GateWalk, ::testing::Range(0, kShards));

}  // namespace
