// Every window of the menus, opened on the demo database by the demo logins
// (the settings windows by the built-in super user too), shows each grid's
// header captions whole over the part of their column in view, as the grid
// is drawn: framed over an empty area, and maximised.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <set>

#include "demo_client.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "support/captions_in_view.h"

namespace {

// The README's demo logins, those whose windows list the most first, then
// the built-in super user, who reaches every setting and the items no post
// holds.
const QStringList kLogins[] = {
    {"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"},
    {"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"},
    {"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"},
    {"1002", "李明华", "0301", "维修服务中心", "030101", "维修中心主管"},
    {"1007", "孙丽", "0301", "维修服务中心", "030102", "调度员"},
    {"1012", "钱文静", "0103", "财务部", "010301", "会计"},
    {"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"},
    {app::kSuperUserStaffNo},
};

class MenuWindowCaptions : public testsupport::DemoClient {
protected:
    void SetUp() override {
        DemoClient::SetUp();
        // Whatever a window says as it opens for a login is answered and noted:
        // the captions are what is read here.
        platform::MsgBox::setResponder([this](const platform::MsgRecord& r) {
            boxes << r.text;
            return r.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::No : platform::MsgAnswer::Ok;
        });
    }
    void TearDown() override {
        DemoClient::TearDown();
        platform::MsgBox::setResponder({});
    }

    void closeChildren() {
        main->mdiArea()->closeAllSubWindows();
        testsupport::settle();
        QApplication::processEvents();
    }

    // The enabled items of the login's menus that open a window.
    QList<QAction*> windowItems() const {
        QList<QAction*> out;
        for (QAction* a : main->menuItems()) {
            auto* menu = qobject_cast<QMenu*>(a->parent());
            if (a->isSeparator() || a->menu() || !a->isEnabled() || testsupport::kNoWindowItems.contains(a->objectName()) ||
                (menu && !menu->menuAction()->isEnabled()))
                continue;
            out << a;
        }
        return out;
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
        for (const QStringList& login : kLogins) {
            logIn(login);
            for (QAction* item : windowItems()) {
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
