#include "app/child_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <utility>

#include "app/shared_routines.h"
#include "app/window_font.h"
#include "platform/fonts.h"
#include "platform/popup_place.h"
#include "platform/twips.h"

namespace app {

template <class Base>
ChildWindowOf<Base>::ChildWindowOf(QWidget* parent, Frame frame) : Base(parent), frame_(frame) {}

template <class Base>
void ChildWindowOf<Base>::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
}

template <class Base>
void ChildWindowOf<Base>::SetUp(const QString& name, const QString& caption, int widthTwips, int heightTwips) {
    this->setObjectName(name);
    this->setWindowTitle(caption);
    this->setFont(platform::NamedFont(kWindowFontName, kWindowFontPoints));
    if (widthTwips > 0)
        this->setFixedSize(platform::Twips::toPixelsX(widthTwips), platform::Twips::toPixelsY(heightTwips));
}

template <class Base>
void ChildWindowOf<Base>::showEvent(QShowEvent* event) {
    Base::showEvent(event);
    if (!placed_) {
        placed_ = true;
        auto* sub = qobject_cast<QMdiSubWindow*>(this->parentWidget());
        switch (frame_) {
        case Frame::Fixed:
            UseFixedFrame(this);
            CenterInMdiClient(this);
            break;
        case Frame::TitleOnly:
            if (sub) {
                // Its frame cannot be dragged to another size.
                sub->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
                sub->adjustSize();
            }
            CenterInMdiClient(this);
            break;
        case Frame::Resizable: break;
        }
    }
    Load();
    if (!event->spontaneous())
        Form_Activate();
}

template <class Base>
void ChildWindowOf<Base>::closeEvent(QCloseEvent* event) {
    if (!ClosingUnasked::on() && !MayLeaveWork(*this)) {
        event->ignore();
        return;
    }
    Base::closeEvent(event);
}

template <class Base>
QSize ChildWindowOf<Base>::sizeHint() const {
    if (this->minimumSize() == this->maximumSize())
        return this->minimumSize();
    return Base::sizeHint();
}

template <class Base>
QSize ChildWindowOf<Base>::minimumSizeHint() const {
    const QSize own = Base::minimumSizeHint();
    const QSize panels = platform::ShownPanelsNeed(this);
    return panels.isValid() ? own.expandedTo(panels) : own;
}

template class ChildWindowOf<QWidget>;
template class ChildWindowOf<QDialog>;

namespace {
// Enter on a focused button presses it, as Space does. A button that is not
// auto-default would pass the key on to its window instead.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

// Shows a box's text from its start while the user is not in it: after the
// program fills it (not after the user's own typing), and when it is made
// read-only. An editable box the user then enters or types into has its
// cursor at the text's end again, where the fill left it, so typing goes on
// from there.
class FillWatch : public QObject {
public:
    explicit FillWatch(QLineEdit* box) : QObject(box), box_(box) {
        connect(box, &QLineEdit::textChanged, this, [this] { filled(); });
        // Filled again with the text it holds, a box signals no change but
        // puts its cursor at the end.
        connect(box, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
            if (!restoring_ && now != 0 && now == box_->text().size() && !box_->hasSelectedText())
                filled();
        });
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ReadOnlyChange && box_->isReadOnly()) {
            toStart();
        } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress ||
                    event->type() == QEvent::InputMethod) &&
                   homed_ && !box_->isReadOnly()) {
            homed_ = false;
            if (box_->cursorPosition() == 0 && !box_->hasSelectedText()) {
                restoring_ = true;
                box_->end(false);
                restoring_ = false;
            }
        }
        return false;
    }

private:
    void filled() {
        // A fill leaves the box unmodified; the user's typing does not.
        if (box_->isReadOnly() || !box_->isModified())
            toStart();
        else
            homed_ = false;
    }
    void toStart() {
        if (box_->hasFocus())
            return;
        box_->setCursorPosition(0);
        homed_ = true;
    }

    QLineEdit* box_;
    bool homed_ = false;  // the start shown by toStart(), the cursor not moved since
    bool restoring_ = false;
};

}  // namespace

void ShowFilledTextFromStart(QLineEdit* box) { new FillWatch(box); }

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = named<QPushButton>(parent, name, caption);
    b->setAutoDefault(false);
    b->installEventFilter(new EnterPresses(b));
    return b;
}

AddMode::AddMode(QAbstractButton* button, QString addCaption, QString cancelCaption)
    : button_(button), add_(std::move(addCaption)), cancel_(std::move(cancelCaption)) {}

void AddMode::enter() {
    on_ = true;
    button_->setText(cancel_);
}

void AddMode::leave() {
    on_ = false;
    button_->setText(add_);
}

void UseFixedFrame(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        // Its frame cannot be dragged to another size.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        sub->adjustSize();
    }
}

void CloseWindow(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

}  // namespace app
