// In a main window of 1024×700, and of 900×600, every window of the menus
// opened over a maximised one, and brought back after the maximised one was
// chosen from the window list, shows each of its buttons or lets the area's
// scroll bars reach it: whatever was in front before, the area scrolls to a
// window in view that reaches past it. At 900×600 a maximised window may
// grow past the area, which scrolls to it too.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <ostream>
#include <string>
#include <tuple>

#include "client/demo_main_window.h"
#include "support/menu_windows.h"

namespace {

// How the window behind came to be maximised.
enum class Maximised { OpenedSo, ByItsButton };

struct Way {
    const char* name;
    Maximised how;
};
void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

struct MainSize {
    const char* name;
    QSize size;
    bool maximisedScrolls;  // a maximised window may grow past the area
};
void PrintTo(const MainSize& size, std::ostream* os) { *os << size.name; }

class SmallMainAfterMaximised : public testsupport::MenuWindowTest,
                                public ::testing::WithParamInterface<std::tuple<Way, MainSize>> {
protected:
    // Chooses the item; the window in front then (one open already brought
    // forward too), or null when none is.
    QMdiSubWindow* front(QAction* item) {
        item->trigger();
        QApplication::processEvents();
        testsupport::settle();
        return area()->activeSubWindow();
    }
    void close(QMdiSubWindow* sub) {
        sub->close();
        QApplication::processEvents();
        testsupport::settle();
    }

    // Puts a maximised window of the login in front, opened from an item
    // other than `besides` and maximised the way under test; false when the
    // login has none.
    bool putMaximisedInFront(const QList<QAction*>& items, const QAction* besides) {
        for (QAction* item : items) {
            if (item == besides || testsupport::kNotBuiltItems.contains(item->objectName()))
                continue;
            closeAll();
            QMdiSubWindow* sub = front(item);
            if (!sub || !(sub->windowFlags() & Qt::WindowMaximizeButtonHint) ||
                sub->widget()->minimumSize() == sub->widget()->maximumSize())
                continue;
            if (std::get<0>(GetParam()).how == Maximised::OpenedSo
                    ? sub->isMaximized()
                    : !sub->isMaximized() && testsupport::ClickTitleButton(sub, QStyle::SC_TitleBarMaxButton) &&
                          sub->isMaximized()) {
                behind = sub;
                behindItem = item;
                return true;
            }
        }
        closeAll();
        return false;
    }

    // The maximised window and the item that opened it.
    QPointer<QMdiSubWindow> behind;
    const QAction* behindItem = nullptr;
};

TEST_P(SmallMainAfterMaximised, EveryButtonOfEachWindowCanBeReached) {
    const MainSize& size = std::get<1>(GetParam());
    QSet<QString> checked;
    for (const QStringList& login : testsupport::DemoLoginValues()) {
        logIn(login);
        main->resize(size.size);
        QApplication::processEvents();
        const QList<QAction*> items = testsupport::WindowItems(*main);
        behind = nullptr;
        for (QAction* item : items) {
            const QString name = item->objectName();
            if (testsupport::kNotBuiltItems.contains(name) || checked.contains(name))
                continue;
            if ((!behind || item == behindItem) && !putMaximisedInFront(items, item))
                break;
            const std::string chosen = (testsupport::LoginName(login) + QStringLiteral(": ") + name +
                                        QStringLiteral(" over ") + behind->windowTitle())
                                           .toStdString();
            QMdiSubWindow* sub = front(item);
            if (!sub || sub == behind)
                continue;  // refused the login
            checked << name;
            EXPECT_EQ(testsupport::UnreachableButtons(sub, size.maximisedScrolls), QString()) << chosen << ", opened";

            // The maximised one back in front from the window list, with the
            // area scrolled to the window's last button, then the window
            // chosen again from its menu.
            ASSERT_TRUE(testsupport::ChooseFromWindowList(*main, behind->windowTitle())) << chosen;
            ASSERT_EQ(area()->activeSubWindow(), behind) << chosen;
            ASSERT_TRUE(behind->isMaximized()) << chosen;
            ASSERT_EQ(front(item), sub) << chosen;
            EXPECT_EQ(testsupport::UnreachableButtons(sub, size.maximisedScrolls), QString()) << chosen << ", brought back";
            close(sub);
            if (behind && (area()->activeSubWindow() != behind || !behind->isMaximized()))
                behind = nullptr;  // opened again for the next window
        }
    }
    EXPECT_GT(checked.size(), 40);
}

INSTANTIATE_TEST_SUITE_P(MenuWindows, SmallMainAfterMaximised,
                         ::testing::Combine(::testing::Values(Way{"OpenedMaximised", Maximised::OpenedSo},
                                                              Way{"MaximisedByItsButton", Maximised::ByItsButton}),
                                            ::testing::Values(MainSize{"In1024x700", {1024, 700}, false},
                                                              MainSize{"In900x600", {900, 600}, true})),
                         [](const ::testing::TestParamInfo<std::tuple<Way, MainSize>>& param) {
                             return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
                         });

}  // namespace
