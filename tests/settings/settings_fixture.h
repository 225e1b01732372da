#pragma once
// What the window tests of the area settings share: a database holding the
// demo company's staff, departments and offices plus the test's own rows, a
// login, a fixed clock, the main window the settings windows open in, and
// helpers that act on controls by name and read rows back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/window_registry.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace settingstest {

// The demo company's departments, staff and offices, without its areas.
inline QString companySql() {
    QString sql;
    for (const char* name : {"010_staff.sql", "030_offices.sql", "075_department_links.sql"}) {
        QFile f(testsupport::sourceDir() + QStringLiteral("/data/demo/") + QString::fromUtf8(name));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "missing demo file " << name;
        sql += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    return sql;
}

// Every row of `sql` as its columns joined by "|", Null as "<null>".
inline QStringList rowsOf(const QString& sql, const QVariantList& args = {}) {
    QStringList out;
    db::Result<db::Rows> rows = db::select(sql, args);
    if (!rows) {
        ADD_FAILURE() << rows.error().description.toStdString();
        return out;
    }
    while (rows->next()) {
        QStringList cols;
        for (int i = 0; i < rows->columnCount(); ++i)
            cols << (rows->isNull(i) ? QStringLiteral("<null>") : rows->text(i));
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

inline QStringList listTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QStringList comboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The grid's data rows, each as its cells joined by "|".
inline QStringList gridRows(const platform::FlexGrid* grid, int lastCol = -1) {
    QStringList out;
    const int cols = lastCol < 0 ? grid->cols() : lastCol + 1;
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << grid->textMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The candidates a user can see (rows not hidden), by their first column.
inline QStringList visibleCandidates(const platform::FlexGrid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r)
        if (grid->rowHeight(r) > 0)
            out << grid->textMatrix(r, 0);
    return out;
}

// A mouse click in the middle of a cell, as the user gives it.
inline void clickCell(platform::FlexGrid* grid, int row, int col) {
    QApplication::processEvents();
    const QRect r = grid->cellRect(row, col);
    ASSERT_FALSE(r.isEmpty()) << "cell " << row << "," << col << " not on screen";
    QWidget* target = grid->childAt(r.center());
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, r.center()));
}

// Text typed into a box as a user with an input method does: Latin letters
// key by key, the rest committed by the input method.
inline void typeText(QWidget* box, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClicks(box, QString(ch));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(box, &commit);
        }
    }
}

class SettingsWindowTest : public ::testing::Test {
protected:
    explicit SettingsWindowTest(const QString& fixture) : database(companySql() + fixture) {}

    void SetUp() override {
        // 李明华, engineering manager.
        login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
        main = new app::MDIForm1();
        main->resize(1400, 900);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }

    void TearDown() override {
        delete main;
        QApplication::processEvents();
    }

    static void login(const QStringList& values) {
        app::Login().clear();
        app::Login().setValues(values);
    }

    template <class W>
    W* open() {
        W* w = app::showDefault<W>();
        QApplication::processEvents();
        return w;
    }

    template <class T>
    static T* child(QWidget* w, const char* name) {
        T* found = w->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }
    static platform::FlexGrid* grid(QWidget* w, const char* name) { return child<platform::FlexGrid>(w, name); }

    testsupport::ScriptedMessages messages;
    testsupport::FixedClock clock{QStringLiteral("2026-03-18 10:20:30")};
    testsupport::TestDatabase database;
    app::MDIForm1* main = nullptr;
};

}  // namespace settingstest
