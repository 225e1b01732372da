// Nothing of a menu window lies over a button or another control's text: in a
// main window of 1024×700 and at full size, as each window opens, and with
// the panels that its buttons lay over it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QMdiSubWindow>
#include <QSet>
#include <QTest>

#include "app/document_draft_link.h"
#include "client/demo_main_window.h"
#include "platform/flex_grid.h"
#include "platform/list_view.h"
#include "support/menu_windows.h"

namespace {

class MenuWindowOverlaps : public testsupport::MenuWindowTest {
protected:
    // Opens the menu window `name` as `login` in a main window of `size`.
    QMdiSubWindow* openItem(const QStringList& login, const QSize& size, const QString& name) {
        logIn(login);
        main->resize(size);
        QApplication::processEvents();
        for (QAction* item : testsupport::WindowItems(*main))
            if (item->objectName() == name)
                return choose(item);
        return nullptr;
    }
    // A new draft in the drafts window as `login` in a main window of `size`.
    QMdiSubWindow* openDraft(const QStringList& login, const QSize& size) {
        logIn(login);
        main->resize(size);
        QApplication::processEvents();
        app::DocumentDraftLink::open(QStringLiteral("异常处理"), [](const app::DraftHandBack&) {});
        testsupport::settle();
        return area()->activeSubWindow();
    }
    // Walks the panels the buttons of `window` open, as it stands and again
    // after a click and a double click on the first row of each of its
    // grids and lists (the record most panels need); gathers each fault once.
    void walk(QWidget* window, const QString& name) {
        const QPointer<QWidget> guard = window;
        walkOnce(window, name);
        QList<QPointer<QAbstractItemView>> views;
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
            if (dynamic_cast<platform::FlexGrid*>(view) || dynamic_cast<platform::ListView*>(view))
                views << view;
        for (const QPointer<QAbstractItemView>& view : views)
            for (const bool twice : {false, true}) {
                if (!guard || !view || !view->isVisible())
                    break;
                const QString what = name + (twice ? QStringLiteral(", a double click on the first row of ")
                                                   : QStringLiteral(", a click on the first row of ")) +
                                     view->objectName();
                if (auto* grid = dynamic_cast<platform::FlexGrid*>(view.data())) {
                    if (grid->rows() <= grid->fixedRows() || grid->cols() <= grid->fixedCols())
                        break;
                    if (twice)
                        testsupport::doubleClickCell(grid, grid->fixedRows(), grid->fixedCols());
                    else
                        testsupport::clickCell(grid, grid->fixedRows(), grid->fixedCols());
                } else if (auto* list = dynamic_cast<platform::ListView*>(view.data())) {
                    if (list->rowCount() == 0)
                        break;
                    const QPoint at = list->rowRect(0).center();
                    if (twice)
                        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                    else
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                }
                QApplication::processEvents();
                testsupport::settle();
                if (guard)
                    walkOnce(guard, what);
            }
    }
    void walkOnce(QWidget* window, const QString& what) {
        const testsupport::PanelWalk walked = testsupport::WalkPanels(window);
        panelsWalked += walked.panels;
        for (const QString& fault : walked.faults)
            if (!walkFaults.contains(fault)) {
                walkFaults << fault;
                walkFaultsAt << what + QStringLiteral(": ") + fault;
            }
    }
    int panelsWalked = 0;
    QStringList walkFaults;
    QStringList walkFaultsAt;
    // Expects the panel `panel` of `window` in sight and nothing of the window over anything.
    static void expectClear(QWidget* window, const char* panel) {
        testsupport::settle();
        auto* shown = testsupport::child<QWidget>(window, panel);
        ASSERT_TRUE(shown && shown->isVisible()) << panel;
        EXPECT_EQ(testsupport::OverlappingControls(window), QString()) << panel;
    }
};

const QSize kSizes[] = {{1024, 700}, {1600, 1000}};

TEST_F(MenuWindowOverlaps, NothingLiesOverAButtonOrAnotherControlsText) {
    for (const QSize& size : kSizes) {
        SCOPED_TRACE(QStringLiteral("main window %1×%2").arg(size.width()).arg(size.height()).toStdString());
        QSet<QString> opened;
        for (const QStringList& login : testsupport::DemoLoginValues()) {
            logIn(login);
            main->resize(size);
            QApplication::processEvents();
            for (QAction* item : testsupport::WindowItems(*main)) {
                if (testsupport::kNotBuiltItems.contains(item->objectName()) || opened.contains(item->objectName()))
                    continue;
                closeAll();
                QMdiSubWindow* sub = choose(item);
                if (!sub)
                    continue;
                opened << item->objectName();
                EXPECT_EQ(testsupport::OverlappingControls(sub->widget()), QString())
                    << testsupport::LoginName(login).toStdString() << ": " << item->objectName().toStdString();
            }
        }
        EXPECT_GT(opened.size(), 40);
    }
}

// The panels that buttons lay over their window, in a main window of
// 1024×700 and at full size: each fits the window and lies over none of the
// controls it leaves in sight.
TEST_F(MenuWindowOverlaps, PanelsFitTheirWindowAndLieOverNoneOfItsControls) {
    const QList<QStringList>& logins = testsupport::DemoLoginValues();
    for (const QSize& size : kSizes) {
        SCOPED_TRACE(QStringLiteral("main window %1×%2").arg(size.width()).arg(size.height()).toStdString());
        {
            // The drafts window's routing panel, its links in one row with 返回.
            QMdiSubWindow* sub = openDraft(logins[1], size);
            ASSERT_NE(sub, nullptr);
            testsupport::click(sub->widget(), "Label1(37)");
            expectClear(sub->widget(), "Picture3");
        }
        if (QMdiSubWindow* sub = openItem(logins[4], size, QStringLiteral("维修任务单销单"))) {
            // The material and labour panels of an opened order.
            QWidget* w = sub->widget();
            testsupport::doubleClick(w, "MSFlexGrid1", 1, 1);
            testsupport::click(w, "Command13");
            expectClear(w, "Picture5");
            testsupport::click(w, "Command12");
            testsupport::click(w, "Command14");
            expectClear(w, "Picture3");
        }
        if (QMdiSubWindow* sub = openItem(logins[5], size, QStringLiteral("保养单管理"))) {
            // The order sheet in the window framed and lower than the sheet.
            sub->showNormal();
            sub->resize(sub->width(), 420);
            QWidget* w = sub->widget();
            auto* departments = testsupport::child<QComboBox>(w, "Combo1");
            auto* orders = testsupport::child<platform::ListView>(w, "ListView1");
            for (int i = 0; i < departments->count() && orders->rowCount() == 0; ++i)
                testsupport::choose(w, "Combo1", departments->itemText(i));
            ASSERT_GT(orders->rowCount(), 0);
            QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->rowRect(0).center());
            testsupport::click(w, "Command9");
            expectClear(w, "Picture3");
        }
    }
}

// The panels, lists and trees that buttons open, in a window or inside
// another panel, in a main window of 1024×700: every button's centre takes
// its click, no text is cut by what holds it, a dropped list shows its
// longest item and several rows. Each menu window is walked as the first
// login that has it opens it; the windows are dealt out to a few test
// cases, which run side by side.
constexpr int kWalkShares = 4;
const QSize kSmallMain{1024, 700};

class PanelsButtonsOpen : public MenuWindowOverlaps, public ::testing::WithParamInterface<int> {};

TEST_P(PanelsButtonsOpen, FitTheSmallMainWindowAndLieOverNothing) {
    const std::shared_ptr<void> dialogs = testsupport::AnswerDialogsAsLeaving();
    QStringList dealt;
    int windows = 0;
    for (const QStringList& login : testsupport::DemoLoginValues()) {
        logIn(login);
        main->resize(kSmallMain);
        QApplication::processEvents();
        for (QAction* item : testsupport::WindowItems(*main)) {
            const QString name = item->objectName();
            if (testsupport::kNotBuiltItems.contains(name) || dealt.contains(name))
                continue;
            dealt << name;
            if ((dealt.size() - 1) % kWalkShares != GetParam())
                continue;
            closeAll();
            if (QMdiSubWindow* sub = choose(item)) {
                ++windows;
                walk(sub->widget(), testsupport::LoginName(login) + QStringLiteral(": ") + name);
            }
        }
    }
    EXPECT_EQ(walkFaultsAt.join(QLatin1Char('\n')), QString());
    EXPECT_GT(windows, 8);
    EXPECT_GT(panelsWalked, 0);
}

INSTANTIATE_TEST_SUITE_P(Shares, PanelsButtonsOpen, ::testing::Range(0, kWalkShares));

// The same for the panels of a window that open only on a record: a draft's
// routing panel and what opens inside it, an opened order's panels.
TEST_F(MenuWindowOverlaps, PanelsOfAnOpenedRecordFitTheSmallMainWindow) {
    const std::shared_ptr<void> dialogs = testsupport::AnswerDialogsAsLeaving();
    const QList<QStringList>& logins = testsupport::DemoLoginValues();
    QMdiSubWindow* sub = openDraft(logins[1], kSmallMain);
    ASSERT_NE(sub, nullptr);
    walkOnce(sub->widget(), QStringLiteral("a new draft"));
    sub = openItem(logins[5], kSmallMain, QStringLiteral("维修任务单销单"));
    ASSERT_NE(sub, nullptr);
    testsupport::doubleClick(sub->widget(), "MSFlexGrid1", 1, 1);
    walkOnce(sub->widget(), QStringLiteral("an order opened for closing"));
    EXPECT_EQ(walkFaultsAt.join(QLatin1Char('\n')), QString());
    EXPECT_GT(panelsWalked, 10);
}

}  // namespace
