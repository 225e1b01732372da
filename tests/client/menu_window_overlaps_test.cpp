// Nothing of a menu window lies over a button or another control's text: in a
// main window of 900×600, of 1024×700 and at full size, as each window opens,
// and with the panels that its buttons lay over it; the panels opened in a
// large main window stay inside their windows when it is made small.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <tuple>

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
    // In 事务处理's window `w`, the first office the list offers that has projects.
    static void chooseOfficeWithProjects(QWidget* w) {
        auto* projects = testsupport::child<platform::FlexGrid>(w, "MSFlexGrid1");
        auto* offices = testsupport::child<QListWidget>(w, "List1");
        for (int i = 0; projects->rows() <= 1 && i < offices->count() + 1; ++i) {
            testsupport::click(w, "Command6");
            if (i >= offices->count())
                break;
            testsupport::clickItem(w, "List1", offices->item(i)->text());
        }
        ASSERT_GT(projects->rows(), 1);
    }
    // Opens the first project of the list from its 事务处理 cell.
    static void openFirstProject(QWidget* w) { testsupport::click(w, "MSFlexGrid1", 1, 10); }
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
                std::function<void()> onFirstRow;
                if (auto* grid = dynamic_cast<platform::FlexGrid*>(view.data())) {
                    if (grid->rows() <= grid->fixedRows() || grid->cols() <= grid->fixedCols())
                        break;
                    onFirstRow = [grid, twice] {
                        if (twice)
                            testsupport::doubleClickCell(grid, grid->fixedRows(), grid->fixedCols());
                        else
                            testsupport::clickCell(grid, grid->fixedRows(), grid->fixedCols());
                    };
                } else if (auto* list = dynamic_cast<platform::ListView*>(view.data())) {
                    if (list->rowCount() == 0)
                        break;
                    onFirstRow = [list, twice] {
                        const QPoint at = list->rowRect(0).center();
                        if (twice)
                            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                        else
                            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                    };
                }
                act(window, what, [&] {
                    onFirstRow();
                    QApplication::processEvents();
                    testsupport::settle();
                });
                if (guard)
                    walkOnce(guard, what);
            }
    }
    // Does `action` in `window`; what it shows there must lie inside what
    // holds it, in a main window made small too where one is set (shrunkTo).
    void act(QWidget* window, const QString& what, const std::function<void()>& action) {
        note(what, testsupport::PanelsPastTheirEdge(window, action, shrunkTo));
    }
    void note(const QString& what, const QStringList& faults) {
        for (const QString& fault : faults)
            if (!walkFaults.contains(fault)) {
                walkFaults << fault;
                walkFaultsAt << what + QStringLiteral(": ") + fault;
            }
    }
    void walkOnce(QWidget* window, const QString& what) {
        const testsupport::PanelWalk walked = testsupport::WalkPanels(window, 4, shrunkTo);
        panelsWalked += walked.panels;
        note(what, walked.faults);
    }
    // Where set, the main window is made this small after each opening (WalkPanels).
    QSize shrunkTo;
    int panelsWalked = 0;
    QStringList walkFaults;
    QStringList walkFaultsAt;
    // Expects the panel `panel` of `window` in sight and nothing of the
    // window over anything, once the window and the area have laid
    // themselves out again, as they have before a user looks.
    static void expectClear(QWidget* window, const char* panel) {
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();
        testsupport::settle();
        auto* shown = testsupport::child<QWidget>(window, panel);
        ASSERT_TRUE(shown && shown->isVisible()) << panel;
        EXPECT_EQ(testsupport::OverlappingControls(window), QString()) << panel;
    }
};

const QSize kSizes[] = {{900, 600}, {1024, 700}, {1600, 1000}};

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

// The panels that buttons lay over their window, in main windows of
// 900×600, 1024×700 and at full size: each fits the window and lies over
// none of the controls it leaves in sight, and each button can be reached
// (below 1024×700 with the area's scroll bars).
TEST_F(MenuWindowOverlaps, PanelsFitTheirWindowAndLieOverNoneOfItsControls) {
    const std::shared_ptr<void> dialogs = testsupport::AnswerDialogsAsLeaving();
    const QList<QStringList>& logins = testsupport::DemoLoginValues();
    QTemporaryDir folder;
    const QString notice = folder.filePath(QStringLiteral("notice.docx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ESTATE_SOURCE_DIR "/data/开工通知单.docx"), notice));
    QFile::setPermissions(notice, QFile::ReadOwner | QFile::WriteOwner);
    for (const QSize& size : kSizes) {
        SCOPED_TRACE(QStringLiteral("main window %1×%2").arg(size.width()).arg(size.height()).toStdString());
        const bool areaScrolls = size.width() < 1024;
        if (QMdiSubWindow* sub = openItem(logins[1], size, QStringLiteral("事务处理"))) {
            // A project's start-work notice, issued: its receipt shows below.
            QWidget* w = sub->widget();
            ASSERT_NO_FATAL_FAILURE(chooseOfficeWithProjects(w));
            openFirstProject(w);
            testsupport::click(w, "Label1(4)");
            testsupport::retype(w, "Text2(0)", QStringLiteral("中建三局"));
            testsupport::click(w, "Label1(104)");
            testsupport::click(w, "Label1(10)");
            testsupport::retype(w, "Text12(8)", notice);
            testsupport::click(w, "Command10(1)");
            ASSERT_TRUE(testsupport::shownText(w, "Label2(7)").startsWith(QStringLiteral("签发日期：2")));
            expectClear(w, "Picture5(5)");
            EXPECT_EQ(testsupport::UnreachableButtons(sub, areaScrolls), QString());
        }
        {
            // The drafts window's routing panel, its links in one row with 返回.
            QMdiSubWindow* sub = openDraft(logins[1], size);
            ASSERT_NE(sub, nullptr);
            testsupport::click(sub->widget(), "Label1(37)");
            expectClear(sub->widget(), "Picture3");
            EXPECT_EQ(testsupport::UnreachableButtons(sub, areaScrolls), QString());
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
            EXPECT_EQ(testsupport::UnreachableButtons(sub, areaScrolls), QString());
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
            EXPECT_EQ(testsupport::UnreachableButtons(sub, areaScrolls), QString());
        }
    }
}

// The panels, lists and trees that buttons open, in a window or inside
// another panel, in a small main window: every button's centre takes its
// click, no text is cut by what holds it, a dropped list shows its longest
// item and several rows. Opened in a large main window, each stays inside
// what holds it when the main window is made small. Each menu window is
// walked as the first login that has it opens it; the windows are dealt out
// to a few test cases, which run side by side.
constexpr int kWalkShares = 4;

// The main window's size while the panels are walked, and the size it is
// made after each opening (none: it keeps its size).
struct WalkSize {
    const char* name;
    QSize main;
    QSize shrunkTo;
};
const WalkSize kWalkSizes[] = {
    {"In1024x700", {1024, 700}, {}},
    {"In900x600", {900, 600}, {}},
    {"In1600x1000MadeSmaller", {1600, 1000}, {900, 600}},
};

class PanelsButtonsOpen : public MenuWindowOverlaps,
                          public ::testing::WithParamInterface<std::tuple<WalkSize, int>> {};

TEST_P(PanelsButtonsOpen, FitTheMainWindowAndLieOverNothing) {
    const auto& [size, share] = GetParam();
    const std::shared_ptr<void> dialogs = testsupport::AnswerDialogsAsLeaving();
    shrunkTo = size.shrunkTo;
    QStringList dealt;
    int windows = 0;
    for (const QStringList& login : testsupport::DemoLoginValues()) {
        logIn(login);
        main->resize(size.main);
        QApplication::processEvents();
        for (QAction* item : testsupport::WindowItems(*main)) {
            const QString name = item->objectName();
            if (testsupport::kNotBuiltItems.contains(name) || dealt.contains(name))
                continue;
            dealt << name;
            if ((dealt.size() - 1) % kWalkShares != share)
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

INSTANTIATE_TEST_SUITE_P(Shares, PanelsButtonsOpen,
                         ::testing::Combine(::testing::ValuesIn(kWalkSizes), ::testing::Range(0, kWalkShares)),
                         [](const ::testing::TestParamInfo<std::tuple<WalkSize, int>>& param) {
                             return std::get<0>(param.param).name + std::to_string(std::get<1>(param.param));
                         });

// The same for the panels of a window that open only on a record: a draft's
// routing panel and what opens inside it, an opened order's panels, an
// opened project's tabs and what opens on them.
class RecordPanels : public MenuWindowOverlaps, public ::testing::WithParamInterface<WalkSize> {};

TEST_P(RecordPanels, FitTheMainWindowAndLieOverNothing) {
    const WalkSize& size = GetParam();
    const std::shared_ptr<void> dialogs = testsupport::AnswerDialogsAsLeaving();
    shrunkTo = size.shrunkTo;
    const QList<QStringList>& logins = testsupport::DemoLoginValues();
    QMdiSubWindow* sub = openDraft(logins[1], size.main);
    ASSERT_NE(sub, nullptr);
    walkOnce(sub->widget(), QStringLiteral("a new draft"));
    sub = openItem(logins[5], size.main, QStringLiteral("维修任务单销单"));
    ASSERT_NE(sub, nullptr);
    QWidget* closing = sub->widget();
    act(closing, QStringLiteral("an order opened for closing"),
        [closing] { testsupport::doubleClick(closing, "MSFlexGrid1", 1, 1); });
    walkOnce(closing, QStringLiteral("an order opened for closing"));
    sub = openItem(logins[1], size.main, QStringLiteral("事务处理"));
    ASSERT_NE(sub, nullptr);
    QWidget* transactions = sub->widget();
    ASSERT_NO_FATAL_FAILURE(chooseOfficeWithProjects(transactions));
    act(transactions, QStringLiteral("a project opened for its transactions"),
        [transactions] { openFirstProject(transactions); });
    ASSERT_TRUE(testsupport::child<QWidget>(transactions, "Picture3")->isVisible());
    walkOnce(transactions, QStringLiteral("a project opened for its transactions"));
    EXPECT_EQ(walkFaultsAt.join(QLatin1Char('\n')), QString());
    EXPECT_GT(panelsWalked, 10);
}

INSTANTIATE_TEST_SUITE_P(MainWindows, RecordPanels, ::testing::ValuesIn(kWalkSizes),
                         [](const ::testing::TestParamInfo<WalkSize>& param) { return param.param.name; });

}  // namespace
