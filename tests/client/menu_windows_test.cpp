// Every window of the menus, opened by the demo logins on the demo database:
// each opens wholly inside the main window's area, beside the windows opened
// before it and over a maximised one, and the window in view is the one the
// title and the menu bar's buttons name, with the keys going to it; in a
// main window smaller than the screen each button of each can be reached.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

#include "client/demo_main_window.h"
#include "support/menu_windows.h"

namespace {

using testsupport::FrontMismatch;
using testsupport::OutsideArea;

class MenuWindows : public testsupport::MenuWindowTest {
protected:
    // Chooses the item; the window it opened, counted in `opened`, or null.
    QMdiSubWindow* chooseCounted(QAction* item, QSet<QString>& opened) {
        QMdiSubWindow* sub = choose(item);
        if (sub)
            opened << item->objectName();
        return sub;
    }
    // The login and the item, for failure messages.
    static std::string Chosen(const QStringList& login, const QAction* item) {
        return (testsupport::LoginName(login) + QStringLiteral(": ") + item->objectName()).toStdString();
    }
};

// Where a window is opened: alone in the area; beside the windows opened
// before it (nothing maximised); over a maximised one.
enum class Over { Nothing, Others, Maximised };

struct Arrangement {
    const char* name;
    Over over;
};

class EachWindow : public MenuWindows, public ::testing::WithParamInterface<Arrangement> {};

TEST_P(EachWindow, OpensInsideTheAreaInFront) {
    const Over over = GetParam().over;
    QSet<QString> opened;
    QSet<QString> offered;
    for (const QStringList& login : testsupport::DemoLoginValues()) {
        logIn(login);
        const QList<QAction*> items = testsupport::WindowItems(*main);
        QMdiSubWindow* behind = nullptr;
        if (over == Over::Maximised) {
            // The first sizable window the login opens, maximised by its button.
            for (QAction* item : items) {
                QMdiSubWindow* sub = choose(item);
                if (sub && (sub->windowFlags() & Qt::WindowMaximizeButtonHint) &&
                    sub->widget()->minimumSize() != sub->widget()->maximumSize()) {
                    behind = sub;
                    break;
                }
                closeAll();
            }
            if (!behind)
                continue;
            behind->showMaximized();
            QApplication::processEvents();
        }
        for (QAction* item : items) {
            if (testsupport::kNotBuiltItems.contains(item->objectName()))
                continue;
            offered << item->objectName();
            if (opened.contains(item->objectName()))
                continue;
            if (over == Over::Nothing)
                closeAll();
            SCOPED_TRACE(Chosen(login, item));
            QMdiSubWindow* sub = chooseCounted(item, opened);
            if (!sub)
                continue;
            EXPECT_EQ(OutsideArea(sub), QString());
            EXPECT_EQ(FrontMismatch(*main), QString());
            // A window that fills the area leaves it, so that the next ones
            // open beside framed ones only; over a maximised one, each leaves.
            if (over == Over::Maximised || (over == Over::Others && sub->isMaximized())) {
                sub->close();
                QApplication::processEvents();
                testsupport::settle();
            }
            if (behind) {
                ASSERT_TRUE(behind->isMaximized());
                ASSERT_EQ(area()->activeSubWindow(), behind);
            }
        }
    }
    if (over != Over::Maximised) {
        EXPECT_EQ(QSet<QString>(offered).subtract(opened), QSet<QString>());
    } else {
        EXPECT_GT(opened.size(), 40);
    }
}

// In a main window smaller than the screen, a framed window larger than the
// area opens at the area's top left and the area scrolls to the rest of it;
// a window that fills the area lays its controls out in the area it gets,
// down to a main window 1024 pixels wide, and in a smaller one grows past
// the area where its controls need more, the area scrolling to the rest.
struct SmallMain {
    QSize size;
    bool filledFits;  // a window that fills the area lies wholly inside it
};

TEST_F(MenuWindows, EveryButtonOfEveryWindowCanBeReachedInASmallMainWindow) {
    for (const SmallMain& small : {SmallMain{{1024, 700}, true}, SmallMain{{900, 600}, false}}) {
        SCOPED_TRACE(
            QStringLiteral("main window %1×%2").arg(small.size.width()).arg(small.size.height()).toStdString());
        QSet<QString> opened;
        for (const QStringList& login : testsupport::DemoLoginValues()) {
            logIn(login);
            main->resize(small.size);
            QApplication::processEvents();
            for (QAction* item : testsupport::WindowItems(*main)) {
                if (testsupport::kNotBuiltItems.contains(item->objectName()) || opened.contains(item->objectName()))
                    continue;
                closeAll();
                QMdiSubWindow* sub = chooseCounted(item, opened);
                if (!sub)
                    continue;
                EXPECT_EQ(testsupport::UnreachableButtons(sub, !small.filledFits), QString()) << Chosen(login, item);
                // One that fills the area is no larger than the area.
                if (sub->isMaximized() && small.filledFits) {
                    EXPECT_EQ(OutsideArea(sub), QString()) << Chosen(login, item);
                }
            }
        }
        EXPECT_GT(opened.size(), 40);
    }
}

INSTANTIATE_TEST_SUITE_P(MenuWindows, EachWindow,
                         ::testing::Values(Arrangement{"AloneInTheArea", Over::Nothing},
                                           Arrangement{"BesideTheOthers", Over::Others},
                                           Arrangement{"OverAMaximisedOne", Over::Maximised}),
                         [](const ::testing::TestParamInfo<Arrangement>& param) { return param.param.name; });

}  // namespace
