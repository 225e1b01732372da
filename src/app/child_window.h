#pragma once
// What every business window shares: its name, caption, font and size, the
// frame it takes in the main window, its first showing and its push buttons.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <type_traits>
#include <utility>

#include "app/unsaved_work.h"

class QAbstractButton;
class QCloseEvent;
class QPushButton;
class QShowEvent;

namespace app {

// The caption of 新增, and of the same button while a new entry is made.
inline const QString kAddCaption = QStringLiteral("新增");
inline const QString kCancelAddCaption = QStringLiteral("取消新增");

// How a window is placed when it is first shown.
enum class Frame {
    Fixed,      // a fixed border without maximise and minimise buttons, centred
    TitleOnly,  // a dialog border with the title only, centred
    Resizable,  // the frame the window gave itself, where it is
};

// A window that reads its data (Form_Load) once, when first shown or loaded
// before that, and is told of every showing by the program (Form_Activate).
// Its frame is set before Form_Load: only then does it sit in its frame.
// Closed (退出, its title bar's ×, the log-off) while it holds unsaved work,
// it asks first through the one gate.
template <class Base>
class ChildWindowOf : public Base, public UnsavedWorkHolder {
public:
    // Runs Form_Load unless it has run: for a window that is read or filled
    // before it is shown.
    void Load();

protected:
    explicit ChildWindowOf(QWidget* parent = nullptr, Frame frame = Frame::Fixed);

    // Object name, caption and the system's font; a fixed size in twips when
    // a width is given.
    void SetUp(const QString& name, const QString& caption, int widthTwips = 0, int heightTwips = 0);

    virtual void Form_Load() {}
    virtual void Form_Activate() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A window of fixed size asks its frame for that size, whatever its
    // contents would like (a banner picture wider than the window).
    QSize sizeHint() const override;
    // No smaller than a panel shown over it needs: a maximised window grows
    // past a small area, which scrolls to the rest, instead of cutting it.
    QSize minimumSizeHint() const override;

private:
    Frame frame_;
    bool loaded_ = false;
    bool placed_ = false;
};

extern template class ChildWindowOf<QWidget>;
extern template class ChildWindowOf<QDialog>;

using ChildWindow = ChildWindowOf<QWidget>;
using ChildDialog = ChildWindowOf<QDialog>;

// A box that the program fills while the user is not in it, editable or
// read-only, or makes read-only once filled, shows the beginning of its text,
// as a box the user has not scrolled does: a long number or name reads from
// its first character, not its last. A box the user is in keeps its cursor.
void ShowFilledTextFromStart(QLineEdit* box);

// A control of type T with its parent and its name (as tests find it);
// further arguments go to T's constructor before the parent. A label shows
// its text as plain text: the texts of users and the database are never HTML;
// a box shows a filled text from its start.
template <class T, class... Args>
T* named(QWidget* parent, const QString& name, Args&&... args) {
    auto* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    if constexpr (std::is_base_of_v<QLabel, T>)
        control->setTextFormat(Qt::PlainText);
    if constexpr (std::is_base_of_v<QLineEdit, T>)
        ShowFilledTextFromStart(control);
    return control;
}

// A push button that never becomes the default button; Enter presses it
// while it has the focus.
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption);

// The add mode of a window whose add button turns into a cancel button while
// a new entry is made. The mode is kept here, not read back from the caption.
class AddMode {
public:
    AddMode() = default;
    AddMode(QAbstractButton* button, QString addCaption = kAddCaption, QString cancelCaption = kCancelAddCaption);

    // Starts adding: the button offers to cancel.
    void enter();
    // Ends adding: the button offers to add again.
    void leave();
    bool on() const { return on_; }

private:
    QAbstractButton* button_ = nullptr;
    QString add_;
    QString cancel_;
    bool on_ = false;
};

// A fixed border without maximise and minimise buttons, when the window sits
// in a child-window frame of the main window.
void UseFixedFrame(QWidget* window);
// Closes the window, with its child-window frame if it has one.
void CloseWindow(QWidget* window);

}  // namespace app
