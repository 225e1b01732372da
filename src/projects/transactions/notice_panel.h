#pragma once
// The start-work notice panel of 工程项目事务处理 (Picture5(5), "开工通知单"):
// the notice of the opened project, issued from a Word template, its
// receipt (Picture12(1)) and the start confirmation.
#include <QFrame>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "app/unsaved_edits.h"
#include "projects/transactions/notice_fill.h"
#include "projects/transactions/site_store.h"
#include "projects/transactions/transaction_store.h"

class QDate;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace platform {
class MonthDropDown;
}

namespace projects {

class NoticePanel : public QFrame {
public:
    // The panel acts on the project `opened` gives.
    explicit NoticePanel(OpenedProject opened, QWidget* parent = nullptr);

    // Shows the notice of the opened project, or empty boxes while it has none.
    void open();
    // The notice shown; empty while there is none.
    const QString& notice() const { return noticeNumber_; }
    // Shows the opened project's construction unit, after the window set or changed it.
    void showUnit();

    // What is typed and not stored: the notice before its issue, the
    // receipt after it, the start day before its confirmation.
    QStringList unsavedWork() const;
    // Stores the piece `work` as its own button does; false when refused.
    bool saveUnsavedWork(const QString& work);

    // The name of the department `code`; "" when none.
    std::function<QString(const QString& code)> departmentName;
    // A button was clicked: the window's department picker closes.
    std::function<void()> onButtonClicked;
    // The department picker is wanted under `box`, a day picked goes to it.
    std::function<void(QLineEdit* box)> onDepartmentWanted;
    // The start of the work was confirmed on `day` ("yyyy-MM-dd").
    std::function<void(const QString& day)> onStarted;

    void 获取开工通知单信息();
    void 获取开工通知单模板信息();
    bool 保存开工通知书信息();
    // 签发打印开工通知单: the edits saved with the issue, or, once issued, the
    // stored document opened.
    void 签发及打印开工通知书();
    void 选择模板文件处理();
    bool 保存回执记录();
    bool 开工确认();
    void 员工列表();
    void Command10_Click(int index);
    void List2_Click();
    void List3_Click();
    void MonthView2_DateClick(const QDate& day);
    void Text12_Change(int index);
    // The notice numbered `number` filled from its template, not yet in its
    // place; nothing with the reason in `refusal`. Shows no box.
    std::optional<FilledNotice> Word文件生成(const QString& number, QString* refusal);

private:
    QLabel* Label2_18 = nullptr;  // the construction unit (showUnit)
    std::array<QLineEdit*, 16> Text12{};
    QLabel* Label2_7 = nullptr;
    QLabel* Label2_9 = nullptr;
    QGroupBox* Picture12_1 = nullptr;
    std::array<QToolButton*, 14> Command10{};
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    platform::MonthDropDown* MonthView2 = nullptr;

    void build();
    void wire();
    // Whether the date box holds a date or nothing; tells the user otherwise.
    bool dateBoxAccepted(int box, const QString& caption) const;
    StartNoticeForm noticeForm() const;
    // Why the notice cannot be issued as the panel stands; nothing when it can.
    std::optional<QString> issueRefusal() const;
    void setNoticeIssued(const QString& day);
    // The notice's own boxes and pickers take input only until its issue;
    // the start day only until the start is confirmed.
    void lockNotice(bool issued);
    void lockStartDay(bool confirmed);
    // What the boxes show counts as stored.
    void markFilled();

    OpenedProject opened_;
    // The notice shown (Label2(9)'s number; empty while there is none) and
    // the issue day (empty while not issued).
    QString noticeNumber_;
    QString noticeIssuedOn_;
    // The box a day picked in MonthView2 goes to (Text12 index).
    int noticeCalendarTarget_ = 0;
    app::UnsavedEdits noticeEdits_;
    app::UnsavedEdits receiptEdits_;
    app::UnsavedEdits startEdits_;
};

}  // namespace projects
