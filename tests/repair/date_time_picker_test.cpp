/*
 * Checks how a time text becomes the cells of a date and time picker, and when a composed time is
 * taken, refused or written despite a message. The first two tests run LoadTimeStart and
 * PickerOkRule over tables of cases without any widget. The PickerTest tests drive real popups on
 * a host window: opening loads the text, clicks on day, hour and minute cells recompose Text3, and
 * Command7 applies the rule and emits written, which a connected handler copies into the box being
 * served. The clock is fixed at 2026-03-18, and each expected message must be queued before the
 * step that shows it.
 */
#include "repair/date_time_picker.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <span>

#include "platform/twips.h"
#include "support/window_test.h"

namespace {

using repair::DateTimePickerPopup;
using repair::PickerTarget;

// The minute grid has thirty cells for sixty minutes, so a minute is held as a cell and a half.
// Text that gives no valid date falls back to the given day with everything at zero.
TEST(LoadTimeStart, CellsAndHalfOfATimeText) {
    const QDate today(2026, 3, 18);
    const struct {
        const char* text;
        QDate date;
        // Minute 45 is cell 15 of half 1, since 45 - 30 = 15. The border lies between 29, which is
        // cell 29 of half 0, and 30, which is cell 0 of half 1.
        int hour, minuteCell, half;
        // Tells a real midnight from no time at all: a bare date gives 0, 0, 0 and is marked,
        // while empty or bad text gives the same zeros unmarked, so no cell is coloured.
        bool marked;
        // Empty text is an ordinary start and stays silent. Text that is no date, or a day the
        // calendar lacks such as 30 February, brings the message.
        const char* message;
    } cases[] = {
        {"2019-07-23 08:45", {2019, 7, 23}, 8, 15, 1, true, ""},
        {"2019-07-23 08:30", {2019, 7, 23}, 8, 0, 1, true, ""},
        {"2019-07-23 08:29", {2019, 7, 23}, 8, 29, 0, true, ""},
        {"2019-7-3 23:59:59", {2019, 7, 3}, 23, 29, 1, true, ""},
        {"2019-07-23", {2019, 7, 23}, 0, 0, 0, true, ""},
        {"", today, 0, 0, 0, false, ""},
        {"abc", today, 0, 0, 0, false, "日期时间非法!"},
        {"2019-02-30 08:45", today, 0, 0, 0, false, "日期时间非法!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The fallback day is passed in, so the result does not depend on the machine's clock.
        const repair::PickerStart s = repair::LoadTimeStart(QString::fromUtf8(c.text), today);
        EXPECT_EQ(s.date, c.date);
        EXPECT_EQ(s.hour, c.hour);
        EXPECT_EQ(s.minuteCell, c.minuteCell);
        EXPECT_EQ(s.half, c.half);
        EXPECT_EQ(s.marked, c.marked);
        EXPECT_EQ(s.message, QString::fromUtf8(c.message));
    }
}

// A time is refused only when it is earlier than the earliest one. Equal times pass for every
// target tried here, although several messages say the time must be greater.
TEST(PickerOkRule, NoBoxTakesATimeBeforeItsEarliest) {
    constexpr auto R = PickerTarget::ReportTime;
    constexpr auto A = PickerTarget::Appointment;
    constexpr auto Arr = PickerTarget::Arrival;
    constexpr auto C = PickerTarget::Completion;
    constexpr auto Any = PickerTarget::AnyTime;
    constexpr auto D = PickerTarget::DispatchTime;
    const struct {
        PickerTarget target;
        const char* composed;
        const char* earliest;  // the opened report time, the report time box, the order's report time, the arrival
        // Whether the box takes the text. Only the report time and the dispatch time hold a
        // refused value back; the other targets hand it over together with the message.
        bool write;
        // The text comes back padded when it reads as a date and time, so 2019-7-24 8:05 becomes
        // 2019-07-24 08:05. It is filled in even when write is false.
        const char* text;
        const char* message;
        // The appointment's title has a space inside it, unlike the others, so titles are compared
        // exactly per target.
        const char* title;
    } cases[] = {
        {R, "2019-07-23 08:44", "2019-07-23 08:45", false, "2019-07-23 08:44", "新报修时间不能小于原报修时间!",
         "系统提示"},
        {R, "2019-07-23 08:45", "2019-07-23 08:45", true, "2019-07-23 08:45", "", ""},
        {R, "2019-7-24 8:05", "2019-07-23 08:45", true, "2019-07-24 08:05", "", ""},
        {R, "", "", true, "", "", ""},
        // A refused appointment, arrival or completion is written all the same.
        {A, "2019-07-23 08:44", "2019-07-23 08:45", true, "2019-07-23 08:44", "预约时间必须大于报修时间！",
         "系统 提示"},
        {A, "2019-07-23 8:45", "2019-07-23 08:45", true, "2019-07-23 08:45", "", ""},
        {A, "2019-07-23 09:00", "2019-07-23 08:45", true, "2019-07-23 09:00", "", ""},
        {A, "下午", "2019-07-23 08:45", true, "下午", "", ""},  // no date: compared as it stands
        {Arr, "2019-07-23 08:44", "2019-07-23 08:45", true, "2019-07-23 08:44", "到达时间必须大于报修时间!",
         "系统提示"},
        {Arr, "2019-07-23 08:45", "2019-07-23 08:45", true, "2019-07-23 08:45", "", ""},
        {C, "2019-07-23 09:59", "2019-07-23 10:00", true, "2019-07-23 09:59", "完成时间必须大于到达时间!", "系统提示"},
        {C, "2019-07-23 10:00", "2019-07-23 10:00", true, "2019-07-23 10:00", "", ""},
        {C, "2019-07-23 10:00", "", true, "2019-07-23 10:00", "", ""},  // no arrival yet
        // The repair centre: an appointment at any time; a dispatch time refused and not taken.
        {Any, "2019-07-23 08:44", "2019-07-23 08:45", true, "2019-07-23 08:44", "", ""},
        {Any, "", "2019-07-23 08:45", true, "", "", ""},
        {D, "2019-07-23 08:44", "2019-07-23 08:45", false, "2019-07-23 08:44", "派工日期不能早于报修接待日期!",
         "系统提示"},
        {D, "2019-07-23 8:45", "2019-07-23 08:45", true, "2019-07-23 08:45", "", ""},
        {D, "", "2019-07-23 08:45", false, "", "派工日期不能早于报修接待日期!", "系统提示"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.composed);
        const repair::PickerOk ok = repair::PickerOkRule(c.target, QString::fromUtf8(c.composed),
                                                         QString::fromUtf8(c.earliest));
        EXPECT_EQ(ok.write, c.write);
        EXPECT_EQ(ok.text, QString::fromUtf8(c.text));
        EXPECT_EQ(ok.message, QString::fromUtf8(c.message));
        EXPECT_EQ(ok.title, QString::fromUtf8(c.title));
        // The picker closes exactly when there is no message. Writing and closing are separate: a
        // refused appointment has write true and close() false, so it lands in its box while the
        // picker stays open.
        EXPECT_EQ(ok.close(), *c.message == '\0');
    }
}

// Two edit boxes on a host stand in for the calling window, with one popup serving both. The boxes
// and popups are children of host and are deleted with it, so the raw pointers own nothing.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Positions are set in twips, 1440 to the inch. At 96 dpi one pixel is 15 twips, which
        // makes the expected pixel positions the same on every screen.
        platform::Twips::setDpiForTests(96, 96);
        host.resize(1000, 700);
        reportBox = new QLineEdit(&host);
        reportBox->setGeometry(100, 60, 160, 24);
        appointmentBox = new QLineEdit(&host);
        appointmentBox->setGeometry(700, 60, 160, 24);
        picker = new DateTimePickerPopup(&host);
        // The caller writes the box the picker serves.
        QObject::connect(picker, &DateTimePickerPopup::written, [this](const QString& text) {
            // Keeps each emitted text in order, so a test can tell a time that was held back from
            // one that was written and later replaced.
            written << text;
            (picker->target() == PickerTarget::ReportTime ? reportBox : appointmentBox)->setText(text);
        });
        // A child widget reports itself visible only while its parents are shown, so the
        // visibility checks need the host on screen.
        host.show();
    }
    // The dpi setting is static and would otherwise carry over into later tests.
    void TearDown() override { platform::Twips::setDpiForTests(0, 0); }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A click on a day of the picker's month view.
    void clickDate(const QDate& day) { testsupport::clickDay(picker, "MonthView1", day); }

    // Per cell: M marked (blue on white), Y light yellow, O light orange, C cyan, ? anything else.
    static QString colours(std::span<QLabel* const> cells) {
        QString s;
        for (const QLabel* c : cells) {
            const QColor back = c->palette().color(QPalette::Window);
            const QColor text = c->palette().color(QPalette::WindowText);
            if (back == QColor(0, 0, 255) && text == QColor(255, 255, 255))
                s += 'M';
            else if (text != QGuiApplication::palette().color(QPalette::WindowText))
                s += '?';
            else if (back == QColor(255, 255, 128))
                s += 'Y';
            else if (back == QColor(255, 192, 128))
                s += 'O';
            else if (back == QColor(0, 255, 255))
                s += 'C';
            else
                s += '?';
        }
        return s;
    }
    // The minute colours with these cells marked.
    static QString minutesMarking(std::initializer_list<int> marked) {
        // Six groups of five make the thirty cells. The first of each group is the yellow one, so
        // minutes 0, 5, 10 and so on stand out in either half.
        QString s = QStringLiteral("YOOOO").repeated(6);
        for (int i : marked)
            s[i] = 'M';
        return s;
    }
    QString captions() const {
        QStringList list;
        for (const QLabel* c : picker->Label3)
            list << c->text();
        return list.join(',');
    }
    // The thirty two-digit captions of one half: run(0) is 00 to 29 and run(30) is 30 to 59.
    static QString run(int from) {
        QStringList list;
        for (int i = from; i < from + 30; ++i)
            list << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        return list.join(',');
    }
    // Also checks that exactly one of the two arrows is visible. The one leading back is shown
    // during the second half, so its visibility gives the answer.
    bool secondHalfShown() const {
        EXPECT_NE(picker->Label4[0]->isVisible(), picker->Label4[1]->isVisible());
        return picker->Label4[1]->isVisible();
    }

    // The clock and the message script are declared before host, so they are destroyed after it
    // and outlast the widgets.
    testsupport::FixedClock clock{QStringLiteral("2026-03-18 10:20:30")};
    testsupport::ScriptedMessages messages;
    QWidget host;
    QLineEdit* reportBox = nullptr;
    QLineEdit* appointmentBox = nullptr;
    DateTimePickerPopup* picker = nullptr;
    QStringList written;
};

TEST_F(PickerTest, LoadTimeMarksTheCellsOfTheTextAndColoursEveryReload) {
    testsupport::retypeText(reportBox, QStringLiteral("2019-7-23 8:45"));
    picker->OpenForReportTime(reportBox->text(), reportBox);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->pos(), QPoint(100, 60 + 24 + 2));  // 30 twips under the box
    // The box holds 2019-7-23 8:45; the picker shows it padded.
    EXPECT_EQ(picker->Text3->text(), "2019-07-23 08:45");
    EXPECT_EQ(picker->MonthView1->selectedDate(), QDate(2019, 7, 23));
    EXPECT_EQ(picker->MonthView1->monthShown(), 7);
    EXPECT_EQ(colours(picker->Label2), QString(24, 'C').replace(8, 1, 'M'));
    EXPECT_EQ(captions(), run(30));
    EXPECT_EQ(colours(picker->Label3), minutesMarking({15}));
    EXPECT_TRUE(secondHalfShown());

    // Going from 08:45 to 23:05 changes the half as well: captions must return to 00 to 29, and
    // the old marks on hour 8 and cell 15 must go.
    picker->LoadTime(QStringLiteral("2019-07-23 23:05"));
    EXPECT_EQ(captions(), run(0));
    EXPECT_EQ(colours(picker->Label3), minutesMarking({5}));
    EXPECT_EQ(colours(picker->Label2), QString(24, 'C').replace(23, 1, 'M'));
    EXPECT_FALSE(secondHalfShown());

    for (const char* text : {"abc", ""}) {
        SCOPED_TRACE(text);
        if (*text)
            messages.expect(QStringLiteral("日期时间非法!"));
        // A valid time is loaded first in each round, so there are marks, captions and a half for
        // the bad or empty text to reset.
        picker->LoadTime(QStringLiteral("2019-07-23 08:45"));
        picker->LoadTime(QString::fromUtf8(text));
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(picker->MonthView1->selectedDate(), QDate(2026, 3, 18));
        EXPECT_EQ(colours(picker->Label2), QString(24, 'C'));
        EXPECT_EQ(captions(), run(0));
        EXPECT_EQ(colours(picker->Label3), minutesMarking({}));
        EXPECT_FALSE(secondHalfShown());
        EXPECT_EQ((std::array{picker->chosenHour(), picker->chosenMinuteCell(), picker->chosenHalf()}),
                  (std::array{0, 0, 0}));
    }
    // One message for two rounds shows that the empty text stayed silent. The ASSERT also guards
    // the index used next.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].title, "系统提示");
    EXPECT_EQ(messages.shown()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(picker->Text3->text(), "2019-07-23 08:45");  // LoadTime leaves it
    // Nothing chosen: a date click composes midnight.
    clickDate(QDate(2026, 3, 20));
    EXPECT_EQ(picker->Text3->text(), "2026-03-20 00:00");
}

TEST_F(PickerTest, HalfSwitchKeepsTheChosenMinuteAndComposingTakesTheShownCaption) {
    picker->OpenForReportTime(QStringLiteral("2019-07-23 08:45"), reportBox);
    // The chosen minute is remembered as cell 15 of half 1. Showing the first half leaves that
    // choice alone but marks nothing, and switching back brings the mark up again.
    click(picker->Label4[1]);  // "<"
    EXPECT_EQ(captions(), run(0));
    EXPECT_EQ(colours(picker->Label3), minutesMarking({}));
    EXPECT_FALSE(secondHalfShown());
    click(picker->Label4[0]);  // ">"
    EXPECT_EQ(colours(picker->Label3), minutesMarking({15}));
    EXPECT_TRUE(secondHalfShown());
    EXPECT_EQ(picker->Text3->text(), "2019-07-23 08:45");  // the switch composes nothing

    click(picker->Label4[1]);
    clickDate(QDate(2019, 7, 24));
    // The minute is read from the caption now in the chosen cell. Cell 15 was picked as 45, but
    // with the first half showing it reads 15, so the new day composes 08:15.
    EXPECT_EQ(picker->Text3->text(), "2019-07-24 08:15");
    EXPECT_EQ(host.focusWidget(), picker->Text3);
    click(picker->Label2[9]);
    EXPECT_EQ(picker->Text3->text(), "2019-07-24 09:15");
    EXPECT_EQ(colours(picker->Label2), QString(24, 'C').replace(9, 1, 'M'));
    // An hour or day click does not touch the stored half, even though the text already says
    // 09:15. Only a minute click sets cell and half together.
    EXPECT_EQ(picker->chosenHalf(), 1);  // until a minute of the first half is clicked

    click(picker->Label3[20]);
    EXPECT_EQ(picker->Text3->text(), "2019-07-24 09:20");
    EXPECT_EQ(colours(picker->Label3), minutesMarking({20}));
    EXPECT_EQ(picker->chosenHalf(), 0);
    click(picker->Label4[0]);
    // Minute 20 belongs to the first half, so cell 20 of the second half, captioned 50, must not
    // be marked.
    EXPECT_EQ(colours(picker->Label3), minutesMarking({}));
    click(picker->Label3[0]);
    // Cell 0 of the second half is minute 30.
    EXPECT_EQ(picker->Text3->text(), "2019-07-24 09:30");
    EXPECT_EQ(picker->chosenHalf(), 1);
}

TEST_F(PickerTest, ReportTimeRefusedEarlierThanWhenOpenedAcceptedLater) {
    testsupport::retypeText(reportBox, QStringLiteral("2019-07-23 08:45"));
    picker->OpenForReportTime(reportBox->text(), reportBox);
    // The picker opened on 45 and so shows the second half: cell 14 is minute 44, one below the
    // opened time.
    click(picker->Label3[14]);
    messages.expect(QStringLiteral("新报修时间不能小于原报修时间!"));
    click(picker->Command7);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(host.focusWidget(), picker->Text3);
    // A refused report time is not emitted at all, so its box keeps the old value.
    EXPECT_TRUE(written.isEmpty());

    click(picker->Label3[16]);
    click(picker->Command7);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(reportBox->text(), "2019-07-23 08:46");

    // Opened again, the time it opened with is the new one.
    picker->OpenForReportTime(reportBox->text(), reportBox);
    // Cell 15 gives 08:45, the time accepted at the first opening. It is refused now because the
    // limit moved to 08:46 with the new opening.
    click(picker->Label3[15]);
    messages.expect(QStringLiteral("新报修时间不能小于原报修时间!"));
    click(picker->Command7);
    EXPECT_EQ(written, QStringList{"2019-07-23 08:46"});
}

TEST_F(PickerTest, AppointmentBeforeReportIsWrittenThenRefusedEqualIsAccepted) {
    testsupport::retypeText(reportBox, QStringLiteral("2019-07-23 08:45"));
    testsupport::retypeText(appointmentBox, QStringLiteral("2019-07-23 10:00"));
    // The report time goes in as a function, not as text, so the picker can read the box when the
    // check is made instead of holding a copy from opening.
    picker->OpenForAppointment(
        appointmentBox->text(), [this] { return reportBox->text(); }, appointmentBox);
    EXPECT_EQ(picker->pos().x() + picker->width(), 700 + 160);  // right edges line up
    EXPECT_EQ(picker->Text3->text(), "2019-07-23 10:00");

    // Only the day moves; 10:00 stays, which puts the appointment on the day before the report.
    clickDate(QDate(2019, 7, 22));
    messages.expect(QStringLiteral("预约时间必须大于报修时间！"));
    click(picker->Command7);
    EXPECT_EQ(messages.shown().last().title, "系统 提示");
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(appointmentBox->text(), "2019-07-22 10:00");  // the refused time stays in its box
    click(picker->Command8);
    EXPECT_FALSE(picker->isVisible());
    // Command8 closes without emitting, so the list still holds just the one write made by
    // Command7.
    EXPECT_EQ(written, QStringList{"2019-07-22 10:00"});

    picker->OpenForAppointment(
        appointmentBox->text(), [this] { return reportBox->text(); }, appointmentBox);
    clickDate(QDate(2019, 7, 23));
    // The picker reopened on 2019-07-22 10:00, the refused value. Day, hour and half each need a
    // click before cell 15 stands for 45.
    click(picker->Label2[8]);
    click(picker->Label4[0]);
    click(picker->Label3[15]);
    EXPECT_EQ(picker->Text3->text(), "2019-07-23 08:45");
    click(picker->Command7);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(appointmentBox->text(), "2019-07-23 08:45");
    // The count is still one, from the refusal above: an appointment equal to the report time
    // brings no message.
    EXPECT_EQ(messages.shown().size(), 1);
}

// The closing window's picker: the month view waits behind 日期  选择, a day
// click puts it away, and its two boxes refuse times before their earliest.
TEST_F(PickerTest, TheClosingLayoutHidesTheMonthViewAndGuardsArrivalAndCompletion) {
    // A second popup beside the fixture's own, which serves for comparison. It has its own handler
    // below, so its writes do not reach the fixture's list.
    auto* closing = new DateTimePickerPopup(&host, repair::PickerLayout::Closing);
    QLineEdit* arrival = reportBox;
    QLineEdit* completion = appointmentBox;
    // The handler refers to locals of this test, so the popup must not emit after the body has
    // returned. It asks target() at each write, since the same popup serves arrival first and
    // completion later.
    QObject::connect(closing, &DateTimePickerPopup::written, [&](const QString& text) {
        (closing->target() == PickerTarget::Arrival ? arrival : completion)->setText(text);
    });
    ASSERT_NE(closing->Command45, nullptr);
    EXPECT_EQ(picker->Command45, nullptr);

    // In this layout the message for a bad text has no exclamation mark and no icon, unlike the
    // one in the standard layout.
    messages.expect(QStringLiteral("日期时间非法"));
    closing->OpenForArrival(QStringLiteral("abc"), QStringLiteral("2019-07-23 08:45"), arrival);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    EXPECT_FALSE(closing->MonthView1->isVisible());
    click(closing->Command45);
    EXPECT_TRUE(closing->MonthView1->isVisible());
    const auto clickDay = [closing](const QDate& day) { testsupport::clickDay(closing, "MonthView1", day); };
    clickDay(QDate(2019, 7, 23));
    EXPECT_FALSE(closing->MonthView1->isVisible());
    click(closing->Command45);
    click(closing->Command45);
    EXPECT_FALSE(closing->MonthView1->isVisible());  // pressed twice: as it was

    // Composed on the closing picker: 2019-07-23 08:00, before the report time.
    click(closing->Command45);
    // The bad text left hour and minute at zero, so the day alone composes 00:00 and hour cell 8
    // makes it 08:00, short of the 08:45 report time.
    clickDay(QDate(2019, 7, 23));
    click(closing->Label2[8]);
    messages.expect(QStringLiteral("到达时间必须大于报修时间!"));
    click(closing->Command7);
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(closing->isVisible());
    EXPECT_EQ(arrival->text(), "2019-07-23 08:00");  // kept in its box
    // The refusal kept the picker open with its day and minute, so one hour click is enough to
    // reach 09:00, which passes.
    click(closing->Label2[9]);
    click(closing->Command7);
    EXPECT_FALSE(closing->isVisible());
    EXPECT_EQ(arrival->text(), "2019-07-23 09:00");

    // The completion starts from its own box and is checked against the arrival at 确定.
    testsupport::retypeText(completion, QStringLiteral("2019-07-23 08:30"));
    closing->OpenForCompletion(
        completion->text(), [&] { return arrival->text(); }, completion);
    EXPECT_EQ(closing->Text3->text(), "2019-07-23 08:30");
    EXPECT_EQ(closing->chosenHour(), 8);
    messages.expect(QStringLiteral("完成时间必须大于到达时间!"));
    // 08:30 comes before the 09:00 arrival written a moment ago, so the completion's own starting
    // value is refused unchanged.
    click(closing->Command7);
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(closing->isVisible());
    // The minute stays at cell 0 of the second half, so hour 9 gives 09:30, later than the
    // arrival.
    click(closing->Label2[9]);
    click(closing->Command7);
    EXPECT_FALSE(closing->isVisible());
    EXPECT_EQ(completion->text(), "2019-07-23 09:30");
}

}  // namespace
