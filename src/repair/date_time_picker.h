#pragma once
// The date-and-time picker of the repair windows: a month calendar with a grid
// of hour cells and a grid of minute cells (one half hour at a time), composing
// "yyyy-mm-dd hh:mm". It floats over its window; the caller opens it under a
// box and writes the text it hands back into that box.
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QString>
#include <array>
#include <functional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

namespace repair {

// What a date-time text prepares the picker with.
struct PickerStart {
    QDate date;           // the calendar's day: the text's, else today
    int hour = 0;         // the chosen hour cell, 0-23
    int minuteCell = 0;   // the chosen minute cell, 0-29
    int half = 0;         // the chosen minute's half: 0 for 00-29, 1 for 30-59
    bool marked = false;  // the chosen cells are highlighted (the text was a date)
    QString message;      // shown before the picker: a text that is not empty and no date
};

PickerStart LoadTimeStart(const QString& text, const QDate& today);

// A date-time text to the minute ("yyyy-MM-dd HH:mm"); any other text as it is.
QString MinuteText(const QString& text);
// A time to the minute with no leading zero on the minute ("2026-03-18 10:5"),
// as the visit time box keeps it.
QString ShortMinuteText(const QDateTime& time);

// The box the picker serves: the reception's report and appointment times,
// the closing's arrival and completion times, the return visit's time, the
// repair centre's appointment (any time) and dispatch time.
enum class PickerTarget { ReportTime, Appointment, Arrival, Completion, VisitTime, AnyTime, DispatchTime };

// The reception shows the month view beside the cells; the closing window
// keeps it hidden over them until 日期  选择 (Command45) is pressed.
enum class PickerLayout { Reception, Closing };

// What 确定 does with the composed text.
struct PickerOk {
    bool write = false;  // the box takes `text`
    QString text;
    QString message;  // a refusal, titled `title`; the picker stays open
    QString title;
    bool close() const { return message.isEmpty(); }
};

// `composed`: the picker's text. A report time may move later, never earlier
// than `earliest` (the box's time when the picker opened). The other boxes
// take the time first and then refuse it when it lies before `earliest`: an
// appointment before the report time box's text, an arrival before the
// order's report time, a completion before the arrival box's text (an empty
// arrival lets any completion pass). Any time is taken as it is; a dispatch
// time before the report time is refused and not taken. Equal times are accepted.
PickerOk PickerOkRule(PickerTarget target, const QString& composed, const QString& earliest);

class DateTimePickerPopup : public QFrame {
    Q_OBJECT
public:
    explicit DateTimePickerPopup(QWidget* parent = nullptr, PickerLayout layout = PickerLayout::Reception);

    // Opens for the report time box holding `boxText`, under `box`.
    void OpenForReportTime(const QString& boxText, const QWidget* box = nullptr);
    // Opens for the appointment box holding `boxText`, under `box` and aligned
    // with its right edge; `reportTime` reads the report time box when 确定 is pressed.
    void OpenForAppointment(const QString& boxText, std::function<QString()> reportTime, const QWidget* box = nullptr);
    // Opens for the arrival box holding `boxText`, under `button` and aligned
    // with `box`'s left edge; `reportTime` is the order's, kept when it was opened.
    void OpenForArrival(const QString& boxText, const QString& reportTime, const QWidget* box = nullptr,
                        const QWidget* button = nullptr);
    // Opens for the completion box likewise; `arrival` reads the arrival box when 确定 is pressed.
    void OpenForCompletion(const QString& boxText, std::function<QString()> arrival, const QWidget* box = nullptr,
                           const QWidget* button = nullptr);

    // Opens for the visit time box holding `boxText`, under `button` and
    // aligned with `box`'s left edge; any time is taken, as ShortMinuteText.
    void OpenForVisitTime(const QString& boxText, const QWidget* box = nullptr, const QWidget* button = nullptr);

    // Opens for `target` with `boxText` just above `button`, aligned with
    // `box`'s left edge; `earliest` is the time the choice may not lie before.
    void OpenAbove(PickerTarget target, const QString& boxText, const QString& earliest, const QWidget* box,
                   const QWidget* button);

    // Sets the calendar, the cells and the chosen values from a date-time
    // text; leaves Text3 as it is and does not show the picker.
    void LoadTime(const QString& text);

    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void MonthView1_DateClick(const QDate& date);
    void Command7_Click();
    void Command8_Click();
    // 日期  选择 of the closing layout: shows or hides the month view.
    void Command45_Click();

    PickerTarget target() const { return target_; }
    int chosenHour() const { return chosenHour_; }
    int chosenMinuteCell() const { return chosenMinuteCell_; }
    int chosenHalf() const { return chosenHalf_; }
    int shownHalf() const { return shownHalf_; }

    QLineEdit* Text3 = nullptr;
    QCalendarWidget* MonthView1 = nullptr;
    std::array<QLabel*, 24> Label2{};  // hours "00" … "23", 6 rows of 4
    std::array<QLabel*, 30> Label3{};  // minutes of the shown half, 6 rows of 5
    std::array<QLabel*, 2> Label4{};   // ">" to the second half, "<" back
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command45 = nullptr;  // the closing layout only

signals:
    // The text the served box takes (the caller writes it).
    void written(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    // Shows the picker 30 twips below `under`, on the `side` edge of `box`.
    void open(const QWidget* box, const QWidget* under, Qt::Alignment side);
    void buildReceptionLayout(QLabel* title, QLayout* hours, QLayout* minutes);
    void buildClosingLayout(QLabel* title, QLayout* hours, QLayout* minutes);
    void paintHours(int marked);
    // Captions of the shown half, normal colours, the chosen cell marked when it lies in that half.
    void showHalf(int half, bool markChosen);
    QString composed(const QDate& date) const;

    PickerLayout layout_;
    PickerTarget target_ = PickerTarget::ReportTime;
    // What the chosen time may not lie before: fixed at the opening, or read at 确定.
    QString earliest_;
    std::function<QString()> readEarliest_;
    int chosenHour_ = 0;
    int chosenMinuteCell_ = 0;
    int chosenHalf_ = 0;
    int shownHalf_ = 0;
};

}  // namespace repair
