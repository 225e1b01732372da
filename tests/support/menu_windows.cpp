/*
 * Checks the main window's subwindows as a user meets them, by stacking, geometry and simulated
 * clicks, and reports faults as text that is empty when there are none. One group looks at a
 * subwindow in its area: whether it is in front, inside and has its buttons in reach. Another
 * finds which widget shows at a point and samples whether texts and buttons are covered. The panel
 * walk clicks through a window and runs these checks on what each click opens. A click that opens
 * a modal dialog returns only when that closes, so the functions that answer dialogs belong before
 * a walk.
 */
#include "support/menu_windows.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QListView>
#include <QListWidget>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "app/globals.h"
#include "app/main_window.h"
#include "platform/action_label.h"
#include "platform/file_dialog.h"
#include "platform/font_dialog.h"
#include "platform/msg_box.h"
#include "platform/printer_dialog.h"
#include "platform/shell.h"
#include "platform/window_activation.h"

namespace testsupport {

namespace {

QString Named(const QMdiSubWindow* sub) {
    return sub ? QLatin1Char('"') + sub->windowTitle() + QLatin1Char('"') : QStringLiteral("none");
}

QString Rect(const QRect& r) {
    return QStringLiteral("(%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

// The lists are not of equal length: the last holds a single value, so read them with value()
// rather than by index.
const QList<QStringList>& DemoLoginValues() {
    static const QList<QStringList> logins = {
        {"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"},
        {"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"},
        {"1002", "李明华", "0301", "维修服务中心", "030101", "维修中心主管"},
        {"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"},
        {"1007", "孙丽", "0301", "维修服务中心", "030102", "调度员"},
        {"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"},
        {"1012", "钱文静", "0103", "财务部", "010301", "会计"},
        {app::kSuperUserStaffNo},
    };
    return logins;
}

// value() gives an empty string past the end, so the login with one value is named by that value
// and a trailing blank.
QString LoginName(const QStringList& values) { return values.value(0) + QLatin1Char(' ') + values.value(5); }

const QStringList& ItemsWithoutWindow() {
    static const QStringList items = {"注销", "退出系统", "其它模块", "联系我们"};
    return items;
}

QList<QAction*> WindowItems(const app::MDIForm1& main) {
    QList<QAction*> items;
    for (QAction* item : main.menuItems()) {
        if (item->isSeparator() || item->menu() || !item->isVisible() || !item->isEnabled() ||
            ItemsWithoutWindow().contains(item->objectName()))
            continue;
        auto* menu = qobject_cast<QMenu*>(item->parent());
        // An item can be enabled while the menu that holds it is greyed out, and then a user
        // cannot get to it.
        if (menu && !menu->menuAction()->isEnabled())
            continue;
        items << item;
    }
    return items;
}

// Compares the window the area calls active with what can be seen: the stacking order, the widget
// at the area's centre, the main window's title, the buttons in the menu bar and the keyboard
// focus. The checks do not stop at the first difference, so one message can list several.
QString FrontMismatch(const app::MDIForm1& main) {
    QMdiArea* area = main.mdiArea();
    QMdiSubWindow* active = area->activeSubWindow();
    QStringList faults;
    QMdiSubWindow* top = nullptr;
    // The stacking order runs from the bottom up, so the last window that passes is the topmost
    // one. With no window shown `top` stays null, which agrees with having no active window.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized())
            top = sub;
    if (top != active)
        faults << QStringLiteral("in view %1, active %2").arg(Named(top), Named(active));
    if (active && active->isVisible() && !active->isMinimized()) {
        const QPoint centre = area->viewport()->rect().center();
        // The centre says something only when the active window reaches over it; a small window in
        // a corner is left to the other checks.
        if (active->geometry().contains(centre)) {
            QMdiSubWindow* under = nullptr;
            // childAt gives the innermost widget, so its parents are climbed until the subwindow
            // around it is found.
            for (QWidget* w = area->viewport()->childAt(centre); w && !under; w = w->parentWidget())
                under = qobject_cast<QMdiSubWindow*>(w);
            if (under != active)
                faults << QStringLiteral("at the area's centre %1, active %2").arg(Named(under), Named(active));
        }
    }
    const bool maximised = active && active->isMaximized();
    // A maximised window has no title bar of its own: its title stands in brackets behind the
    // program's, and its buttons sit in the corner of the menu bar. Without one, neither may be
    // there.
    const QString title = maximised ? QStringLiteral("%1 - [%2]").arg(platform::programTitle(), active->windowTitle())
                                    : platform::programTitle();
    if (main.windowTitle() != title)
        faults << QStringLiteral("title \"%1\" with %2 active").arg(main.windowTitle(), Named(active));
    QWidget* buttons = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    if ((buttons && buttons->isVisible()) != maximised)
        faults << QStringLiteral("the menu bar %1 window buttons with %2 active")
                      .arg(maximised ? QStringLiteral("has no") : QStringLiteral("has"), Named(active));
    if (active) {
        // The focus may be on the subwindow itself or on a widget inside it. Anywhere else, typed
        // keys would go past the window in front.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !(focus == active || active->isAncestorOf(focus)))
            faults << QStringLiteral("keys go to %1, not to %2")
                          .arg(focus ? focus->objectName() : QStringLiteral("nothing"), Named(active));
    }
    return faults.join(QStringLiteral("; "));
}

QString OutsideArea(const QMdiSubWindow* sub) {
    // A window without a parent gets an empty area, which contains nothing, and is therefore
    // reported.
    const QRect area = sub->parentWidget() ? sub->parentWidget()->rect() : QRect();
    if (area.contains(sub->geometry()))
        return QString();
    return QStringLiteral("%1 lies at %2 in the area %3").arg(Named(sub), Rect(sub->geometry()), Rect(area));
}

namespace {

// The button's name and caption, for failure messages.
QString ButtonNamed(const QAbstractButton* button) {
    return button->objectName() +
           (button->text().isEmpty() ? QString() : QLatin1Char('"') + button->text() + QLatin1Char('"'));
}

// Whether some part of `button` lies outside a widget between it and its
// window `top`, other than a scrolling view's viewport, which scrolls to it.
bool CutOffInsideItsWindow(const QAbstractButton* button, const QWidget* top) {
    // Tries each holder from the button's parent up to and including `top`. The loop ends at the
    // parent of `top`, so the area around the window plays no part here.
    for (const QWidget* w = button->parentWidget(); w && w != top->parentWidget(); w = w->parentWidget()) {
        // From a viewport outwards nothing more is asked: the view can bring the button in, so its
        // present place says nothing.
        if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
            scroll && scroll->viewport() == w)
            return false;
        if (!w->rect().contains(QRect(button->mapTo(w, QPoint()), button->size())))
            return true;
    }
    return false;
}

// Moves a scroll bar by `by`, as far as it goes; a bar the area does not
// show moves nothing, as no user can reach it.
void Scroll(QScrollBar* bar, int by) {
    if (by != 0 && bar->isVisible())
        bar->setValue(bar->value() + by);
}

}  // namespace

// Looks at each shown button in two steps. First its own window must not cut it off, as scrolling
// the area would not help there; then the button must lie in the area's view, after scrolling
// towards it if need be. The scroll bars are not put back, so each button is looked for from where
// the one before left the view.
QString UnreachableButtons(QMdiSubWindow* sub, bool maximisedScrolls) {
    // A subwindow's parent is the area's viewport, and the viewport's parent is the area.
    auto* area = qobject_cast<QAbstractScrollArea*>(sub->parentWidget() ? sub->parentWidget()->parentWidget()
                                                                        : nullptr);
    if (!area || !sub->widget())
        return QStringLiteral("%1 is not in an area").arg(Named(sub));
    QWidget* viewport = area->viewport();
    // The area shows or hides its scroll bars a turn of the event loop after
    // its windows change.
    QApplication::processEvents();
    QApplication::processEvents();
    QStringList faults;
    for (QAbstractButton* button : sub->widget()->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->size().isEmpty())
            continue;
        if (CutOffInsideItsWindow(button, sub->widget())) {
            faults << QStringLiteral("%1 lies at %2 beyond its window's edge %3")
                          .arg(ButtonNamed(button), Rect(QRect(button->mapTo(sub->widget(), QPoint()), button->size())),
                               Rect(sub->widget()->rect()));
            continue;
        }
        // Worked out anew at each call, because scrolling moves the button within the viewport.
        const auto seen = [&] { return QRect(button->mapTo(viewport, QPoint()), button->size()); };
        QRect at = seen();
        // A maximised window is scrolled to only when the caller expects the area to do so;
        // otherwise its buttons must lie in view as they are.
        if ((maximisedScrolls || !sub->isMaximized()) && !viewport->rect().contains(at)) {
            const QRect view = viewport->rect();
            // Moves just as far as needed: with the view's right edge at 799 and the button's at
            // 849 the bar goes on by 50, and a button starting at -30 takes it back by 30. A
            // button wider than the view is moved by its right edge and then reported below.
            Scroll(area->horizontalScrollBar(), at.right() > view.right() ? at.right() - view.right()
                                                : at.left() < 0           ? at.left()
                                                                          : 0);
            Scroll(area->verticalScrollBar(), at.bottom() > view.bottom() ? at.bottom() - view.bottom()
                                              : at.top() < 0              ? at.top()
                                                                          : 0);
            QApplication::processEvents();
            at = seen();
        }
        if (!viewport->rect().contains(at))
            faults << QStringLiteral("%1 of %2 lies at %3 out of the area's view %4")
                          .arg(ButtonNamed(button), Named(sub), Rect(at), Rect(viewport->rect()));
    }
    return faults.join(QStringLiteral("; "));
}

}  // namespace testsupport

namespace testsupport {

// The subwindow paints its title bar itself, with no widget for each button, so the same kind of
// option is filled in here and the style is asked where the button lies. The window's flags and
// state go into it because they decide which buttons there are.
bool ClickTitleButton(QMdiSubWindow* sub, QStyle::SubControl button) {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    const int frame = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    // In a window 300 px wide with a frame of 4 and a title height of 28, the bar is taken to
    // start at 4,4 and to be 292 wide and 24 high.
    option.rect = QRect(frame, frame, sub->width() - 2 * frame, title - frame);
    const QRect at = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, button, sub);
    // The style gives no valid place to a button that this title bar does not have.
    if (!at.isValid())
        return false;
    // The frame takes a button that the pointer came over.
    QTest::mouseMove(sub, at.center());
    QTest::mouseClick(sub, Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    // A window that deletes itself on closing does so by a deferred delete, which processEvents
    // can leave waiting. Sending it here means the window is gone on return, so the caller must
    // not use `sub` again after a click that closes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool ClickMenuBarButton(const app::MDIForm1& main, QStyle::SubControl button) {
    QWidget* buttons = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    if (!buttons || !buttons->isVisible())
        return false;
    QStyleOptionComplex option;
    option.initFrom(buttons);
    // The style shares the width out among the buttons named here, so all three have to be named
    // for the one wanted to be found in its place.
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect at = buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, button, buttons);
    QTest::mouseClick(buttons, Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool ChooseFromWindowList(const app::MDIForm1& main, const QString& title) {
    auto* about = main.findChild<QMenu*>(QStringLiteral("关于"));
    if (!about)
        return false;
    // The menu is not really opened, so the signal is sent by hand for whatever fills its entries
    // on opening.
    emit about->aboutToShow();
    // An entry matches when its text ends in a blank and the title, so what stands before the
    // title does not matter. The first match is taken: with windows called "A B" and "B", asking
    // for "B" finds whichever of them is listed first.
    for (QAction* a : about->actions())
        if (a->text().endsWith(QLatin1Char(' ') + title)) {
            a->trigger();
            QApplication::processEvents();
            return true;
        }
    return false;
}

void AnswerBoxesAsLeaving() {
    // Each set of buttons gets the answer that agrees to least: a box with OK alone leaves no
    // choice, a question is answered No, and the rest are cancelled. Nothing here takes the
    // responder back, so it stays until another one is set.
    platform::MsgBox::setResponder([](const platform::MsgRecord& box) {
        switch (box.buttons) {
        case platform::MsgButtons::Ok: return platform::MsgAnswer::Ok;
        case platform::MsgButtons::YesNo: return platform::MsgAnswer::No;
        default: return platform::MsgAnswer::Cancel;
        }
    });
}

namespace {

// The widget that shows at `p` of `parent` (its coordinates): the topmost
// shown child there, searched down, or `parent` itself. With `clicks`,
// widgets that let the mouse through are passed over as a click passes them.
QWidget* ShownAt(QWidget* parent, const QPoint& p, bool clicks) {
    const QObjectList& children = parent->children();
    // Later children lie above earlier ones, so the search runs from the back and the first child
    // that covers the point decides.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(*it);
        // Child windows such as pop-ups are passed over, since their geometry is not in the
        // parent's coordinates.
        if (child->isWindow() || child->isHidden() || !child->geometry().contains(p) ||
            (clicks && child->testAttribute(Qt::WA_TransparentForMouseEvents)))
            continue;
        const QPoint inside = p - child->pos();
        // A masked widget shows only inside its mask; elsewhere the point falls through to what
        // lies below. An empty mask means that none is set.
        if (const QRegion mask = child->mask(); !mask.isEmpty() && !mask.contains(inside))
            continue;
        return ShownAt(child, inside, clicks);
    }
    return parent;
}

// A widget's name, its class when it has none, and the text it shows.
QString WidgetNamed(const QWidget* w) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (const auto* box = qobject_cast<const QLineEdit*>(w))
        text = box->text();
    else if (const auto* combo = qobject_cast<const QComboBox*>(w))
        text = combo->currentText();
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    return text.isEmpty() ? name : name + QLatin1Char('"') + text + QLatin1Char('"');
}

// Where `w` draws its text, in its own coordinates; empty when it shows none.
QRect TextArea(QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    QStyle* style = w->style();
    // Places a line of text in `box`: cut to the box, aligned sideways and centred in height. In a
    // box that starts at 10 and is 100 wide, a text of 40 starts at 10 when left-aligned, at 10 +
    // (100 - 40) / 2 = 40 when centred and at 110 - 40 = 70 when right-aligned.
    const auto within = [](const QRect& box, int width, Qt::Alignment align, int height) {
        width = std::min(width, box.width());
        const int left = align & Qt::AlignRight     ? box.right() + 1 - width
                         : align & Qt::AlignHCenter ? box.left() + (box.width() - width) / 2
                                                    : box.left();
        height = std::min(height, box.height());
        return QRect(left, box.top() + (box.height() - height) / 2, width, height);
    };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().trimmed().isEmpty())
            return {};
        const int m = label->margin();
        const QRect box = label->contentsRect().adjusted(m, m, -m, -m);
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // Cut to the box, so that text running over its own label is not counted as hidden by some
        // other widget.
        return style->itemTextRect(fm, box, flags, label->isEnabled(), label->text()) & box;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QString text = button->text();
        if (text.trimmed().isEmpty())
            return {};
        QRect box = button->rect();
        Qt::Alignment align = Qt::AlignCenter;
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            const bool check = qobject_cast<QCheckBox*>(w);
            // The caption of a check box or radio button starts at the left behind the indicator
            // and its gap; other buttons are taken to centre theirs.
            box.setLeft(
                style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                   nullptr, w));
            align = Qt::AlignLeft | Qt::AlignVCenter;
        }
        return style->itemTextRect(fm, box, int(align), button->isEnabled(), text) & box;
    }
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        // In the other echo modes the box does not show its text as it stands, so measuring the
        // text would give a wrong area.
        if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal)
            return {};
        const QMargins margins = box->textMargins();
        const QRect inside = box->contentsRect().marginsRemoved(margins).adjusted(2, 0, -2, 0);
        return within(inside, fm.horizontalAdvance(box->text()), box->alignment(), fm.height());
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // An editable combo box shows its text in a line edit of its own, which is found as a
        // widget and measured in its turn.
        if (combo->isEditable() || combo->currentText().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return within(field, fm.horizontalAdvance(combo->currentText()), Qt::AlignLeft, fm.height());
    }
    return {};
}

bool IsButton(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const platform::ActionLabel*>(w);
}

// `area` of `w` in `window`'s coordinates, cut to the scrolling views it
// lies in: what such a view does not show, it scrolls to.
QRect InWindow(const QWidget* w, const QRect& area, const QWidget* window) {
    QRect at(w->mapTo(window, area.topLeft()), area.size());
    // Each viewport on the way up to the window cuts the area further. A widget scrolled wholly
    // out of view ends with an empty area, for which Samples gives no points.
    for (const QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
        if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(a->parentWidget());
            scroll && scroll->viewport() == a)
            at &= QRect(a->mapTo(window, QPoint()), a->size());
    return at;
}

// Points across `area`: three lines, every other pixel along them.
QList<QPoint> Samples(const QRect& area) {
    QList<QPoint> points;
    if (area.isEmpty())
        return points;
    // For an area at 0,0 that is 10 wide and 20 high the lines lie at 5, 9 and 15, with points at
    // 0, 2, 4, 6 and 8 on each: 15 points in all.
    for (int y : {area.top() + area.height() / 4, area.center().y(), area.top() + 3 * area.height() / 4})
        for (int x = area.left(); x <= area.right(); x += 2)
            points << QPoint(x, y);
    return points;
}

// A frame or an empty label drawn around others: it hides nothing of them.
bool BareFrame(const QWidget* w) {
    if (w->autoFillBackground())
        return false;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() && label->pixmap().isNull();
    // Compares the class exactly, as a class derived from QFrame may paint something of its own.
    return w->metaObject() == &QFrame::staticMetaObject;
}

// A widget that hides what lies under it: a panel with its own background, a list or grid.
bool Opaque(const QWidget* w) {
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

// How much of `area` (window coordinates) shows `w`, and what hides the rest.
struct Sight {
    int shown = 0;
    int hidden = 0;
    bool underPanels = true;  // all hidden parts lie under opaque panels or beyond an edge
    QStringList by;
};

// Asks for each sample point which widget is on top there. The widget itself or a child of it
// counts as shown; anything else counts as hiding the point and is named once in `by`. With
// `framesHide` false, a bare frame lying over the point counts as showing it.
Sight Look(QWidget* window, QWidget* w, const QRect& area, bool framesHide) {
    Sight sight;
    for (const QPoint& p : Samples(area)) {
        QWidget* hit = window->rect().contains(p) ? ShownAt(window, p, false) : nullptr;
        if (hit && (hit == w || w->isAncestorOf(hit))) {
            ++sight.shown;
            continue;
        }
        QString cause;
        bool opaque = true;
        // When nothing is hit, or something that holds `w`, no neighbour lies over the point: a
        // holder has cut `w` off there. The loop goes outwards and keeps the last match, so the
        // outermost holder that leaves the point out is named, or the window when none does.
        if (!hit || hit == window || hit->isAncestorOf(w)) {
            // Cut by the edge of something that holds it.
            const QWidget* edge = window;
            for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
                if (!a->rect().contains(a->mapFrom(window, p)))
                    edge = a;
            cause = QStringLiteral("the edge of ") + WidgetNamed(edge);
        } else {
            QWidget* over = hit;
            // Climbs from the widget that was hit to the one beside the branch that holds `w`, so
            // that a covering panel is named rather than the small control on it that happens to
            // lie at the point.
            while (over->parentWidget() && !over->parentWidget()->isAncestorOf(w))
                over = over->parentWidget();
            // Only a frame hit directly is let through. A control inside the frame does hide what
            // lies under it, and then `over` is no longer the same as `hit`.
            if (!framesHide && over == hit && BareFrame(over)) {
                ++sight.shown;
                continue;
            }
            opaque = Opaque(over);
            cause = WidgetNamed(over);
        }
        ++sight.hidden;
        sight.underPanels = sight.underPanels && opaque;
        if (!sight.by.contains(cause))
            sight.by << cause;
    }
    return sight;
}

// The shown widgets `layout` places, through the layouts inside it.
void LaidOut(const QLayout* layout, QList<QWidget*>& widgets) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            // A hidden widget takes no room in a layout, and its old geometry could seem to
            // overlap others.
            if (!w->isHidden())
                widgets << w;
        } else if (const QLayout* inner = item->layout()) {
            LaidOut(inner, widgets);
        }
    }
}

// A layout given less room than its controls need lays one over another
// (a label drawn inside a list, a button under it, out of reach): "<widget>
// is …, less than … its controls need: <what> lies over <what>"; empty
// when it has the room or its controls still lie apart.
QString Squeezed(const QWidget* w) {
    const QLayout* layout = w->layout();
    if (!layout || !layout->isEnabled())
        return QString();
    const QSize least = layout->totalMinimumSize();
    // With its minimum size or more, the layout has room to keep its controls apart, so the
    // costlier comparison is left out.
    if (w->width() >= least.width() && w->height() >= least.height())
        return QString();
    QList<QWidget*> widgets;
    LaidOut(layout, widgets);
    // Widgets placed by a layout and by the layouts inside it share one parent, so their
    // geometries can be compared directly. The first pair that overlaps is reported and the rest
    // are not looked for.
    for (int i = 0; i < widgets.size(); ++i)
        for (int j = i + 1; j < widgets.size(); ++j)
            if (widgets[i]->geometry().intersects(widgets[j]->geometry()))
                return QStringLiteral("%1 is %2×%3, less than the %4×%5 its controls need: %6 lies over %7")
                    .arg(WidgetNamed(w))
                    .arg(w->width())
                    .arg(w->height())
                    .arg(least.width())
                    .arg(least.height())
                    .arg(WidgetNamed(widgets[j]), WidgetNamed(widgets[i]));
    return QString();
}

}  // namespace

// Each shown widget goes through up to three checks: whether its layout is squeezed, whether a
// click at a button's centre reaches that button, and whether its text can be seen whole. `only`
// limits which widgets are checked, not which may be found covering them: those may lie anywhere
// in the window.
QString OverlappingControls(QWidget* window, const QWidget* only) {
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->size().isEmpty() || (only && only != w && !only->isAncestorOf(w)))
            continue;
        if (const QString squeezed = Squeezed(w); !squeezed.isEmpty())
            faults << squeezed;
        const bool button = IsButton(w);
        const QRect text = TextArea(w);
        if (!button && text.isEmpty())
            continue;
        // Out of sight as a whole: nothing of it can be covered.
        const Sight whole = Look(window, w, InWindow(w, w->rect(), window), true);
        // Both conditions count: a widget wholly behind something that is not opaque goes on to
        // the checks below, as it may still show through. A widget scrolled out of its view has no
        // sample points and is passed over here too.
        if (whole.shown == 0 && whole.underPanels)
            continue;
        if (button) {
            const QRect shown = InWindow(w, w->rect(), window);
            const QPoint centre = w->mapTo(window, w->rect().center());
            // A centre that a scrolling view does not show at present is not judged, since the
            // user would scroll to it before clicking.
            if (shown.contains(centre)) {
                // Looked up as a click travels, past widgets that let the mouse through; the text
                // check below looks at what is drawn instead.
                QWidget* hit = window->rect().contains(centre) ? ShownAt(window, centre, true) : nullptr;
                if (!hit || !(hit == w || w->isAncestorOf(hit)))
                    faults << QStringLiteral("%1 takes the click at the centre of %2")
                                  .arg(hit && hit != window ? WidgetNamed(hit) : QStringLiteral("nothing"),
                                       WidgetNamed(w));
            }
        }
        if (!text.isEmpty()) {
            // Bare frames do not count as hiding here: a frame stacked above a control leaves its
            // text readable.
            const Sight sight = Look(window, w, InWindow(w, text, window), false);
            if (sight.hidden > 0)
                faults << QStringLiteral("%1 cut%2 the text of %3 (%4 of %5 points hidden)")
                              .arg(sight.by.join(QStringLiteral(", ")),
                                   sight.by.size() == 1 ? QStringLiteral("s") : QString(), WidgetNamed(w))
                              .arg(sight.hidden)
                              .arg(sight.hidden + sight.shown);
        }
    }
    return faults.join(QLatin1Char('\n'));
}

}  // namespace testsupport

namespace testsupport {

namespace {

// Captions of the buttons the walk leaves alone: they write, print, export,
// open files or leave the window.
const QStringList& LeftAloneWords() {
    static const QStringList words = {"保存", "删除", "提交", "打印", "导出", "退出", "关闭", "作废",
                                      "注销", "确定", "确认", "发送", "上传", "打开", "Excel"};
    return words;
}

QString Caption(const QWidget* w) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text() + w->toolTip();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text() + w->toolTip();
    return w->toolTip();
}

bool Walkable(const QWidget* w) {
    if (!(qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w) ||
          qobject_cast<const platform::ActionLabel*>(w)))
        return false;
    if (!w->isVisible() || !w->isEnabled() || w->size().isEmpty())
        return false;
    // Caption and tool tip are searched as one, so a button that shows only a picture is left
    // alone because of its tool tip. A word counts anywhere inside, so longer captions that
    // contain one are left alone as well.
    const QString caption = Caption(w);
    return std::none_of(LeftAloneWords().begin(), LeftAloneWords().end(),
                        [&](const QString& word) { return caption.contains(word); });
}

QString Clicked(const QWidget* w) {
    const QString caption = Caption(w);
    return caption.isEmpty() ? w->objectName() : w->objectName() + QLatin1Char('"') + caption + QLatin1Char('"');
}

// A widget's state before a click. The two flags differ for a widget inside a hidden panel, which
// is not visible though it was not hidden itself: `visible` tells what a click newly showed,
// `hidden` what the click hid and has to be shown again. The pointer turns null if the click
// deletes the widget.
struct WasShown {
    QPointer<QWidget> widget;
    bool hidden;
    bool visible;
};

// "<panel> lies at … past the edge of <holder> …"; empty when it lies inside.
QString PastItsEdge(const QWidget* w) {
    // A widget's geometry is in its parent's coordinates, as is the parent's rect, so the two can
    // be compared as they are. A panel deleted meanwhile arrives as null and gives no fault.
    const QWidget* under = w ? w->parentWidget() : nullptr;
    if (!under || !w->isVisible() || under->rect().contains(w->geometry()))
        return QString();
    return QStringLiteral("%1 lies at %2 past the edge of %3 %4")
        .arg(WidgetNamed(w), Rect(w->geometry()), WidgetNamed(under), Rect(under->rect()));
}

// The panels of `opened` that leave what holds them when the main window of
// `window` is made `size`; the main window takes its size back after.
QStringList PastTheirEdgeWhenShrunk(QWidget* window, const QList<QPointer<QWidget>>& opened, QSize size) {
    QWidget* main = window->window();
    const QSize before = main->size();
    // The window is really resized and its events are handled, so that the panels are judged where
    // the window's own resizing puts them.
    main->resize(size);
    QApplication::processEvents();
    QStringList faults;
    for (const QPointer<QWidget>& w : opened)
        if (const QString past = PastItsEdge(w); !past.isEmpty())
            faults << past + QStringLiteral(" in a main window made %1×%2").arg(size.width()).arg(size.height());
    // Taken back before returning, so that the clicks that follow meet the window at its former
    // size.
    main->resize(before);
    QApplication::processEvents();
    return faults;
}

// What an action showed in `window`: the outermost of the widgets shown now
// and not among `wasVisible`, buttons and labels left out, and not those
// shown under a panel already open over them.
QList<QPointer<QWidget>> ShownSince(QWidget* window, const QSet<const QWidget*>& wasVisible) {
    QList<QPointer<QWidget>> opened;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || wasVisible.contains(w))
            continue;
        QWidget* parent = w->parentWidget();
        // A parent that is newly shown as well stands for this widget, so a panel is listed once
        // and not again for each control on it.
        if (parent && parent != window && !wasVisible.contains(parent))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || w->size().isEmpty())
            continue;
        const QPoint centre = w->mapTo(window, w->rect().center());
        // Something else at the centre, neither inside this widget nor around it, means that it
        // came up beneath a panel, where the user does not see it.
        if (QWidget* top = window->rect().contains(centre) ? ShownAt(window, centre, false) : nullptr;
            top && top != w && !w->isAncestorOf(top) && !top->isAncestorOf(w))
            continue;
        opened << w;
    }
    return opened;
}

// Walks a window depth first: click a button, compare what shows before and after, check what
// opened, go on into it, then put the window back for the next button. `seen_` keeps a fault that
// several ways lead to from being reported twice, and `walked_` keeps a panel from being walked
// again when another button opens it.
class Walker {
public:
    Walker(QWidget* window, int depth, QSize shrunkTo) : window_(window), depth_(depth), shrunkTo_(shrunkTo) {}

    PanelWalk run() {
        walk(window_, QStringList(), 0);
        return result_;
    }

private:
    void walk(QWidget* panel, const QStringList& trail, int level) {
        // A click can delete the panel or the whole window, so both are held by pointers that turn
        // null and are asked again before each use.
        const QPointer<QWidget> holder = panel;
        // Buttons a click reveals are clicked in turn; a window that makes
        // buttons without end is cut short.
        QSet<const QWidget*> clicked;
        for (int clicks = 0; clicks < 100 && window_ && holder && holder->isVisible(); ++clicks) {
            QPointer<QWidget> button;
            // Searched afresh in each round, because the click before may have added, removed,
            // shown or disabled buttons.
            for (QWidget* w : holder->findChildren<QWidget*>())
                if (!clicked.contains(w) && Walkable(w)) {
                    button = w;
                    break;
                }
            if (!button)
                return;
            clicked.insert(button);
            const QStringList path = trail + QStringList{Clicked(button)};
            QList<WasShown> before;
            for (QWidget* w : window_->findChildren<QWidget*>())
                before.append({w, w->isHidden(), w->isVisible()});
            QMdiArea* area = nullptr;
            // Climbs to the area that the window lies in, if there is one, to tell which
            // subwindows the click adds.
            for (QWidget* w = window_->parentWidget(); w && !area; w = w->parentWidget())
                area = qobject_cast<QMdiArea*>(w);
            const QList<QMdiSubWindow*> windows = area ? area->subWindowList() : QList<QMdiSubWindow*>();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            QApplication::processEvents();
            // Carries out pending deletes at once, so that the pointers below already tell what is
            // gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!window_)
                return;
            if (area)
                for (QMdiSubWindow* sub : area->subWindowList())
                    if (!windows.contains(sub) && sub->widget() != window_) {
                        // Another subwindow is not a panel of this window and is closed at once,
                        // so that such windows do not pile up during the walk. Closing it may take
                        // the walked window along, hence the test that follows.
                        sub->close();
                        QApplication::processEvents();
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    }
            if (!window_)
                return;
            // Filled only now and only from widgets that are still alive: a widget made during the
            // click may lie at the address of a deleted one and would then pass for having been
            // visible before.
            QSet<const QWidget*> wasVisible;
            for (const WasShown& s : before)
                if (s.widget && s.visible)
                    wasVisible.insert(s.widget);
            const QList<QPointer<QWidget>> opened = ShownSince(window_, wasVisible);
            if (!opened.isEmpty()) {
                // Counted for each click, so a panel that two buttons open counts twice.
                result_.panels += int(opened.size());
                const QString at = path.join(QStringLiteral(" → "));
                QStringList faults;
                for (const QPointer<QWidget>& w : opened) {
                    faults << PastItsEdge(w);
                    // The check joins its faults with line breaks; they are split again so that
                    // each can be compared with `seen_` on its own.
                    faults << OverlappingControls(window_, w).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                    if (const QString cut = CutDroppedList(w); !cut.isEmpty())
                        faults << cut;
                }
                // A default QSize is invalid, and then the shrinking is left out.
                if (shrunkTo_.isValid())
                    faults << PastTheirEdgeWhenShrunk(window_, opened, shrunkTo_);
                faults.removeAll(QString());
                // Compared without the trail of clicks, so a fault is reported with the first
                // trail that led to it.
                for (const QString& fault : faults)
                    if (!seen_.contains(fault)) {
                        seen_.insert(fault);
                        result_.faults << at + QStringLiteral(" → ") + fault;
                    }
                // With a depth of 1 the window's own buttons are clicked and the panels they open
                // are checked but not entered; a depth of 2 also clicks the buttons inside those
                // panels.
                if (level + 1 < depth_)
                    for (const QPointer<QWidget>& w : opened) {
                        if (!w || !w->isVisible())
                            continue;
                        // Known by its path of names and not by its address, as a panel may be
                        // built anew each time it is opened.
                        const QString name = PanelPath(w);
                        if (walked_.contains(name))
                            continue;
                        walked_.insert(name);
                        walk(w, path, level + 1);
                        if (!window_)
                            return;
                    }
            }
            // The window as before the click, for the next button: what it
            // opened closed, what it hid shown; buttons it revealed stay.
            for (const QPointer<QWidget>& w : opened)
                if (w)
                    w->hide();
            for (const WasShown& s : before)
                if (s.widget && !s.hidden && s.widget->isHidden())
                    s.widget->show();
            QApplication::processEvents();
        }
    }

    // The names from below the window down to `w`, joined by slashes, with the class name where a
    // widget has none. Panels that come out with the same path count as one, and only the first of
    // them is walked.
    QString PanelPath(const QWidget* w) const {
        QStringList names;
        for (; w && w != window_; w = w->parentWidget())
            names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                    : w->objectName());
        return names.join(QLatin1Char('/'));
    }

    QPointer<QWidget> window_;
    int depth_;
    QSize shrunkTo_;
    PanelWalk result_;
    QSet<QString> seen_;
    QSet<QString> walked_;
};

}  // namespace

PanelWalk WalkPanels(QWidget* window, int depth, QSize shrunkTo) { return Walker(window, depth, shrunkTo).run(); }

QStringList PanelsPastTheirEdge(QWidget* window, const std::function<void()>& action, QSize shrunkTo) {
    QSet<const QWidget*> wasVisible;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible())
            wasVisible.insert(w);
    // The action may close and delete the window. Then there is nothing left to measure, and the
    // result is empty, just as when all panels lie inside.
    const QPointer<QWidget> guard = window;
    action();
    if (!guard)
        return {};
    const QList<QPointer<QWidget>> opened = ShownSince(window, wasVisible);
    QStringList faults;
    for (const QPointer<QWidget>& w : opened)
        if (const QString past = PastItsEdge(w); !past.isEmpty())
            faults << past;
    if (shrunkTo.isValid())
        faults << PastTheirEdgeWhenShrunk(window, opened, shrunkTo);
    return faults;
}

namespace {

// The list `w` is, or the one list shown in a frame around it.
QListView* DroppedListOf(QWidget* w) {
    if (auto* list = qobject_cast<QListView*>(w))
        return list;
    QListView* only = nullptr;
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible())
            continue;
        auto* list = qobject_cast<QListView*>(child);
        // Another shown child beside the list, or a second list, means that this is a panel of
        // controls and not the frame of a dropped list.
        if (!list || only)
            return nullptr;
        only = list;
    }
    return only;
}

}  // namespace

// Holds the view against its own rows: it must be as wide as the widest item and high enough for
// five rows, or for all when there are fewer. A widget that is no list, and a list without rows,
// give no fault.
QString CutDroppedList(QWidget* w) {
    QListView* list = DroppedListOf(w);
    if (!list || !list->model())
        return QString();
    const int count = list->model()->rowCount(list->rootIndex());
    if (count == 0)
        return QString();
    QStringList faults;
    int widest = 0;
    QString longest;
    for (int i = 0; i < count; ++i) {
        const QModelIndex index = list->model()->index(i, list->modelColumn(), list->rootIndex());
        if (const int width = list->sizeHintForIndex(index).width(); width > widest) {
            widest = width;
            longest = index.data().toString();
        }
    }
    const QWidget* view = list->viewport();
    if (view->width() < widest)
        faults << QStringLiteral("cuts \"%1\" (%2 of %3 pixels shown)").arg(longest).arg(view->width()).arg(widest);
    // The hint can be -1 when the row gives none; at least 1 keeps the divisions below valid.
    const int rowHeight = std::max(1, list->sizeHintForRow(0));
    const int several = std::min(count, 5);
    // Whole rows only: a view 90 high with rows of 20 shows 4, which is a fault for a list of 8
    // rows and enough for a list of 4.
    if (view->height() / rowHeight < several)
        faults << QStringLiteral("shows %1 of %2 rows").arg(view->height() / rowHeight).arg(count);
    // Its items come from the database, whose names may be longer than the
    // test data's: an item longer than any shows whole as well.
    if (auto* items = qobject_cast<QListWidget*>(list); items && faults.isEmpty()) {
        // The probe goes into the list itself and the events are handled, so that a list which
        // widens with its items can do so before it is measured. It is tried only when the real
        // items fit.
        auto* probe = new QListWidgetItem(longest + QString(24, QChar(u'长')), items);
        QApplication::processEvents();
        const int needed = items->sizeHintForIndex(items->indexFromItem(probe)).width();
        if (view->width() < needed)
            faults << QStringLiteral("cuts an item longer than \"%1\" (%2 of %3 pixels shown)")
                          .arg(longest)
                          .arg(view->width())
                          .arg(needed);
        // Deleting an item also takes it out of its list, which leaves the rows as they were.
        delete probe;
        QApplication::processEvents();
    }
    return faults.isEmpty() ? QString()
                            : QStringLiteral("the dropped list %1 ").arg(WidgetNamed(list)) +
                                  faults.join(QStringLiteral(", "));
}

// The answers last as long as the returned handle: letting go of its last copy deletes the timer
// and clears the five responders. It must therefore be kept in a variable, as a result that is
// ignored would undo everything at once.
std::shared_ptr<void> AnswerDialogsAsLeaving() {
    platform::FileDialog::setResponder([](const platform::FileDialogRecord&) { return QString(); });
    platform::PrinterDialog::setResponder([](QPrinter&) { return false; });
    platform::FontDialog::setResponder([](const platform::FontChoice&) { return std::optional<platform::FontChoice>(); });
    platform::Shell::setResponder([](const platform::ShellRecord&) { return false; });
    platform::WindowActivation::setResponder([](const QString&) { return false; });
    // Any other dialog or pop-up menu is left as it opens.
    auto* closer = new QTimer;
    closer->setInterval(20);
    // The timer also fires inside the event loop of a dialog that is waiting to be answered, which
    // is how that dialog gets closed. Each round closes at most one pop-up and one modal window,
    // so windows opened over one another go from the top down, 20 ms apart.
    QObject::connect(closer, &QTimer::timeout, closer, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer->start();
    return std::shared_ptr<void>(closer, [](void* timer) {
        delete static_cast<QTimer*>(timer);
        platform::FileDialog::setResponder({});
        platform::PrinterDialog::setResponder({});
        platform::FontDialog::setResponder({});
        platform::Shell::setResponder({});
        platform::WindowActivation::setResponder({});
    });
}

}  // namespace testsupport
