#pragma once
// The one gate before a window's work typed or picked and not yet stored is
// replaced, hidden or closed: another record picked, a view closed, a new
// entry, the window closed, the log-off. Where nothing was typed it asks
// nothing; otherwise it asks "<what>已修改，是否保存？": 是 saves as the
// window's own save would (a refused save keeps the user where he was), 否
// drops the work and goes on, 取消 stays with the typing kept.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiSubWindow;

namespace app {

// What a window tells the gate of its work. Every business window is one
// (ChildWindowOf); a window with nothing to store keeps the defaults.
class UnsavedWorkHolder {
public:
    virtual ~UnsavedWorkHolder() = default;

    // What the work is called ("养护单", "付款计划"), empty while the window
    // holds nothing typed or picked that is not stored.
    virtual QString UnsavedWork() const { return QString(); }
    // Stores the work as the window's own save does, refusals included (the
    // window says why): true once it is stored. A window whose work no save
    // can take refuses here, saying what to do first.
    virtual bool SaveUnsavedWork() { return false; }
    // The work is dropped (否): the window puts back what is stored, or
    // leaves that to the action that goes on.
    virtual void DropUnsavedWork() {}

    // Boxes whose typing is no work to store: a search or a filter, a
    // period to list. The gate's tests type into every other box.
    const QList<QPointer<QWidget>>& notWorkBoxes() const { return notWork_; }

protected:
    void NotWork(std::initializer_list<QWidget*> boxes) {
        for (QWidget* box : boxes)
            notWork_ << box;
    }
    // A query window stores nothing: every box it holds only chooses what it shows.
    void NoBoxIsWork(const QWidget* window) {
        for (QWidget* box : window->findChildren<QWidget*>())
            notWork_ << box;
    }

private:
    QList<QPointer<QWidget>> notWork_;
};

// The question, e.g. "养护单已修改，是否保存？".
QString UnsavedQuestion(const QString& what);

// The gate: true when the caller may go on (nothing unsaved, saved, or
// dropped), false when the user stays (取消, or the save refused).
bool MayLeaveWork(UnsavedWorkHolder& window);
// The same for one piece of a window's work with a save of its own (a panel,
// a grid row): `what` empty means nothing unsaved.
bool MayLeaveWork(const QString& what, const std::function<bool()>& save, const std::function<void()>& drop = {});
// For work no save can take as it stands (a row half typed, an entry to
// confirm first): while `pending` the user is told `refusal` and stays.
bool RefuseWhilePending(bool pending, const QString& refusal);

// The holder of a child window, when it is one.
UnsavedWorkHolder* HolderOf(QMdiSubWindow* sub);

// The log-off and the program's end: one question for every child window
// that holds work, naming them. 是 saves each in turn (one that refuses is
// brought forward and the close stops), 否 drops them all, 取消 stops. True
// when the windows may close; they then close without asking again.
bool MayCloseAll(const QList<QMdiSubWindow*>& windows, const std::function<void(QMdiSubWindow*)>& bringForward);

// While it lives, windows close without asking (the log-off has asked once).
class ClosingUnasked {
public:
    ClosingUnasked();
    ~ClosingUnasked();
    ClosingUnasked(const ClosingUnasked&) = delete;
    ClosingUnasked& operator=(const ClosingUnasked&) = delete;
    static bool on();
};

}  // namespace app
