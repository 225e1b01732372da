#include "support/window_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "app/globals.h"
#include "db/query.h"
#include "db/schema.h"

namespace testsupport {

void click(QWidget* window, const char* button) {
    auto* b = child<QAbstractButton>(window, button);
    if (!b)
        return;
    if (!b->isVisible()) {
        ADD_FAILURE() << button << " is hidden: no user can click it";
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

void clickCell(platform::FlexGrid* grid, int row, int col) {
    QApplication::processEvents();
    const QRect r = grid->cellRect(row, col);
    ASSERT_FALSE(r.isEmpty()) << "cell " << row << "," << col << " not on screen";
    QWidget* target = grid->childAt(r.center());
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, r.center()));
}

void typeText(QWidget* box, const QString& text) {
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

void type(QWidget* window, const char* box, const QString& text) {
    if (QWidget* w = child<QWidget>(window, box))
        typeText(w, text);
}

QStringList rowsOf(const QString& sql, const QVariantList& args) {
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

QStringList listTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList comboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList gridRows(const platform::FlexGrid* grid, int lastCol) {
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

QStringList visibleCandidates(const platform::FlexGrid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r)
        if (grid->rowHeight(r) > 0)
            out << grid->textMatrix(r, 0);
    return out;
}

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

WindowTest::WindowTest(const QString& fixture, bool withDemo) : database(fixture, withDemo) {}

int WindowTest::windowsAfterTwoMenuClicks(const QString& item, const QString& windowName) {
    QAction* action = main->menuItem(item);
    if (!action) {
        ADD_FAILURE() << "no menu item " << item.toStdString();
        return 0;
    }
    action->setEnabled(true);
    action->trigger();
    action->trigger();
    QApplication::processEvents();
    int found = 0;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        found += sub->widget()->objectName() == windowName;
    return found;
}

void WindowTest::expectNoLockWhileABoxIsUp() {
    messages.whileShown([this](const platform::MsgRecord& box) {
        // A second connection without a busy time-out: a held lock fails it at once.
        const db::Status written = db::runSqliteScriptTexts(
            database.path(), {QStringLiteral("CREATE TABLE 另一用户 (x); DROP TABLE 另一用户;")});
        EXPECT_TRUE(written.ok()) << "database locked while the box is up: " << box.text.toStdString() << " ("
                                  << (written ? std::string() : written.error().description.toStdString()) << ")";
    });
}

void WindowTest::SetUp() {
    main = new app::MDIForm1();
    main->resize(1400, 900);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
}

void WindowTest::TearDown() {
    delete main;
    main = nullptr;
    QApplication::processEvents();
    settle();
    app::AppGlobals() = app::Globals();
    app::Login().clear();
}

void WindowTest::login(const QStringList& values) {
    app::Login().clear();
    app::Login().setValues(values);
}

}  // namespace testsupport
