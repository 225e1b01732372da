/*
 * Asks whether unsaved work is saved, dropped or kept, and turns the answer into whether the
 * caller may go on. The window form of MayLeaveWork passes the holder's three methods to the
 * general form, while MayCloseAll puts one question for many windows and then saves them in turn.
 * The ClosingUnasked counter is separate: MayLeaveWork does not look at it, so closing code has to
 * check on() itself.
 */
#include "app/unsaved_work.h"

#include <QMdiSubWindow>

#include "platform/msg_box.h"

namespace app {

using platform::MsgAnswer;
using platform::MsgBox;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {
// A count, not a flag, so scopes may nest: with two alive it is 2, and when the inner one ends
// on() still holds.
int unasked = 0;
}  // namespace

QString UnsavedQuestion(const QString& what) { return what + QStringLiteral("已修改，是否保存？"); }

bool MayLeaveWork(const QString& what, const std::function<bool()>& save, const std::function<void()>& drop) {
    if (what.isEmpty())
        return true;
    switch (MsgBox::show(UnsavedQuestion(what), MsgButtons::YesNoCancel, MsgIcon::Question)) {
    // Without a save function, Yes counts as a refused save and the user stays.
    case MsgAnswer::Yes: return save && save();
    case MsgAnswer::No:
        if (drop)
            drop();
        return true;
    default: return false;
    }
}

bool MayLeaveWork(UnsavedWorkHolder& window) {
    return MayLeaveWork(
        window.UnsavedWork(), [&window] { return window.SaveUnsavedWork(); }, [&window] { window.DropUnsavedWork(); });
}

bool RefuseWhilePending(bool pending, const QString& refusal) {
    if (!pending)
        return true;
    MsgBox::show(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

UnsavedWorkHolder* HolderOf(QMdiSubWindow* sub) {
    // The holder is a base beside QWidget, not a QObject of its own, hence dynamic_cast; a
    // sub-window with no widget gives null.
    return sub ? dynamic_cast<UnsavedWorkHolder*>(sub->widget()) : nullptr;
}

bool MayCloseAll(const QList<QMdiSubWindow*>& windows, const std::function<void(QMdiSubWindow*)>& bringForward) {
    // Guarded pointers, because a window may be destroyed while the question or an earlier save
    // runs.
    QList<QPointer<QMdiSubWindow>> holding;
    QStringList names;
    for (QMdiSubWindow* sub : windows) {
        UnsavedWorkHolder* holder = HolderOf(sub);
        if (holder && !holder->UnsavedWork().isEmpty()) {
            holding << sub;
            names << QStringLiteral("【%1】").arg(sub->widget()->windowTitle());
        }
    }
    if (holding.isEmpty())
        return true;
    const QString text = QStringLiteral("窗口%1已修改，是否保存？").arg(names.join(QStringLiteral("、")));
    switch (MsgBox::show(text, MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgAnswer::Yes:
        for (const QPointer<QMdiSubWindow>& sub : holding) {
            if (!sub)
                continue;
            UnsavedWorkHolder* holder = HolderOf(sub);
            // The work is asked for again, since an earlier save may have settled it. Windows
            // saved before a refusal stay saved.
            if (holder && !holder->UnsavedWork().isEmpty() && !holder->SaveUnsavedWork()) {
                if (bringForward)
                    bringForward(sub);
                return false;
            }
        }
        return true;
    // DropUnsavedWork is not called here; the work stays in the windows until the caller closes
    // them.
    case MsgAnswer::No: return true;
    default: return false;
    }
}

ClosingUnasked::ClosingUnasked() { ++unasked; }
ClosingUnasked::~ClosingUnasked() { --unasked; }
bool ClosingUnasked::on() { return unasked > 0; }

}  // namespace app
