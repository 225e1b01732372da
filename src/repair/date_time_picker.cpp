/*
 * Puts a date, an hour and a minute together in one text box and hands the result out through the
 * written signal. Each opening call sets the target and its earliest time, fills the text and
 * loads the marks before the popup is placed and shown. Clicks on cells and days rebuild the text
 * from the chosen hour, the chosen minute cell and the captions on view. OK judges the text, not
 * the marks: PickerOkRule decides separately whether the time is written and whether the popup may
 * close.
 */
#include "repair/date_time_picker.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/prompts.h"
#include "platform/clock.h"
#include "platform/msg_box.h"
#include "platform/popup_place.h"
#include "platform/twips.h"

namespace repair {

using app::named;
using platform::Twips;

namespace {

// Fixed width with the largest unit first. PickerOkRule compares such texts in place of times, so
// a change of format must keep that order.
const QString kMinuteFormat = QStringLiteral("yyyy-MM-dd HH:mm");

const QColor kHourBack(0, 255, 255);
const QColor kFiveMinuteBack(255, 255, 128);
const QColor kMinuteBack(255, 192, 128);
const QColor kMarkedBack(0, 0, 255);
const QColor kMarkedText(255, 255, 255);

void paint(QLabel* cell, const QColor& back, const QColor& text) {
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    cell->setPalette(palette);
}

QColor windowText() { return QGuiApplication::palette().color(QPalette::WindowText); }

// Both halves start at a multiple of five (0 and 30), so testing the cell number gives the same
// answer as testing its minute.
QColor minuteBack(int cell) { return cell % 5 == 0 ? kFiveMinuteBack : kMinuteBack; }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QLabel* cell(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = named<QLabel>(parent, name, caption);
    label->setAlignment(Qt::AlignCenter);
    // A plain label doesn't fill its background, so without this the colours set by paint() would
    // not show.
    label->setAutoFillBackground(true);
    label->setFixedSize(Twips::toPixelsX(375), Twips::toPixelsY(285));
    return label;
}

// A heading over cells captioned "00", "01", … in rows of `columns`.
QGridLayout* cellGrid(QWidget* parent, const QString& headingName, const QString& heading, const QString& cellName,
                      int columns, std::span<QLabel*> cells) {
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    grid->addWidget(named<QLabel>(parent, headingName, heading), 0, 0, 1, columns);
    // Row 0 holds the heading. In four columns cell 7 lands in row 1 + 7 / 4 = 2, column 7 % 4 =
    // 3. Both 24 hours in fours and 30 minutes in fives end at row 6, which leaves row 7 free.
    for (int i = 0; i < int(cells.size()); ++i) {
        // The span refers to the caller's own array, so this fills the popup's Label2 or Label3.
        cells[i] = cell(parent, QStringLiteral("%1(%2)").arg(cellName).arg(i), twoDigits(i));
        grid->addWidget(cells[i], 1 + i / columns, i % columns);
    }
    return grid;
}

}  // namespace

// Text that is no date and time starts at today with the other fields at their defaults; only text
// that isn't empty also gets a message.
PickerStart LoadTimeStart(const QString& text, const QDate& today) {
    PickerStart start;
    const std::optional<QDateTime> at = app::RecognizeDateTime(text);
    if (!at) {
        start.date = today;
        if (!text.isEmpty())
            start.message = QStringLiteral("日期时间非法!");
        return start;
    }
    start.date = at->date();
    start.hour = at->time().hour();
    const int minute = at->time().minute();
    // The minute is split into a half and a cell from 0 to 29: 45 gives half 1 and cell 45 - 30 =
    // 15, while 12 gives half 0 and cell 12.
    start.half = minute >= 30 ? 1 : 0;
    start.minuteCell = minute - 30 * start.half;
    start.marked = true;
    return start;
}

// Cuts a recognized time to the minute. Other text, the empty one included, comes back unchanged,
// so callers can't rely on the result being a time.
QString MinuteText(const QString& text) {
    const std::optional<QDateTime> at = app::RecognizeDateTime(text);
    return at ? at->toString(kMinuteFormat) : text;
}

// The hour keeps two digits but the minute has no leading zero: five past nine ends in "09:5".
// Such a text doesn't sort by time.
QString ShortMinuteText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:")) + QString::number(time.time().minute());
}

// Works on texts alone, without touching the popup. The earliest text has to be in the minute form
// too, or the comparison below means nothing; an empty one refuses no time, since no text sorts
// before it.
PickerOk PickerOkRule(PickerTarget target, const QString& composed, const QString& earliest) {
    PickerOk ok;
    ok.text = MinuteText(composed);
    // A visit time has no earliest limit, so it returns before the comparison and with its own
    // short text form.
    if (target == PickerTarget::VisitTime) {
        ok.write = true;
        if (const auto time = app::RecognizeDateTime(composed))
            ok.text = ShortMinuteText(*time);
        return ok;
    }
    // Texts of this form order like the moments they name.
    const bool early = target != PickerTarget::AnyTime && ok.text < earliest;
    // Every box but the report and dispatch times keeps a refused time: it is written before the check.
    ok.write = (target != PickerTarget::ReportTime && target != PickerTarget::DispatchTime) || !early;
    if (!early)
        return ok;
    // Reached only with a time that is too early; the switch picks the message, and an appointment
    // changes the title as well.
    ok.title = app::kPromptTitle;
    switch (target) {
    case PickerTarget::ReportTime: ok.message = QStringLiteral("新报修时间不能小于原报修时间!"); break;
    case PickerTarget::Appointment:
        ok.message = QStringLiteral("预约时间必须大于报修时间！");
        ok.title = QStringLiteral("系统 提示");
        break;
    case PickerTarget::Arrival: ok.message = QStringLiteral("到达时间必须大于报修时间!"); break;
    case PickerTarget::Completion: ok.message = QStringLiteral("完成时间必须大于到达时间!"); break;
    case PickerTarget::VisitTime: break;  // taken above
    case PickerTarget::DispatchTime: ok.message = QStringLiteral("派工日期不能早于报修接待日期!"); break;
    // Not reached with this target, for which early is false.
    case PickerTarget::AnyTime: break;
    }
    return ok;
}

DateTimePickerPopup::DateTimePickerPopup(QWidget* parent, PickerLayout layout) : QFrame(parent), layout_(layout) {
    setObjectName(QStringLiteral("Picture4"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    // The popup lies over other widgets of its parent, which would show through an unfilled frame.
    setAutoFillBackground(true);
    platform::KeepInsideHolder(this);

    auto* title = named<QLabel>(this, QStringLiteral("Label1(17)"), QStringLiteral("日期及时间"));
    Text3 = named<QLineEdit>(this, QStringLiteral("Text3"));
    Command7 = app::NewButton(this, QStringLiteral("Command7"), QStringLiteral("确定"));
    Command8 = app::NewButton(this, QStringLiteral("Command8"), QStringLiteral("取消"));
    MonthView1 = named<QCalendarWidget>(this, QStringLiteral("MonthView1"));
    // The month view's twip size came from another platform's fonts: here it
    // takes at least what its seven columns and six weeks need.
    MonthView1->setFixedSize(MonthView1->sizeHint().expandedTo(QSize(Twips::toPixelsX(3000), Twips::toPixelsY(2250))));

    auto* hours = cellGrid(this, QStringLiteral("Label1(15)"), QStringLiteral("请选择小时"), QStringLiteral("Label2"),
                           4, Label2);
    // The minutes have their arrows in row 7. The hours have nothing there, so the stretch lets
    // that row take the spare height and keeps the hour cells together above it.
    hours->setRowStretch(7, 1);
    auto* minutes = cellGrid(this, QStringLiteral("Label1(16)"), QStringLiteral("请选择分钟"), QStringLiteral("Label3"),
                             5, Label3);
    Label4[0] = named<QLabel>(this, QStringLiteral("Label4(0)"), QStringLiteral(">"));
    Label4[1] = named<QLabel>(this, QStringLiteral("Label4(1)"), QStringLiteral("<"));
    minutes->addWidget(Label4[0], 7, 0, Qt::AlignLeft);
    minutes->addWidget(Label4[1], 7, 4, Qt::AlignRight);
    Label4[1]->hide();

    // Labels have no click signal; eventFilter makes clicks out of their mouse releases.
    for (QLabel* l : Label2)
        l->installEventFilter(this);
    for (QLabel* l : Label3)
        l->installEventFilter(this);
    for (QLabel* l : Label4) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    if (layout_ == PickerLayout::Closing)
        buildClosingLayout(title, hours, minutes);
    else
        buildReceptionLayout(title, hours, minutes);

    // Has to follow the layouts, since Command45 is created by the closing one and connected only
    // if it exists.
    wire();

    paintHours(-1);
    showHalf(0, false);
    hide();
}

void DateTimePickerPopup::buildReceptionLayout(QLabel* title, QLayout* hours, QLayout* minutes) {
    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addWidget(Text3, 1);
    top->addWidget(Command7);
    top->addWidget(Command8);
    auto* body = new QHBoxLayout;
    body->addWidget(MonthView1, 0, Qt::AlignTop);
    body->addLayout(hours);
    body->addLayout(minutes);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(body);
    // open() and OpenAbove place the popup by its size, so it gets one here, before it is first
    // shown.
    resize(sizeHint().expandedTo(QSize(Twips::toPixelsX(6855), Twips::toPixelsY(2700))));
}

void DateTimePickerPopup::buildClosingLayout(QLabel* title, QLayout* hours, QLayout* minutes) {
    QPalette light = palette();
    light.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(light);
    Command45 = app::NewButton(this, QStringLiteral("Command45"), QStringLiteral("日期\n选择"));
    Command45->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // In this layout the text changes only through the cells, the calendar and the opening calls.
    Text3->setReadOnly(true);
    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addWidget(Text3, 1);
    auto* cells = new QHBoxLayout;
    cells->addLayout(hours);
    cells->addSpacing(Twips::toPixelsX(150));
    cells->addLayout(minutes);
    auto* middle = new QVBoxLayout;
    middle->addLayout(top);
    middle->addLayout(cells);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command7);
    buttons->addWidget(Command8);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Command45);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(sizeHint().expandedTo(QSize(Twips::toPixelsX(5745), Twips::toPixelsY(3135))));
    // The month view lies over the cells, hidden until asked for.
    MonthView1->move(Command45->sizeHint().width() + 12, Text3->sizeHint().height() + 10);
    MonthView1->hide();
}

void DateTimePickerPopup::wire() {
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    if (Command45)
        connect(Command45, &QPushButton::clicked, this, [this] { Command45_Click(); });
}

void DateTimePickerPopup::OpenForReportTime(const QString& boxText, const QWidget* box) {
    target_ = PickerTarget::ReportTime;
    // The box's present time is the limit, cut to the minute like the text that OK will compare.
    // With seconds kept, "08:07" would sort before "08:07:30" and an unchanged time would be
    // refused.
    earliest_ = MinuteText(boxText);
    readEarliest_ = nullptr;
    Text3->setText(earliest_);
    LoadTime(boxText);
    open(box, box, Qt::AlignLeft);
}

// The report time is passed as a function and read when OK is pressed, so a change made to it
// while the popup is open still counts.
void DateTimePickerPopup::OpenForAppointment(const QString& boxText, std::function<QString()> reportTime,
                                             const QWidget* box) {
    target_ = PickerTarget::Appointment;
    readEarliest_ = std::move(reportTime);
    Text3->setText(boxText);
    LoadTime(boxText);
    open(box, box, Qt::AlignRight);
}

// The report time is kept as passed and compared as text, so the caller must give it in the minute
// form. Without a button the popup is placed by the box alone.
void DateTimePickerPopup::OpenForArrival(const QString& boxText, const QString& reportTime, const QWidget* box,
                                         const QWidget* button) {
    target_ = PickerTarget::Arrival;
    earliest_ = reportTime;
    readEarliest_ = nullptr;
    Text3->setText(MinuteText(boxText));
    LoadTime(boxText);
    open(box, button ? button : box, Qt::AlignLeft);
}

// Like the appointment, the limit is asked for at OK, here the arrival time.
void DateTimePickerPopup::OpenForCompletion(const QString& boxText, std::function<QString()> arrival,
                                            const QWidget* box, const QWidget* button) {
    target_ = PickerTarget::Completion;
    readEarliest_ = std::move(arrival);
    Text3->setText(boxText);
    LoadTime(boxText);
    open(box, button ? button : box, Qt::AlignLeft);
}

void DateTimePickerPopup::OpenForVisitTime(const QString& boxText, const QWidget* box, const QWidget* button) {
    // Set before LoadTime, which words its message by the target.
    target_ = PickerTarget::VisitTime;
    earliest_.clear();
    readEarliest_ = nullptr;
    Text3->setText(MinuteText(boxText));
    LoadTime(boxText);
    open(box, button ? button : box, Qt::AlignLeft);
}

void DateTimePickerPopup::OpenAbove(PickerTarget target, const QString& boxText, const QString& earliest,
                                    const QWidget* box, const QWidget* button) {
    target_ = target;
    earliest_ = earliest;
    readEarliest_ = nullptr;
    Text3->setText(MinuteText(boxText));
    LoadTime(boxText);
    QWidget* area = parentWidget();
    // Without a box, button or parent the popup shows where it last was.
    if (box && button && area) {
        // 15 twips above the button, on the box's left edge.
        const int left = box->mapTo(area, QPoint(0, 0)).x();
        const int top = button->mapTo(area, QPoint(0, 0)).y() - height() - Twips::toPixelsY(15);
        // Near the upper or left edge the popup is held at 0. With the button at y 100 and a
        // height of 200 the top would be negative, so the popup covers the button instead of being
        // cut off.
        move(std::max(0, left), std::max(0, top));
    }
    show();
    raise();
}

void DateTimePickerPopup::open(const QWidget* box, const QWidget* under, Qt::Alignment side) {
    QWidget* area = parentWidget();
    if (box && under && area) {
        // 30 twips of gap under the box (or its button), on the box's edge.
        const QPoint boxAt = box->mapTo(area, QPoint(0, 0));
        const QPoint underAt = under->mapTo(area, QPoint(0, 0));
        // Left edge and width come from the box, top and height from the widget under which the
        // popup goes, so a lower button moves it down but not sideways.
        QRect anchor(QPoint(boxAt.x(), underAt.y()), QSize(box->width(), under->height()));
        anchor.setBottom(anchor.bottom() + Twips::toPixelsY(30));
        move(platform::PlaceBelowOrAbove(size(), anchor, area->rect(), side));
    }
    show();
    raise();
}

// Sets the marks and the calendar but leaves Text3 alone; the opening calls fill that first.
void DateTimePickerPopup::LoadTime(const QString& text) {
    const PickerStart start = LoadTimeStart(text, platform::Clock::today());
    // The choice is stored before the cells are painted, because showHalf reads the chosen minute
    // cell.
    chosenHour_ = start.hour;
    chosenMinuteCell_ = start.minuteCell;
    chosenHalf_ = start.half;
    if (!start.message.isEmpty()) {
        // The closing window says it without the mark, OK only, under the program's title.
        if (layout_ == PickerLayout::Closing || target_ == PickerTarget::VisitTime)
            platform::MsgBox::plain(QStringLiteral("日期时间非法"));
        else
            app::Inform(start.message);
    }
    // Setting the date from code doesn't emit clicked, so MonthView1_DateClick doesn't run and the
    // text of the box stays as it was opened.
    MonthView1->setSelectedDate(start.date);
    MonthView1->setCurrentPage(start.date.year(), start.date.month());
    paintHours(start.marked ? start.hour : -1);
    showHalf(start.half, start.marked);
}

// Repaints all the hours, so the old mark goes without being remembered; -1 matches no cell and
// clears them.
void DateTimePickerPopup::paintHours(int marked) {
    for (int i = 0; i < 24; ++i)
        paint(Label2[i], i == marked ? kMarkedBack : kHourBack, i == marked ? kMarkedText : windowText());
}

// Changes only what is on view: the thirty labels are reused, so cell 7 reads "07" in half 0 and
// "37" in half 1. The chosen cell and its half stay as they are.
void DateTimePickerPopup::showHalf(int half, bool markChosen) {
    shownHalf_ = half;
    for (int i = 0; i < 30; ++i) {
        Label3[i]->setText(twoDigits(i + 30 * half));
        const bool marked = markChosen && i == chosenMinuteCell_;
        paint(Label3[i], marked ? kMarkedBack : minuteBack(i), marked ? kMarkedText : windowText());
    }
    Label4[0]->setVisible(half == 0);
    Label4[1]->setVisible(half == 1);
}

// Uses the chosen hour and cell as indexes without a check, so they must stay within 0 to 23 and 0
// to 29. With cell 7 chosen and the second half on view, the minute read is 37.
QString DateTimePickerPopup::composed(const QDate& date) const {
    // The minute is the caption shown now: after a half switch, that half's.
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + Label2[chosenHour_]->text() +
           QLatin1Char(':') + Label3[chosenMinuteCell_]->text();
}

void DateTimePickerPopup::Label2_Click(int index) {
    paintHours(index);
    // Stored before the text is composed, which reads the chosen hour.
    chosenHour_ = index;
    Text3->setText(composed(MonthView1->selectedDate()));
}

void DateTimePickerPopup::Label3_Click(int index) {
    for (int i = 0; i < 30; ++i)
        paint(Label3[i], i == index ? kMarkedBack : minuteBack(i), i == index ? kMarkedText : windowText());
    chosenMinuteCell_ = index;
    Text3->setText(composed(MonthView1->selectedDate()));
    // Remembers the half in which the cell was clicked, so that Label4_Click marks it again only
    // there.
    chosenHalf_ = shownHalf_;
}

// Index 0 is ">" and leads to the second half. The text is not rewritten by the switch. After a
// click on 37 (cell 7, half 1), "<" shows the first half unmarked, and ">" brings the mark on 37
// back.
void DateTimePickerPopup::Label4_Click(int index) {
    const int half = index == 0 ? 1 : 0;
    showHalf(half, chosenHalf_ == half);
}

void DateTimePickerPopup::MonthView1_DateClick(const QDate& date) {
    // Takes the day from the signal and keeps the chosen hour and minute.
    Text3->setText(composed(date));
    Text3->setFocus();
    // In the closing layout the calendar covers the cells, so it goes once a day is picked.
    if (layout_ == PickerLayout::Closing)
        MonthView1->hide();
}

void DateTimePickerPopup::Command45_Click() {
    MonthView1->setVisible(!MonthView1->isVisible());
    // The cells were created after the calendar and therefore lie above it; without the raise they
    // would cover it.
    MonthView1->raise();
}

void DateTimePickerPopup::Command7_Click() {
    // The function, when one is set, takes precedence over the stored text.
    const PickerOk ok = PickerOkRule(target_, Text3->text(), readEarliest_ ? readEarliest_() : earliest_);
    // Sent before any message, so for targets that keep a refused time the receiver already has it
    // while the message is shown.
    if (ok.write)
        emit written(ok.text);
    // The popup stays open for a correction, even when the time was written above.
    if (!ok.close()) {
        platform::MsgBox::information(ok.message, ok.title);
        Text3->setFocus();
        return;
    }
    hide();
}

// Cancel emits nothing and takes nothing back: a time written by an earlier refused OK stays
// written.
void DateTimePickerPopup::Command8_Click() { hide(); }

// Returning true ends the event at the label; false lets it go its normal way.
bool DateTimePickerPopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* label = qobject_cast<QLabel*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The label that was pressed also gets the release when the mouse has moved off it, so the
    // position is checked: dragging away cancels the click.
    if (!label || mouse->button() != Qt::LeftButton || !label->rect().contains(mouse->position().toPoint()))
        return false;
    for (int i = 0; i < 24; ++i)
        if (label == Label2[i]) {
            Label2_Click(i);
            return true;
        }
    for (int i = 0; i < 30; ++i)
        if (label == Label3[i]) {
            Label3_Click(i);
            return true;
        }
    for (int i = 0; i < 2; ++i)
        if (label == Label4[i]) {
            Label4_Click(i);
            return true;
        }
    return false;
}

}  // namespace repair
