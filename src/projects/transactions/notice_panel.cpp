// The start-work notice of a project: saved, issued from a Word template,
// its receipt and the start confirmation.
#include "projects/transactions/notice_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/drop_down_list.h"
#include "platform/file_dialog.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/text_codec.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "projects/attachments.h"
#include "projects/confirmation/confirmation_document.h"
#include "projects/transactions/notice_fill.h"
#include "projects/transactions/site_rules.h"
#include "projects/transactions/transactions_look.h"

namespace projects {

using app::named;
using platform::AppPaths;
using platform::MsgBox;
using platform::Twips;

namespace {

// The list of start-work notice templates: one path a line, GBK.
const QString kTemplateListFile = QStringLiteral("OpenObject.Mod");
const QString kNoNumberYet = QStringLiteral("通知单编号：<保存时自动生成>");
const QString kIssuedCaption = QStringLiteral("签发日期：");
// Another user gave the project its notice since the panel read none.
const QString kNoticeSavedMeanwhile = QStringLiteral(
    "这个工程已有开工通知单（其他用户刚保存），本次操作未保存，请重新打开工程核对！");

// The date boxes and the box each calendar button serves.
constexpr int kCalendarBoxes[][2] = {{3, 2}, {4, 3}, {5, 4}, {6, 9}, {7, 10}, {8, 11}, {12, 15}};

QString TemplateListPath() { return QDir(AppPaths::workFolder()).filePath(kTemplateListFile); }

}  // namespace

// build() has to come first: wire() connects the widgets it makes, and the three edit groups take
// their pointers. The template box Text12[8] is in no group, so choosing a template alone does not
// count as unsaved work.
NoticePanel::NoticePanel(OpenedProject opened, QWidget* parent) : QFrame(parent), opened_(std::move(opened)) {
    setAutoFillBackground(true);
    build();
    wire();
    noticeEdits_ = app::UnsavedEdits({Text12[2], Text12[3], Text12[4], Text12[5], Text12[6], Text12[7]});
    receiptEdits_ = app::UnsavedEdits({Text12[9], Text12[10], Text12[11], Text12[12], Text12[13], Text12[14]});
    startEdits_ = app::UnsavedEdits({Text12[15]});
}

namespace {
// These names are both what unsavedWork() reports and the keys saveUnsavedWork() compares with, so
// the two methods must use the same constants.
const QString kNoticeWork = QStringLiteral("开工通知单");
const QString kReceiptWork = QStringLiteral("回执信息");
const QString kStartWork = QStringLiteral("开工确认日期");
}  // namespace

QStringList NoticePanel::unsavedWork() const {
    QStringList work;
    // Notice and receipt exclude each other: the notice's boxes count until it is issued, the
    // receipt's only afterwards, when its group is shown.
    if (noticeIssuedOn_.isEmpty() && noticeEdits_.any())
        work << kNoticeWork;
    if (!noticeIssuedOn_.isEmpty() && receiptEdits_.any())
        work << kReceiptWork;
    // The confirm button is visible only while a start day can still be confirmed. isVisibleTo
    // asks relative to this panel, so the answer holds even while the panel itself is hidden.
    if (Command10[13]->isVisibleTo(this) && startEdits_.any())
        work << kStartWork;
    return work;
}

// False means that the save was refused, failed or was declined by the user, so the typing is
// still unsaved. A name that matches none of the three counts as nothing to save.
bool NoticePanel::saveUnsavedWork(const QString& work) {
    if (work == kNoticeWork)
        return 保存开工通知书信息();
    if (work == kReceiptWork)
        return 保存回执记录();
    if (work == kStartWork)
        return 开工确认();
    return true;
}

// Box 5 is missing from the list because build() makes it read-only for good. Button 1 stays
// visible, since on an issued notice it opens the stored document; button 0 is hidden by
// setNoticeIssued.
void NoticePanel::lockNotice(bool issued) {
    for (int i : {2, 3, 4, 6, 7, 8})
        Text12[size_t(i)]->setReadOnly(issued);
    for (int i : {2, 3, 4, 5, 10, 11})
        Command10[size_t(i)]->setVisible(!issued);
    List2->setEnabled(!issued);
}

// Used with true both for a confirmed start and for a project without a notice. Hiding button 13
// also takes the date out of unsavedWork().
void NoticePanel::lockStartDay(bool confirmed) {
    Text12[15]->setReadOnly(confirmed);
    Command10[12]->setVisible(!confirmed);
    Command10[13]->setVisible(!confirmed);
}

// Boxes and buttons are made first, in arrays whose index is the number in the object name, and
// laid out afterwards. The rest of the class addresses them by these indexes, so a changed index
// must be followed in the lock lists, the edit groups, kCalendarBoxes and Command10_Click.
void NoticePanel::build() {
    QWidget* panel = this;
    auto* column = new QVBoxLayout(panel);
    auto* head = new QHBoxLayout;
    QLabel* title = new QLabel(QStringLiteral("开工通知单"), panel);
    app::SetTitleFont(title, 12);
    head->addWidget(title);
    head->addStretch(1);
    Label2_9 = named<QLabel>(panel, QStringLiteral("Label2(9)"), kNoNumberYet);
    head->addWidget(Label2_9);
    column->addLayout(head);
    Label2_18 = named<QLabel>(panel, QStringLiteral("Label2(18)"), QStringLiteral("施工单位："));
    column->addWidget(Label2_18);

    for (int i = 0; i < 16; ++i)
        Text12[size_t(i)] = named<QLineEdit>(panel, QStringLiteral("Text12(%1)").arg(i));
    // Boxes 0 and 1 show the opened project's number and name. Box 5 takes a department chosen
    // elsewhere, whose text must keep the form CodeOfItem and NameOfItem take apart, so it is not
    // typed into.
    Text12[0]->setReadOnly(true);
    Text12[1]->setReadOnly(true);
    Text12[5]->setReadOnly(true);
    // Entry i is the caption of Command10(i). An empty entry makes a button without a caption of
    // its own: a calendar button, or the department or issuer button.
    const char* const captions[14] = {"保存开工通知单信息",
                                      "签发打印开工通知单",
                                      "浏览",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "保存回执信息",
                                      "",
                                      "",
                                      "",
                                      "开工确认"};
    for (int i = 0; i < 14; ++i) {
        const QString caption = QString::fromUtf8(captions[i]);
        Command10[size_t(i)] = caption.isEmpty()
                                   ? app::SmallButton(panel, QStringLiteral("Command10(%1)").arg(i))
                                   : app::SmallButton(panel, QStringLiteral("Command10(%1)").arg(i), caption);
    }
    Picture12_1 = named<QGroupBox>(panel, QStringLiteral("Picture12(1)"), QStringLiteral("回执（回复）信息"));
    // The receipt's buttons and boxes become children of the group box, so hiding it while no
    // notice is issued hides them as well. The start confirmation, box 15 with buttons 12 and 13,
    // stays outside.
    for (int i : {6, 7, 8, 9}) {
        Command10[size_t(i)]->setParent(Picture12_1);
    }
    for (int i = 9; i <= 14; ++i)
        Text12[size_t(i)]->setParent(Picture12_1);

    auto* fields = new QGridLayout;
    // Puts the two ends of a period into one widget with 至 between them, so that the pair fills a
    // single field of the grid.
    const auto period = [](QWidget* parent, QWidget* from, QWidget* to) {
        auto* w = new QWidget(parent);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(from, 1);
        row->addWidget(new QLabel(QStringLiteral("至"), w));
        row->addWidget(to, 1);
        return w;
    };
    app::AddField(fields, 0, 0, QStringLiteral("工程编号"), Text12[0]);
    app::AddField(fields, 0, 1, QStringLiteral("工程名称"), Text12[1]);
    app::AddField(fields, 1, 0, QStringLiteral("通知开工日期"), app::WithButton(panel, Text12[2], Command10[3]));
    app::AddField(fields, 1, 1, QStringLiteral("通知施工期限"),
                  period(panel, app::WithButton(panel, Text12[3], Command10[4]),
                         app::WithButton(panel, Text12[4], Command10[5])));
    app::AddField(fields, 2, 0, QStringLiteral("通知签发部门"), app::WithButton(panel, Text12[5], Command10[10]));
    app::AddField(fields, 2, 1, QStringLiteral("通知签发人"), app::WithButton(panel, Text12[6], Command10[11]));
    app::AddField(fields, 3, 0, QStringLiteral("备注"), Text12[7], 2);
    app::AddField(fields, 4, 0, QStringLiteral("通知单模板"), app::WithButton(panel, Text12[8], Command10[2]), 2);
    List2 = named<QListWidget>(panel, QStringLiteral("List2"));
    List2->setFixedHeight(Twips::toPixelsY(900));
    app::AddField(fields, 5, 0, QStringLiteral("通知单模板列表"), List2, 2);
    column->addLayout(fields);

    auto* issue = new QHBoxLayout;
    Label2_7 = named<QLabel>(panel, QStringLiteral("Label2(7)"), kIssuedCaption);
    issue->addWidget(Label2_7);
    issue->addStretch(1);
    issue->addWidget(Command10[0]);
    issue->addWidget(Command10[1]);
    column->addLayout(issue);

    auto* receipt = new QGridLayout(Picture12_1);
    app::AddField(receipt, 0, 0, QStringLiteral("确定开工日期"), app::WithButton(Picture12_1, Text12[9], Command10[6]));
    app::AddField(receipt, 0, 1, QStringLiteral("确定施工期限"),
                  period(Picture12_1, app::WithButton(Picture12_1, Text12[10], Command10[7]),
                         app::WithButton(Picture12_1, Text12[11], Command10[8])));
    app::AddField(receipt, 1, 0, QStringLiteral("现场负责人"), Text12[12]);
    app::AddField(receipt, 1, 1, QStringLiteral("联系方式"), Text12[13]);
    app::AddField(receipt, 2, 0, QStringLiteral("备注"), Text12[14], 2);
    receipt->addWidget(Command10[9], 3, 3, Qt::AlignRight);
    column->addWidget(Picture12_1);

    auto* confirm = new QHBoxLayout;
    confirm->addWidget(new QLabel(QStringLiteral("开工确认日期"), panel));
    confirm->addWidget(app::WithButton(panel, Text12[15], Command10[12]));
    confirm->addWidget(Command10[13]);
    confirm->addStretch(1);
    column->addLayout(confirm);
    column->addStretch(1);

    // The staff list and the calendar are in no layout: they float over the other widgets and are
    // placed under a box when wanted. That is why they are raised each time they are shown.
    List3 = named<platform::DropDownList>(panel, QStringLiteral("List3"));
    List3->setMinimumWidth(Twips::toPixelsX(2400));
    List3->hide();
    MonthView2 = named<platform::MonthDropDown>(panel, QStringLiteral("MonthView2"));
}

void NoticePanel::wire() {
    for (int i = 0; i < 14; ++i)
        connect(Command10[size_t(i)], &QToolButton::clicked, this, [this, i] { Command10_Click(i); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(List3, &QListWidget::itemClicked, this, [this] { List3_Click(); });
    connect(MonthView2, &QCalendarWidget::clicked, this, [this](QDate day) { MonthView2_DateClick(day); });
    // textChanged is also emitted when code sets the box, so filling the panel runs
    // Text12_Change(5) just as a department picked by the user does. 获取开工通知单信息 orders its steps
    // around this.
    connect(Text12[5], &QLineEdit::textChanged, this, [this] { Text12_Change(5); });
}

// Selecting a date by code does not emit clicked, so resetting the calendar writes into no box.
void NoticePanel::open() {
    MonthView2->setSelectedDate(platform::Clock::today());
    MonthView2->hide();
    获取开工通知单信息();
}

// The caption is a copy of the project's unit taken at this moment; it has to be called again when
// the unit changes.
void NoticePanel::showUnit() { Label2_18->setText(QStringLiteral("施工单位：") + opened_().施工单位); }

// A list that does not exist or cannot be opened just leaves List2 empty. Lines end in CR LF as
// 选择模板文件处理 writes them: "a\r\nb\r\n" splits into "a\r", "b\r" and "", which gives the entries a
// and b.
void NoticePanel::获取开工通知单模板信息() {
    List2->clear();
    QFile file(TemplateListPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = platform::Gbk::decode(file.readAll());
    for (const QString& line : text.split(QStringLiteral("\n"))) {
        const QString path = QString(line).remove(QLatin1Char('\r'));
        if (!path.isEmpty())
            List2->addItem(path);
    }
}

// Fills the whole panel from the database for the opened project. It first puts the panel into the
// state of a project without a notice, then applies what was read, so nothing of the project shown
// before survives in the number, the issue day or the locks.
void NoticePanel::获取开工通知单信息() {
    const ConfirmedProject& project = opened_();
    const db::Result<std::optional<StartNotice>> read = ReadStartNotice(project.立项编号);
    if (!read)
        app::ShowSystemError(read.error());
    // A failed read has been reported above and is then shown like a project without a notice.
    const std::optional<StartNotice> notice = read ? *read : std::nullopt;
    Text12[0]->setText(project.立项编号);
    Text12[1]->setText(project.工程名称);
    noticeNumber_.clear();
    noticeIssuedOn_.clear();
    Label2_9->setText(kNoNumberYet);
    Label2_7->setText(kIssuedCaption);
    Command10[0]->show();
    lockNotice(false);
    if (!notice) {
        lockStartDay(true);  // no notice, no start to confirm
        Picture12_1->hide();
        for (int i = 2; i <= 15; ++i)
            Text12[size_t(i)]->clear();
        // Clearing box 5 above runs Text12_Change, which drops the staff list down if it still has
        // names, so the list is hidden only after the boxes are cleared.
        List3->hide();
        markFilled();
        return;
    }
    noticeNumber_ = notice->number;
    Label2_9->setText(QStringLiteral("通知单编号：") + notice->number);
    if (notice->issuedOn.isEmpty())
        Picture12_1->hide();
    else
        setNoticeIssued(notice->issuedOn);
    Text12[2]->setText(notice->startDate);
    const auto [from, to] = SplitPeriod(notice->period);
    Text12[3]->setText(from);
    Text12[4]->setText(to);
    // Emptied first, so that a null or unresolved department does not leave the former project's
    // text standing.
    Text12[5]->clear();
    if (!notice->departmentNull) {
        // The department as the tree names it; one no longer there leaves the box empty.
        if (departmentName)
            Text12[5]->setText(departmentName(notice->departmentCode));
    }
    // Must come after box 5: a change there clears the issuer through Text12_Change, and an issuer
    // set earlier would be lost.
    Text12[6]->setText(notice->issuer);
    Text12[7]->setText(notice->remarks);
    Text12[9]->setText(notice->receiptDate);
    const auto [receiptFrom, receiptTo] = SplitPeriod(notice->receiptPeriod);
    Text12[10]->setText(receiptFrom);
    Text12[11]->setText(receiptTo);
    Text12[12]->setText(notice->inCharge);
    Text12[13]->setText(notice->contact);
    Text12[14]->setText(notice->receiptRemarks);
    lockStartDay(!notice->confirmedOn.isEmpty());
    Text12[15]->setText(notice->confirmedOn);
    // Setting the department may have dropped the staff list down, which is wanted only when the
    // user picks one.
    List3->hide();
    markFilled();
}

// Takes the present contents as the saved state. It has to run after the last setText of a fill,
// or loaded values would be taken for the user's typing.
void NoticePanel::markFilled() {
    noticeEdits_.markSaved();
    receiptEdits_.markSaved();
    startEdits_.markSaved();
}

// A non-empty noticeIssuedOn_ is what marks the notice as issued: 签发及打印开工通知书 and unsavedWork()
// decide by it. The labels, the receipt group and the locks are brought into line here, so the
// field should not be set to a day elsewhere.
void NoticePanel::setNoticeIssued(const QString& day) {
    noticeIssuedOn_ = day;
    Label2_7->setText(kIssuedCaption + day);
    Picture12_1->show();
    Picture12_1->raise();
    Command10[0]->hide();
    lockNotice(true);
}

// An empty box passes, as these dates are optional; text that RecognizeDate cannot read, such as
// "abc", is refused with a message naming the box.
bool NoticePanel::dateBoxAccepted(int box, const QString& caption) const {
    const QString text = Text12[size_t(box)]->text().trimmed();
    if (text.isEmpty() || app::RecognizeDate(text))
        return true;
    MsgBox::plain(QStringLiteral("请输入正确的") + caption + QStringLiteral("\r\n日期格式：YYYY-MM-DD"));
    return false;
}

// Takes the boxes as they stand. Only the start date is converted to a date; the two ends of the
// period go on as typed.
StartNoticeForm NoticePanel::noticeForm() const {
    StartNoticeForm f;
    f.projectNumber = Text12[0]->text();
    f.startDate = app::RecognizeDate(Text12[2]->text());
    f.periodFrom = Text12[3]->text();
    f.periodTo = Text12[4]->text();
    f.department = Text12[5]->text();
    f.issuer = Text12[6]->text();
    f.remarks = Text12[7]->text();
    return f;
}

// noticeNumber_ decides between adding and updating: while it is empty a row is added, which
// yields a number under the current year, and later saves update the row of that number.
bool NoticePanel::保存开工通知书信息() {
    if (!dateBoxAccepted(2, QStringLiteral("通知开工日期")))
        return false;
    if (noticeNumber_.isEmpty()) {
        const db::Result<std::optional<QString>> number = AddStartNotice(noticeForm(), platform::Clock::today().year());
        if (!number) {
            app::ShowSystemError(number.error());
            return false;
        }
        // The call succeeded but gave no number: the project already has a notice, so nothing was
        // stored and the typing stays marked as unsaved.
        if (!*number) {
            MsgBox::plain(kNoticeSavedMeanwhile);
            return false;
        }
        noticeNumber_ = **number;
        Label2_9->setText(QStringLiteral("通知单编号：") + noticeNumber_);
        noticeEdits_.markSaved();
        return true;
    }
    if (const db::Status saved = UpdateStartNotice(noticeNumber_, noticeForm()); !saved) {
        app::ShowSystemError(saved.error());
        return false;
    }
    noticeEdits_.markSaved();
    return true;
}

// Gives the first reason against issuing, or nothing when the notice may be issued. Whether the
// file is a template that can be filled is checked later, in FillNotice.
std::optional<QString> NoticePanel::issueRefusal() const {
    if (opened_().施工单位.isEmpty())
        return QStringLiteral("施工单位尚未确定，无法输出开工通知书");
    const QString templatePath = Text12[8]->text().trimmed();
    if (templatePath.isEmpty())
        return QStringLiteral("请选择通知单模板");
    if (!QFileInfo(templatePath).isFile())
        return QStringLiteral("在您的电脑上未找到 ") + templatePath + QStringLiteral(" 这个开工通知单模板，请核对！");
    return std::nullopt;
}

void NoticePanel::签发及打印开工通知书() {
    // Everything that refuses the issue is checked before anything is
    // stored: a refused notice keeps what was stored, takes no number and
    // leaves no row.
    if (!noticeIssuedOn_.isEmpty()) {
        // Issued: the stored document opened, not a new one; the notice's
        // boxes take no typing any more.
        const db::Result<std::optional<QString>> written = WriteOutStartNotice(noticeNumber_, AppPaths::workFolder());
        if (!written)
            return app::ShowSystemError(written.error());
        if (*written)
            app::OpenForUser(**written);
        return;
    }
    if (!dateBoxAccepted(2, QStringLiteral("通知开工日期")))
        return;
    if (const std::optional<QString> refused = issueRefusal())
        return MsgBox::plain(*refused);
    const QDate today = platform::Clock::today();
    QString refusal;
    std::optional<FilledNotice> filled;
    // The store gives the number and passes it to the builder, which fills the document for it; so
    // the document can carry a number the panel does not know yet. The builder leaves its reason
    // in `refusal` and the file in `filled`; each return before place() drops `filled` and so
    // deletes the temporary file.
    const db::Result<IssuedStartNotice> issued = SaveAndIssueStartNotice(
        noticeNumber_, noticeForm(), today,
        KeepingFilled(filled, [&](const QString& number) { return Word文件生成(number, &refusal); }));
    if (!issued)
        return app::ShowSystemError(issued.error());
    switch (issued->outcome) {
    case NoticeIssue::NotBuilt: return MsgBox::plain(refusal);
    case NoticeIssue::Taken:
        // Without a number the panel believed there was no notice, so another user must have saved
        // one; with a number, that same notice was issued by someone else.
        return MsgBox::plain(noticeNumber_.isEmpty()
                                 ? kNoticeSavedMeanwhile
                                 : QStringLiteral("开工通知单") + noticeNumber_ +
                                       QStringLiteral("已被他人签发，本次操作未保存，请重新打开工程核对！"));
    case NoticeIssue::Issued: break;
    }
    noticeNumber_ = issued->number;
    Label2_9->setText(QStringLiteral("通知单编号：") + noticeNumber_);
    // Issued at once: a further click opens this document instead of issuing again.
    setNoticeIssued(app::DayText(today));
    // A project that had no notice until now still has its start day locked from the last fill.
    lockStartDay(false);
    markFilled();
    // Placed last, when the notice is already stored and the panel shows it as issued. If the
    // rename fails, another click on the button writes out the stored document. Reading `filled`
    // unchecked relies on Issued being reported only after the builder delivered.
    const db::Result<QString> placed = filled->place();
    if (!placed)
        return app::ShowSystemError(placed.error());
    app::OpenForUser(*placed);
}

// Works from the boxes rather than the stored row, since it runs while that row is being stored.
// The number comes as a parameter because noticeNumber_ is still empty for a notice saved and
// issued in one go.
std::optional<FilledNotice> NoticePanel::Word文件生成(const QString& number, QString* refusal) {
    const ConfirmedProject& project = opened_();
    StartNoticeText t;
    t.number = number;
    t.projectNumber = Text12[0]->text();
    t.projectName = Text12[1]->text();
    t.unit = project.施工单位;
    t.remarks = Text12[7]->text();
    t.startDate = Text12[2]->text();
    t.periodFrom = Text12[3]->text();
    t.periodTo = Text12[4]->text();
    t.address = project.工程地址;
    // The box holds code and name of the department together; the document gets the name only.
    t.department = NameOfItem(Text12[5]->text());
    t.issuer = Text12[6]->text();
    t.issuedOn = app::DayText(platform::Clock::today());
    return FillNotice(Text12[8]->text().trimmed(), t.projectName, kStartNoticeKind, StartNoticeValues(t), refusal);
}

void NoticePanel::选择模板文件处理() {
    const QString path = platform::FileDialog::getOpenFileName(this, QString(), QString(), kWordTemplateFilter);
    if (path.isEmpty())
        return;
    // Brought to the system's separators before use, as the comparison below is by exact text and
    // one file spelled in two ways would be listed twice.
    const QString shown = QDir::toNativeSeparators(path);
    Text12[8]->setText(shown);
    // A template already listed is just put into its box, without the question about saving it.
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->text() == shown)
            return;
    if (!MsgBox::question(QStringLiteral("是否要保存 ") + shown + QStringLiteral(" 这个模板文件？")))
        return;
    // The file is written anew from the entries shown plus the new one. QSaveFile replaces the old
    // list only at commit, so a failure halfway keeps it whole.
    QByteArray lines;
    for (int i = 0; i < List2->count(); ++i)
        lines += platform::Gbk::encode(List2->item(i)->text() + QStringLiteral("\r\n"));
    lines += platform::Gbk::encode(shown + QStringLiteral("\r\n"));
    QSaveFile out(TemplateListPath());
    // A list that cannot be written stays as it was, without a message.
    if (out.open(QIODevice::WriteOnly) && out.write(lines) >= 0 && out.commit())
        List2->addItem(shown);
}

// A receipt belongs to a notice, so without a number nothing is stored and no message appears.
// Only the start date is checked; the ends of the period are passed as typed.
bool NoticePanel::保存回执记录() {
    if (noticeNumber_.isEmpty() || !dateBoxAccepted(9, QStringLiteral("确定开工日期")))
        return false;
    Receipt r;
    r.date = app::RecognizeDate(Text12[9]->text());
    r.periodFrom = Text12[10]->text();
    r.periodTo = Text12[11]->text();
    r.inCharge = Text12[12]->text();
    r.contact = Text12[13]->text();
    r.remarks = Text12[14]->text();
    if (const db::Status saved = SaveReceipt(noticeNumber_, r); !saved) {
        app::ShowSystemError(saved.error());
        return false;
    }
    receiptEdits_.markSaved();
    return true;
}

bool NoticePanel::开工确认() {
    const QString text = Text12[15]->text();
    const std::optional<QDate> day = app::RecognizeDate(text);
    // Unlike the other date boxes this one may not be empty, because there is no start to confirm
    // without a day.
    if (!day) {
        MsgBox::plain(QStringLiteral("请输入确定日期"));
        return false;
    }
    // Declining returns false with nothing stored, so saveUnsavedWork() reports the date as still
    // unsaved.
    if (!MsgBox::question(QStringLiteral("确定在") + text + QStringLiteral("开始施工?")))
        return false;
    const QString dayText = app::DayText(*day);
    if (const db::Status saved = ConfirmStart(noticeNumber_, opened_().立项编号, *day,
                                              dayText + QStringLiteral(" 开始施工"));
        !saved) {
        app::ShowSystemError(saved.error());
        return false;
    }
    // Told only after the start is stored, with the day in its normalised text rather than as
    // typed.
    if (onStarted)
        onStarted(dayText);
    lockStartDay(true);
    startEdits_.markSaved();
    return true;
}

// Emptied before the read, so that after a failure the names of another department are not
// offered; Text12_Change then finds no entries and does not drop the list down.
void NoticePanel::员工列表() {
    List3->clear();
    const db::Result<QStringList> names = DepartmentStaffNames(CodeOfItem(Text12[5]->text()));
    if (!names)
        return app::ShowSystemError(names.error());
    List3->addItems(*names);
}

void NoticePanel::Text12_Change(int index) {
    if (index != 5)
        return;
    if (!Text12[5]->text().trimmed().isEmpty())
        员工列表();
    // The issuer is chosen from the staff of the department, so a changed department voids the
    // former choice.
    Text12[6]->clear();
    if (List3->count() > 0) {
        // The list is a child of the panel, so the box's lower left corner is mapped into panel
        // coordinates: a box at (300, 120) with a height of 24 puts the list at (300, 144).
        List3->move(Text12[6]->mapTo(this, QPoint(0, Text12[6]->height())));
        List3->show();
        List3->raise();
    }
}

// Each click first closes both drop-downs, so that a list or calendar opened for one box does not
// stay open while another button acts. The cases that need one show it again afterwards.
void NoticePanel::Command10_Click(int index) {
    MonthView2->hide();
    List3->hide();
    if (onButtonClicked)
        onButtonClicked();
    switch (index) {
    case 0: 保存开工通知书信息(); return;
    case 1: 签发及打印开工通知书(); return;
    case 2: 选择模板文件处理(); return;
    case 9: 保存回执记录(); return;
    case 10:
        // The box itself is handed over; a text put into it comes back through textChanged, which
        // loads the staff and asks for the issuer.
        if (onDepartmentWanted)
            onDepartmentWanted(Text12[5]);
        return;
    case 11:
        List3->move(Text12[6]->mapTo(this, QPoint(0, Text12[6]->height())));
        List3->show();
        List3->raise();
        return;
    case 13: 开工确认(); return;
    default:
        // The remaining buttons are calendar buttons. Button 6, for instance, is paired with box
        // 9: the target becomes 9 and the calendar drops under Text12[9], given the date that box
        // holds if it can be read.
        for (const auto& [button, box] : kCalendarBoxes) {
            if (button != index)
                continue;
            noticeCalendarTarget_ = box;
            QLineEdit* target = Text12[size_t(box)];
            MonthView2->dropUnder(target, app::RecognizeDate(target->text()), Qt::AlignRight);
            MonthView2->raise();
        }
        return;
    }
}

void NoticePanel::List2_Click() {
    if (QListWidgetItem* item = List2->currentItem())
        Text12[8]->setText(item->text());
}

// Setting the issuer leaves box 5 alone, so the list is not reloaded by it and can simply be
// closed.
void NoticePanel::List3_Click() {
    if (QListWidgetItem* item = List3->currentItem())
        Text12[6]->setText(item->text());
    List3->hide();
}

void NoticePanel::MonthView2_DateClick(const QDate& day) {
    // The target is the box whose calendar button was clicked last. The boxes in kCalendarBoxes
    // start at 2, so 0 can stand for no target.
    if (noticeCalendarTarget_ > 0)
        Text12[size_t(noticeCalendarTarget_)]->setText(app::DayText(day));
    MonthView2->hide();
}

}  // namespace projects
