// The print panel of 工程确认: the confirmation sheet issued as a Word
// document made from a template, with the funds freeze, and the stored
// document written out again.
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/shell.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "projects/confirmation/confirmation_answer.h"
#include "projects/confirmation/confirmation_document.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/confirmation/funds_freeze.h"
#include "projects/confirmation/sheet_document.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::AppPaths;
using platform::MsgBox;
using platform::Twips;

namespace {

// The funding grid's columns the document shows.
constexpr int kChannelColumn = 1;
// Column 2 lies between and is not passed on to the document's funding lines.
constexpr int kRatioColumn = 3;
constexpr int kAmountColumn = 4;

// The freeze reports a failed read or write in its own form.
void ShowFreezeError(const db::DbError& error) { app::ShowErrorLines(error, QStringLiteral("提示")); }

}  // namespace

// Lays out the panel and leaves it hidden; 打印输出 fills its boxes and shows it. The controls are
// children of Picture10, so Qt deletes them together with it.
void frm工程确认::buildPrintPanel() {
    Picture10 = app::NewPanel(this, QStringLiteral("Picture10"));
    Picture10->setFrameShape(QFrame::Box);
    Picture10->setProperty(kDesignSize, QSize(Twips::toPixelsX(8400), Twips::toPixelsY(3900)));
    auto* layout = new QVBoxLayout(Picture10);
    auto* title = new QLabel(QStringLiteral("工程确认单打印文件输出"), Picture10);
    app::SetTitleFont(title, 12);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    // The order gives the index Command5_Click switches on: 0 hides the panel, 1 issues the sheet,
    // 3 picks a template, 4 stores its path. Moving a caption here changes what its button does.
    const char* const captions[5] = {"退出", "确定", "搜索合同文件", "搜索合同模版文件",
                                     "保存合同模板文件的路径及文件名"};
    for (int i = 0; i < 5; ++i)
        Command5[size_t(i)] = app::NewButton(Picture10, QStringLiteral("Command5(%1)").arg(i),
                                             QString::fromUtf8(captions[i]));
    // Text6[0] takes the template's path, Text6[1] the document's name without extension; the
    // label beside it shows the extension Word文件生成 appends.
    for (int i = 0; i < 2; ++i)
        Text6[size_t(i)] = named<QLineEdit>(Picture10, QStringLiteral("Text6(%1)").arg(i));
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("确认单模板文件"), Picture10), 0, 0);
    boxes->addWidget(Text6[0], 0, 1, 1, 2);
    boxes->addWidget(Command5[3], 0, 3);
    boxes->addWidget(new QLabel(QStringLiteral("确认单Word文件"), Picture10), 1, 0);
    boxes->addWidget(Text6[1], 1, 1);
    boxes->addWidget(new QLabel(kSheetDocumentExtension, Picture10), 1, 2);
    boxes->addWidget(Command5[2], 1, 3);
    boxes->addWidget(Command5[4], 2, 1, 1, 3, Qt::AlignRight);
    boxes->setColumnStretch(1, 1);
    layout->addLayout(boxes);

    Label2 = named<QLabel>(
        Picture10, QStringLiteral("Label2"),
        QStringLiteral(
            "注意：您的电脑上已经安装了 Microsoft Word 系统才能输出确认单Word文件。该Word文件是不能修改的。"));
    Label2->setWordWrap(true);
    layout->addWidget(Label2);
    layout->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(Command5[1]);
    actions->addSpacing(Twips::toPixelsX(600));
    actions->addWidget(Command5[0]);
    actions->addStretch(1);
    layout->addLayout(actions);
    for (int i = 0; i < 5; ++i)
        connect(Command5[size_t(i)], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    Picture10->hide();
}

void frm工程确认::打印输出() {
    // The sheet is saved only if the check passes, and the panel opens only if both succeed, so
    // the document is made from entries that were stored just before.
    if (!数据完整性核对() || !保存确认单(false))
        return;
    读入模板默认路径();
    const ConfirmationListEntry* entry = sheetEntry();
    // Suggests the funder followed by the project name, so 甲 and 水管 give 甲水管. Without a list entry
    // the name shown on the sheet serves instead.
    Text6[1]->setText(Text2[0]->text() + (entry ? entry->工程名称 : Label1[24]->text()));
    Picture10->show();
    Picture10->raise();
}

const ConfirmationListEntry* frm工程确认::sheetEntry() const {
    // The entry the sheet was opened from, unless the list was read again
    // since; then the project is looked up by its number.
    if (!Picture3Tag.startsWith(QStringLiteral("待确认|")))
        return nullptr;
    const QString number = Label1[25]->text();
    // The tag 待确认|4 gives index 4. Text that is no number gives 0, and a refilled list may hold
    // another project there, so the index counts only if that entry carries the number shown on
    // the sheet.
    const qsizetype index = Picture3Tag.section(QLatin1Char('|'), 1).toLongLong();
    if (index >= 0 && index < lists.AwaitingProjects.size() && lists.AwaitingProjects.at(index).立项编号 == number)
        return &lists.AwaitingProjects.at(index);
    for (const ConfirmationListEntry& entry : lists.AwaitingProjects)
        if (entry.立项编号 == number)
            return &entry;
    return nullptr;
}

void frm工程确认::读入模板默认路径() {
    // With no stored path the box keeps the text it has.
    if (const std::optional<QString> path = ReadTemplatePath())
        Text6[0]->setText(*path);
}

void frm工程确认::保存模板路径() {
    if (const db::Status written = WriteTemplatePath(Text6[0]->text()); !written)
        app::ShowSystemError(written.error());
}

void frm工程确认::Command5_Click(int index) {
    switch (index) {
    case 0: Picture10->hide(); break;
    case 1: 确认单出具(); break;
    case 3: {
        const QString chosen = platform::FileDialog::getOpenFileName(this, QString(), Text6[0]->text(),
                                                                     QStringLiteral("Word 文件 (*.docx)"));
        // A cancelled dialog returns an empty string, which must not wipe the path already
        // entered.
        if (!chosen.isEmpty())
            Text6[0]->setText(chosen);
        break;
    }
    case 4: 保存模板路径(); break;
    default: break;  // 搜索合同文件 does nothing
    }
}

QString frm工程确认::Str资金渠道() const {
    QList<FundingLineText> lines;
    // Starts below the heading in row 0; a grid without data rows passes on an empty list.
    for (int r = 1; r < MSFlexGrid6->rows(); ++r)
        lines.append({MSFlexGrid6->textMatrix(r, kChannelColumn), MSFlexGrid6->textMatrix(r, kRatioColumn),
                      MSFlexGrid6->textMatrix(r, kAmountColumn)});
    return FundingLinesText(lines);
}

// Returns true only when the document was filled and its storing reported no error. The path, the
// name and the template file are checked first, each with its own message, so a failed check
// leaves no file behind.
bool frm工程确认::Word文件生成() {
    platform::WaitCursor wait;
    const QString templatePath = Text6[0]->text();
    if (templatePath.trimmed().isEmpty()) {
        MsgBox::information(QStringLiteral("请输入工程确认单模板文件的路径及文件名"));
        return false;
    }
    // The document lies in the work folder under the plain form of its name.
    const QString copy = Text6[1]->text().trimmed().isEmpty()
                             ? QString()
                             : AppPaths::fileInFolder(AppPaths::workFolder(),
                                                      Text6[1]->text() + kSheetDocumentExtension);
    if (copy.isEmpty()) {
        MsgBox::information(QStringLiteral("请输入工程确认单文件路径及文件名"));
        return false;
    }
    // The template must exist even if the user then decides to fill the existing copy.
    if (!QFileInfo(templatePath).isFile()) {
        MsgBox::show(QStringLiteral("未找到") + templatePath +
                         QStringLiteral("无法打印工程确认单，请确定工程确认单模板文件的位置。"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        return false;
    }
    // An existing copy is made afresh from the template, or filled as it is.
    QString source = templatePath;
    if (QFileInfo::exists(copy) &&
        !MsgBox::question(QDir::toNativeSeparators(copy) + QStringLiteral("已经存在，是否要新建这个文件？"), QString(),
                          platform::MsgIcon::Exclamation))
        source = copy;
    // Values come from the sheet's controls, not from the database. The budget gets its unit here,
    // so 1200 becomes 1200元, while the amount in capitals is taken from its label as it stands.
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("确认单编号"), Label26Tag},
        {QStringLiteral("出资方"), Text2[0]->text()},
        {QStringLiteral("工程编号"), Label1[25]->text()},
        {QStringLiteral("工程地址"), Label1[29]->text()},
        {QStringLiteral("工程名称"), Label1[24]->text()},
        {QStringLiteral("资金渠道"), Str资金渠道()},
        {QStringLiteral("施工队伍"), Text2[1]->text()},
        {QStringLiteral("主材选用"), Text2[2]->text()},
        {QStringLiteral("人工单价"), Text2[3]->text()},
        {QStringLiteral("其他约定"), AgreementBox->toPlainText()},
        {QStringLiteral("预算"), Text2[5]->text() + QStringLiteral("元")},
        {QStringLiteral("预算大写"), Label1[76]->text()},
    };
    if (const db::Status filled = FillConfirmationDocument(source, copy, values, ConfirmationSheetPassword());
        !filled) {
        app::ShowSystemError(filled.error());
        return false;
    }
    // The name is taken back from the finished path because fileInFolder may have altered what was
    // typed; 保存确认单文件 rebuilds the path from it.
    return 保存确认单文件(Label26Tag, QFileInfo(copy).fileName());
}

bool frm工程确认::保存确认单文件(const QString& sheetNo, const QString& fileName) {
    // A sheet removed meanwhile keeps nothing; the issue goes on.
    const db::Result<bool> stored = StoreSheetDocument(sheetNo, fileName,
                                                       AppPaths::fileInFolder(AppPaths::workFolder(), fileName));
    if (!stored) {
        app::ShowSystemError(stored.error());
        return false;
    }
    return true;
}

void frm工程确认::确认单打印() {
    const int r = projectRow(MSFlexGrid2, lists.ConfirmingProjects);
    if (!r)
        return;
    // Row 0 means that no project is chosen, which is why it returned above; grid row 3 is entry
    // 2.
    const db::Result<std::optional<QString>> written = WriteOutSheetDocument(
        lists.ConfirmingProjects.at(r - 1).立项编号);
    if (!written) {
        app::ShowSystemError(written.error());
        return;
    }
    // The first star unwraps the result, the second the optional path. Without a path nothing is
    // opened and no message appears.
    if (*written)
        platform::Shell::open(**written);
}

// Runs in a fixed order: the project must still await its sheet, the document is made and stored,
// the funds are checked, and then the sheet is issued. A failure or refusal after the first step
// returns with the panel still open, so the user can correct and retry. As the document precedes
// the funds check, a retry after a refusal finds the copy and asks whether to make it anew.
void frm工程确认::确认单出具() {
    if (!sheetEntry()) {
        leaveIssue(false);  // no longer waiting for its sheet
        return;
    }
    if (!Word文件生成())
        return;
    const ConfirmationListEntry entry = *sheetEntry();
    const FreezeProject project{entry.立项编号,
                                entry.对应部门,
                                entry.工程类别,
                                Label26Tag,
                                Text2[5]->text(),
                                entry.工程名称,
                                app::Login().CurrentStaffName};
    const db::Result<FreezeCheck> check = CheckFreeze(project, platform::Clock::today());
    if (!check) {
        ShowFreezeError(check.error());
        return;
    }
    // A refusal is an answer rather than an error: its text is shown as it is and nothing is
    // issued. Otherwise the lines found by the check are handed on to IssueSheet.
    if (!check->refusal.isEmpty()) {
        MsgBox::plain(check->refusal);
        return;
    }
    const db::Result<bool> issued = IssueSheet(project, check->lines, platform::Clock::now());
    if (!issued) {
        ShowFreezeError(issued.error());
        return;
    }
    // False here is no failed write, as errors returned above; leaveIssue then tells the user.
    leaveIssue(*issued);
}

// Both lists are read again because an issued project moves from the awaiting to the confirming
// one. The message comes last, when the lists are refilled and both panels hidden; a successful
// issue closes without one.
void frm工程确认::leaveIssue(bool issued) {
    获取待确认项目();
    获取确认中项目();
    Picture3->hide();
    Picture10->hide();
    if (!issued)
        MsgBox::plain(kAnsweredMeanwhile);
}

}  // namespace projects
