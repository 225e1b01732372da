// The print panel of 工程确认: the confirmation sheet issued as a Word
// document made from a template, with the funds freeze.
#include "projects/confirmation/sheet_print_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "projects/confirmation/confirmation_document.h"
#include "projects/confirmation/funds_freeze.h"
#include "projects/confirmation/sheet_document.h"

namespace projects {

using app::named;
using platform::AppPaths;
using platform::MsgBox;
using platform::Twips;

namespace {

// The freeze reports a failed read or write in its own form.
void ShowFreezeError(const db::DbError& error) { app::ShowErrorLines(error, QStringLiteral("提示")); }

}  // namespace

// The buttons and boxes are null until build() makes them, so wire() comes second. The panel
// starts hidden and open() shows it.
SheetPrintPanel::SheetPrintPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    build();
    wire();
    hide();
}

QSize SheetPrintPanel::designSize() { return {Twips::toPixelsX(8400), Twips::toPixelsY(3900)}; }

void SheetPrintPanel::build() {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("工程确认单打印文件输出"), this);
    app::SetTitleFont(title, 12);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    // The position in this table is the button's index and the value Command5_Click switches on;
    // the places in the layout follow another order. A new caption goes at the end, with the loop
    // bounds and the array size raised to match.
    const char* const captions[5] = {"退出", "确定", "搜索合同文件", "搜索合同模版文件",
                                     "保存合同模板文件的路径及文件名"};
    for (int i = 0; i < 5; ++i)
        Command5[size_t(i)] = app::NewButton(this, QStringLiteral("Command5(%1)").arg(i),
                                             QString::fromUtf8(captions[i]));
    for (int i = 0; i < 2; ++i)
        Text6[size_t(i)] = named<QLineEdit>(this, QStringLiteral("Text6(%1)").arg(i));
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("确认单模板文件"), this), 0, 0);
    boxes->addWidget(Text6[0], 0, 1, 1, 2);
    boxes->addWidget(Command5[3], 0, 3);
    boxes->addWidget(new QLabel(QStringLiteral("确认单Word文件"), this), 1, 0);
    boxes->addWidget(Text6[1], 1, 1);
    // The extension stands beside the box as fixed text, so Text6[1] holds the name without it and
    // Word文件生成 appends it.
    boxes->addWidget(new QLabel(kSheetDocumentExtension, this), 1, 2);
    boxes->addWidget(Command5[2], 1, 3);
    boxes->addWidget(Command5[4], 2, 1, 1, 3, Qt::AlignRight);
    boxes->setColumnStretch(1, 1);
    layout->addLayout(boxes);

    Label2 = named<QLabel>(
        this, QStringLiteral("Label2"),
        QStringLiteral("注意：您的电脑上需要有能打开 .docx 文件的程序，才能查看和打印确认单Word文件。"
                       "该Word文件是不能修改的。"));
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
}

void SheetPrintPanel::wire() {
    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 5; ++i)
        connect(Command5[size_t(i)], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
}

bool SheetPrintPanel::open(const SheetPrintJob& job) {
    // Only a remembered path replaces the one typed; without one the box
    // keeps what it holds.
    if (const std::optional<QString> path = ReadTemplatePath();
        path && *path != Text6[0]->text() && !app::MayLeaveWork(*this))
        return false;
    // From here on the opening can no longer be refused, so the job and the boxes change together.
    job_ = job;
    读入模板默认路径();
    Text6[1]->setText(job.documentName);
    show();
    raise();
    return true;
}

void SheetPrintPanel::读入模板默认路径() {
    const std::optional<QString> path = ReadTemplatePath();
    // With no path remembered this becomes empty while the box keeps its text. A path left in the
    // box then differs from storedPath_ and counts as unsaved once the panel is shown.
    storedPath_ = path.value_or(QString());
    if (path)
        Text6[0]->setText(*path);
}

bool SheetPrintPanel::保存模板路径() {
    if (const db::Status written = WriteTemplatePath(Text6[0]->text()); !written) {
        app::ShowSystemError(written.error());
        return false;
    }
    // Set only after the write succeeded; after a failed one the typed path still differs and goes
    // on counting as unsaved work.
    storedPath_ = Text6[0]->text();
    return true;
}

QString SheetPrintPanel::UnsavedWork() const {
    // The comparison is exact, so even a changed letter case or an added space counts as a new
    // path. Emptying the box counts too when a path is remembered.
    return !isHidden() && Text6[0]->text() != storedPath_ ? QStringLiteral("确认单模板文件") : QString();
}

void SheetPrintPanel::DropUnsavedWork() {
    // The remembered path goes back into the box, so box and storedPath_ agree again and the next
    // open() has nothing to ask about.
    Text6[0]->setText(storedPath_);
    hide();
}

void SheetPrintPanel::Command5_Click(int index) {
    switch (index) {
    case 0:
        // Leaving asks about a template path not yet remembered. The document name is not part of
        // that question.
        if (app::MayLeaveWork(*this))
            hide();
        break;
    case 1: 确认单出具(); break;
    case 3: {
        // The dialog gets the present path as its starting point, and an empty answer leaves the
        // box alone. A chosen path is only put into the box; it is remembered when button 4 or
        // SaveUnsavedWork() writes it.
        const QString chosen = platform::FileDialog::getOpenFileName(this, QString(), Text6[0]->text(),
                                                                     QStringLiteral("Word 文件 (*.docx)"));
        if (!chosen.isEmpty())
            Text6[0]->setText(chosen);
        break;
    }
    case 4: 保存模板路径(); break;
    default: break;  // 搜索合同文件 does nothing
    }
}

// Checks both names first, then fills the document on disk and stores that file in the sheet's
// row. Each step that fails ends the method with false, so the caller does not go on to the funds
// freeze.
bool SheetPrintPanel::Word文件生成() {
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
    // Empty in two cases: the name box is blank, or fileInFolder gave no path for the name typed.
    // Both get the same message.
    if (copy.isEmpty()) {
        MsgBox::information(QStringLiteral("请输入工程确认单文件路径及文件名"));
        return false;
    }
    // A folder fails this test as well as a missing file. The template has to exist even when the
    // user then chooses to fill the copy already in the work folder.
    if (!QFileInfo(templatePath).isFile()) {
        MsgBox::show(QStringLiteral("未找到") + templatePath +
                         QStringLiteral("无法打印工程确认单，请确定工程确认单模板文件的位置。"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        return false;
    }
    // An existing copy is made afresh from the template, or filled as it is.
    QString source = templatePath;
    // Yes keeps the template as the source and replaces the copy. No makes the copy its own
    // source, so the fill reads and writes the same path and the template is not used.
    if (QFileInfo::exists(copy) &&
        !MsgBox::question(QDir::toNativeSeparators(copy) + QStringLiteral("已经存在，是否要新建这个文件？"), QString(),
                          platform::MsgIcon::Exclamation))
        source = copy;
    if (QString refusal;
        !FillConfirmationDocument(source, copy, job_.documentValues, ConfirmationSheetPassword(), &refusal)) {
        app::Inform(refusal);
        return false;
    }
    // The name is taken from the path just written, not from the box. 保存确认单文件 builds the path
    // again from this name, and the two have to meet at the same file.
    return 保存确认单文件(job_.key.sheet, QFileInfo(copy).fileName());
}

// The sheet is stored only while it still matches job_.sheet, the state the job was made from.
bool SheetPrintPanel::保存确认单文件(const QString& sheetNo, const QString& fileName) {
    const db::Result<app::WriteOutcome> stored = StoreSheetDocument(
        {job_.key.project, sheetNo}, job_.sheet, fileName, AppPaths::fileInFolder(AppPaths::workFolder(), fileName));
    if (!stored) {
        app::ShowSystemError(stored.error());
        return false;
    }
    // The owner is told through onIssued that another user was first, yet the result is false, so
    // 确认单出具 stops before the freeze and does not call onIssued a second time.
    if (*stored == app::WriteOutcome::Taken) {
        if (onIssued)
            onIssued(app::WriteOutcome::Taken);
        return false;
    }
    return true;
}

bool SheetPrintPanel::sheetUnchanged() {
    const db::Result<bool> unchanged = SheetUnchanged(job_.key.project, job_.sheet);
    if (!unchanged) {
        app::ShowSystemError(unchanged.error());
        return false;
    }
    // Only a sheet that really changed is reported as Taken. A failed read has shown its own error
    // above and returns false without calling onIssued.
    if (!*unchanged && onIssued)
        onIssued(app::WriteOutcome::Taken);
    return *unchanged;
}

// The order is: bring the job up to date, make and store the document, check the funds, then
// issue. The document is committed in a transaction of its own, so a refused freeze or a failed
// issue leaves it stored while the project still waits; trying again stores a new one over it.
void SheetPrintPanel::确认单出具() {
    // What was typed into the sheet since it was handed on is saved and issued, not passed over.
    if (onIssueWanted && !onIssueWanted(job_))
        return;
    // A sheet another user saved since the panel opened is not issued as it
    // was: no document is made of it.
    if (!sheetUnchanged() || !Word文件生成())
        return;
    // Built only now because onIssueWanted may have replaced job_; values copied earlier could
    // belong to the sheet before its last save.
    const FreezeProject project{job_.key.project,
                                job_.department,
                                job_.category,
                                job_.key.sheet,
                                job_.budgetText,
                                job_.name,
                                app::Login().CurrentStaffName};
    const db::Result<FreezeCheck> check = CheckFreeze(project, platform::Clock::today());
    if (!check) {
        ShowFreezeError(check.error());
        return;
    }
    // A refusal is an answer of the check, not a failure: it is shown as plain text and nothing is
    // frozen or marked issued.
    if (!check->refusal.isEmpty()) {
        MsgBox::plain(check->refusal);
        return;
    }
    // IssueSheet compares the sheet with job_.sheet again inside its transaction, which catches a
    // save made after the check at the start. The freeze lines are the ones CheckFreeze has just
    // worked out.
    const db::Result<app::WriteOutcome> issued = IssueSheet(project, job_.sheet, check->lines, platform::Clock::now());
    if (!issued) {
        ShowFreezeError(issued.error());
        return;
    }
    // Written and Taken both go to the owner. The panel does not hide itself here.
    if (onIssued)
        onIssued(*issued);
}

}  // namespace projects
