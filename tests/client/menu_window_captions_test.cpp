// Every window of the menus, opened on the demo database by the demo logins
// (the settings windows by the built-in super user too), shows each grid's
// header captions whole over the part of their column in view, as the grid
// is drawn: framed over an empty area, and maximised.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <set>

#include "demo_main_window.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "support/captions_in_view.h"
#include "support/menu_windows.h"

namespace {

class MenuWindowCaptions : public testsupport::DemoMainWindow {
protected:
    void SetUp() override {
        DemoMainWindow::SetUp();
        // Whatever a window says as it opens for a login is answered and noted:
        // the captions are what is read here.
        platform::MsgBox::setResponder([this](const platform::MsgRecord& r) {
            boxes << r.text;
            return r.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::No : platform::MsgAnswer::Ok;
        });
    }
    void TearDown() override {
        DemoMainWindow::TearDown();
        platform::MsgBox::setResponder({});
    }

    void closeChildren() {
        main->mdiArea()->closeAllSubWindows();
        testsupport::settle();
        QApplication::processEvents();
    }

    // The captions not whole over their columns in view, in every grid the
    // window in front shows.
    QStringList unreadCaptions(const QString& item) const {
        QMdiSubWindow* front = main->mdiArea()->activeSubWindow();
        if (!front || !front->widget())
            return {};
        QStringList out;
        for (platform::FlexGrid* g : front->widget()->findChildren<platform::FlexGrid*>()) {
            if (!g->isVisible() || g->viewport()->width() <= 0)
                continue;
            for (const QString& cut : testsupport::captionsOutOfView(*g))
                out << item + QLatin1Char(' ') + front->widget()->objectName() + QLatin1Char(' ') + g->objectName() +
                           QLatin1Char(' ') + cut;
        }
        return out;
    }

    // Opens each item's window once, by the first login that reaches it, over
    // an empty area; reads its captions as it opens, then maximised (where
    // its frame can be) as a window opened over a maximised one is. The
    // unread captions of all.
    QStringList openEveryWindow(int& opened) {
        QStringList out;
        std::set<QString> done;
        for (const QStringList& login : testsupport::DemoLoginValues()) {
            logIn(login);
            for (QAction* item : testsupport::WindowItems(*main)) {
                const QString name = item->objectName();
                if (!done.insert(name).second)
                    continue;
                item->trigger();
                QApplication::processEvents();
                QMdiSubWindow* front = main->mdiArea()->activeSubWindow();
                if (front && front->widget()) {
                    ++opened;
                    out << unreadCaptions(name);
                    if (front->windowFlags() & Qt::WindowMaximizeButtonHint) {
                        front->showMaximized();
                        QApplication::processEvents();
                        out << unreadCaptions(name + QStringLiteral(" (maximised)"));
                    }
                }
                closeChildren();
            }
        }
        return out;
    }

    QStringList boxes;
};

TEST_F(MenuWindowCaptions, EveryGridOfEveryMenuWindowShowsItsCaptionsOverItsColumnsInView) {
    int opened = 0;
    const QStringList unread = openEveryWindow(opened);
    EXPECT_TRUE(unread.isEmpty()) << unread.size() << " captions unread:\n" << unread.join(u'\n').toStdString();
    EXPECT_GE(opened, 47) << boxes.join(u'\n').toStdString();
}

}  // namespace
