// The processing panel of 工程确认: the issued sheet of a confirming project,
// the pictures of the signed sheet and the funder's answer.
#include "projects/confirmation/sheet_processing_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/app_paths.h"
#include "platform/desktop.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/confirmation/confirmation_answer.h"
#include "projects/confirmation/sheet_store.h"
#include "projects/confirmation/signed_pictures.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;
using namespace confirmation_labels;

namespace {

// The thumbnail canvas; the strip's picture row leaves a small margin round it.
constexpr int kThumbnailWidth = 1185;
// These sizes are in twips. At 96 dpi, 15 twips to the pixel, the canvas is 79 by 53 pixels.
constexpr int kThumbnailHeight = 795;
// 60 twips more than the thumbnail's height; the column below has 120 more than its width. Change
// a thumbnail size and its cell size together.
constexpr int kStripRowHeight = 855;
constexpr int kStripColWidth = 1305;

const QString kPictureFilter = QStringLiteral("图片 文件 (*.Jpg *.jpeg *.BMP)");

// Indexed from 0 by stepCaption in build(), while the texts count from one: entry 0 is the first
// step.
const char* const kSteps[4] = {
    "第一步 请添加确定图片",
    "第二步 请选择出资方是否确认",
    "第三步 请输入确认(拒绝确认）日期和签章（拒绝）人",
    "第四步 输入出资方（业主大会）意见或确认情况说明【出资方拒绝确认，必须输入拒绝确认原由】",
};

// Position 0 is the confirming answer. Image3, the colours in build() and the test in Image3_Click
// rely on the same order.
const char* const kChoiceWords[2] = {"确认", "未确认"};

// The choice picture: the word in a framed box.
QPixmap ChoicePicture(const QString& word, const QColor& colour) {
    // The same 1200 by 480 twips as pictureSize in build(), so the icon fills its button without
    // being scaled.
    QPixmap picture(Twips::toPixelsX(1200), Twips::toPixelsY(480));
    // The corners outside the rounded frame stay transparent, and what lies behind the button
    // shows there.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::white);
    // A pen two pixels wide reaches one pixel to each side of its line; drawing one pixel in keeps
    // the outer half from being cut off at the edge.
    p.drawRoundedRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1), 4, 4);
    QFont f = platform::NamedFont(QStringLiteral("微软雅黑"), 12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(picture.rect(), Qt::AlignCenter, word);
    return picture;
}

// The picture stretched over the thumbnail canvas; its proportions are not kept.
QPixmap Thumbnail(const QImage& picture) {
    const QSize canvas(Twips::toPixelsX(kThumbnailWidth), Twips::toPixelsY(kThumbnailHeight));
    QImage thumb(canvas, QImage::Format_RGB32);
    // The RGB32 format has no transparency, so transparent parts of a picture come out white.
    thumb.fill(Qt::white);
    QPainter p(&thumb);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(thumb.rect(), picture);
    return QPixmap::fromImage(thumb);
}

// A failed picture as the box shows it: the number, " | " and the description.
void ShowPictureError(const db::DbError& error) {
    MsgBox::plain(error.number + QStringLiteral(" | ") + error.description);
}

}  // namespace

SheetProcessingPanel::SheetProcessingPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    build();
    wire();
    // Made after build(), since the three boxes do not exist before it. The chosen answer is no
    // text box, so it is watched through a callback; without that, switching to 未确认 alone would
    // not count as work.
    answer_ = app::UnsavedEdits({Text8, Text7, Text9});
    answer_.watch([this] { return confirmedChosen_; });
    hide();
}

QSize SheetProcessingPanel::designSize() { return {Twips::toPixelsX(10725), Twips::toPixelsY(8385)}; }

void SheetProcessingPanel::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips::toPixelsX(240), Twips::toPixelsY(120), Twips::toPixelsX(240),
                               Twips::toPixelsY(120));

    auto* title = named<QLabel>(this, QStringLiteral("ProcessingTitle"), QStringLiteral("工程项目确认单确认处理"));
    app::SetTitleFont(title, 14);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    // The issued sheet: caption and label in pairs, two pairs a line.
    auto* header = new QGridLayout;
    // Each row gives the label's index, its caption and the caption's cell; the value goes into
    // the next column across span columns. With column 0 and span 3 it covers columns 1 to 3, a
    // whole line; span 1 leaves columns 2 and 3 free for a second pair.
    const struct {
        ConfirmationLabel index;
        const char* caption;
        int row, col, span;
    } heads[] = {
        {kIssuedProject, "工程编号", 0, 0, 1}, {kIssuedSheet, "确认单编号", 0, 2, 1},
        {kIssuedName, "工程名称", 1, 0, 3},    {kIssuedAddress, "工程地址", 2, 0, 3},
        {kIssuedFunder, "出资方", 3, 0, 3},    {kIssuedBudget, "工程预算", 4, 0, 1},
        {kIssuedDate, "打印日期", 4, 2, 1},
    };
    for (const auto& h : heads) {
        QLabel* label = NewConfirmationLabel(Label1, this, h.index);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        header->addWidget(new QLabel(QString::fromUtf8(h.caption), this), h.row, h.col);
        header->addWidget(label, h.row, h.col + 1, 1, h.span);
    }
    // Only the two value columns stretch; the caption columns keep the width of their texts.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    layout->addLayout(header);

    const auto stepCaption = [this](int step) {
        // The object names run from Step1 to Step4, one higher than the index passed in.
        auto* caption = named<QLabel>(this, QStringLiteral("Step%1").arg(step + 1), QString::fromUtf8(kSteps[step]));
        QFont bold = font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->setWordWrap(true);
        return caption;
    };

    // Step 1: the strip of pictures.
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(stepCaption(0), 1);
    const char* const buttons[2] = {"添加", "删除"};
    for (int i = 0; i < 2; ++i) {
        Command4[size_t(i)] = app::NewButton(this, QStringLiteral("Command4(%1)").arg(i),
                                             QString::fromUtf8(buttons[i]));
        pictures->addWidget(Command4[size_t(i)]);
    }
    layout->addLayout(pictures);
    MSFlexGrid7 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid7"));
    // Row 0 shows the thumbnails and row 1, of height 0, carries their names out of sight. There
    // are no fixed columns and none at all to begin with: each column is one picture, so cols()
    // serves as the picture count in 确认完成处理.
    MSFlexGrid7->setRows(2);
    MSFlexGrid7->setFixedRows(0);
    MSFlexGrid7->setFixedCols(0);
    MSFlexGrid7->setCols(0);
    MSFlexGrid7->setRowHeight(0, kStripRowHeight);
    MSFlexGrid7->setRowHeight(1, 0);
    // Room for the picture row, a horizontal scroll bar and the frame above and below, so a strip
    // with many pictures can scroll sideways without the bar covering them.
    MSFlexGrid7->setFixedHeight(Twips::toPixelsY(kStripRowHeight) +
                                MSFlexGrid7->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                2 * MSFlexGrid7->frameWidth() + 2);
    layout->addWidget(MSFlexGrid7);

    // Step 2: the two answers, the marker framing the chosen one.
    layout->addWidget(stepCaption(1));
    auto* choice = new QHBoxLayout;
    auto* answers = new QWidget(this);
    const QSize pictureSize(Twips::toPixelsX(1200), Twips::toPixelsY(480));
    const int inset = Twips::toPixelsX(90);
    const int gap = Twips::toPixelsX(600);
    // Two pictures, the gap between them and an inset at each end: 2 × 1200 + 600 + 2 × 90 = 3180
    // twips, 212 pixels at 96 dpi. The inset is the space the marker needs around a picture.
    answers->setFixedSize(2 * pictureSize.width() + gap + 2 * inset, pictureSize.height() + 2 * inset);
    Shape2 = named<QFrame>(answers, QStringLiteral("Shape2(47)"));  // made first: it lies under the pictures
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setLineWidth(2);
    Shape2->setStyleSheet(QStringLiteral("QFrame { color: red; }"));
    // One picture plus the inset on every side. At the origin it frames the first picture, in
    // keeping with the label's opening text below.
    Shape2->setGeometry(0, 0, pictureSize.width() + 2 * inset, pictureSize.height() + 2 * inset);
    const QColor colours[2] = {QColor(0, 128, 0), QColor(192, 0, 0)};
    for (int i = 0; i < 2; ++i) {
        auto* image = named<QToolButton>(answers, QStringLiteral("Image3(%1)").arg(i));
        image->setAutoRaise(true);
        image->setIcon(ChoicePicture(QString::fromUtf8(kChoiceWords[i]), colours[i]));
        image->setIconSize(pictureSize);
        image->setToolTip(QString::fromUtf8(kChoiceWords[i]));
        image->setCursor(Qt::PointingHandCursor);
        // The pictures are placed by hand, not by a layout, because the marker has to overlap
        // them. At 96 dpi the first starts at x = 6 and the second at 6 + 80 + 40 = 126.
        image->setGeometry(inset + i * (pictureSize.width() + gap), inset, pictureSize.width(), pictureSize.height());
        Image3[size_t(i)] = image;
    }
    choice->addWidget(answers);
    choice->addSpacing(Twips::toPixelsX(600));
    // The opening text is the one Image3_Click(0) sets; keep the two alike.
    choice->addWidget(NewConfirmationLabel(Label1, this, kChosenAnswer, QStringLiteral("你选择的是：确认")));
    choice->addStretch(1);
    layout->addLayout(choice);

    // Step 3: date with its calendar, and the signer.
    layout->addWidget(stepCaption(2));
    auto* dateLine = new QHBoxLayout;
    Text8 = named<QLineEdit>(this, QStringLiteral("Text8"));
    Text8->setFixedWidth(Twips::toPixelsX(1800));
    Command6 = named<QToolButton>(this, QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("▼"));
    Text7 = named<QLineEdit>(this, QStringLiteral("Text7"));
    Text7->setFixedWidth(Twips::toPixelsX(2400));
    dateLine->addWidget(new QLabel(QStringLiteral("日期"), this));
    dateLine->addWidget(Text8);
    dateLine->addWidget(Command6);
    dateLine->addSpacing(Twips::toPixelsX(600));
    dateLine->addWidget(new QLabel(QStringLiteral("签章人"), this));
    dateLine->addWidget(Text7);
    dateLine->addStretch(1);
    layout->addLayout(dateLine);

    // Step 4: the opinion.
    layout->addWidget(stepCaption(3));
    Text9 = named<QPlainTextEdit>(this, QStringLiteral("Text9"));
    layout->addWidget(Text9, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(NewActionLabel(Label1, this, kIssuedApplication, QStringLiteral("查看立项申请内容")));
    actions->addSpacing(Twips::toPixelsX(600));
    actions->addWidget(NewActionLabel(Label1, this, kFinish, QStringLiteral("处理完成")));
    actions->addSpacing(Twips::toPixelsX(600));
    actions->addWidget(NewActionLabel(Label1, this, kProcessingExit, QStringLiteral("退出")));
    layout->addLayout(actions);

    // The month view drops under the date box.
    MonthView1 = named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
}

void SheetProcessingPanel::wire() {
    // kChosenAnswer and the header labels only show text, so they are left out of this list.
    WireActionLabels(this, Label1, {kIssuedApplication, kFinish, kProcessingExit},
                     [this](int index) { Label1_Click(index); });
    for (int i = 0; i < 2; ++i) {
        connect(Command4[size_t(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
        connect(Image3[size_t(i)], &QToolButton::clicked, this, [this, i] { Image3_Click(i); });
    }
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    // A picked day reaches the date box through MonthView1_DateClick, which also closes the
    // calendar.
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& day) { MonthView1_DateClick(day); });
}

void SheetProcessingPanel::open(const ConfirmationListEntry& entry) {
    // The panel is shown whatever this read brings. When the sheet is gone it appears with its
    // header, strip and answer empty.
    获取确认单内容(entry.立项编号);
    MonthView1->hide();
    show();
    raise();
}

QString SheetProcessingPanel::UnsavedWork() const {
    // Only the answer counts: the two texts, the date and the choice. Pictures are stored as soon
    // as they are added, so there is nothing of them to save here.
    return !isHidden() && answer_.any() ? QStringLiteral("工程项目确认单确认处理") : QString();
}

void SheetProcessingPanel::DropUnsavedWork() {
    clearAnswer();
    hide();
}

bool SheetProcessingPanel::finish() {
    // An empty outcome means the answer was refused or could not be recorded; the user has been
    // told and the owner hears nothing. Written and Taken are both passed on, and this method
    // leaves the panel shown.
    const std::optional<app::WriteOutcome> outcome = 确认完成处理();
    if (outcome && onAnswered)
        onAnswered(*outcome);
    // An empty optional equals no outcome, so a refusal, a failure and Taken all give false.
    return outcome == app::WriteOutcome::Written;
}

void SheetProcessingPanel::Label1_Click(int index) {
    switch (index) {
    case kFinish: finish(); break;
    case kProcessingExit:
        if (app::MayLeaveWork(*this))
            hide();
        break;
    case kIssuedApplication:
        // The project number goes out as it is in key_, which is empty while no sheet is shown.
        if (onApplicationWanted)
            onApplicationWanted(key_.project);
        break;
    default: break;
    }
}

void SheetProcessingPanel::Command4_Click(int index) {
    if (index == 0)
        添加图片附件();
    else
        删除图片附件();
}

void SheetProcessingPanel::添加图片附件() {
    if (key_.project.isEmpty())
        return;  // no sheet shown to keep a picture with
    const QString path = platform::FileDialog::getOpenFileName(this, QString(), QString(), kPictureFilter);
    if (path.isEmpty())
        return;
    // The name without its folder is what is stored with the picture and what the error text
    // shows.
    const QString name = platform::AppPaths::plainFileName(path);
    QImage picture(path);
    // QImage stays null when the file cannot be read as a picture. The error is put together by
    // hand to look like a stored one: "-1 | name: 不是可以读取的图片".
    if (picture.isNull()) {
        ShowPictureError({QStringLiteral("-1"), QStringLiteral("%1: 不是可以读取的图片").arg(name)});
        return;
    }
    // The picture is stored at once, not with the answer, so leaving the panel or dropping the
    // answer does not take it back.
    const db::Result<qint64> id = StoreSignedPicture(key_.project, name, picture);
    if (!id) {
        ShowPictureError(id.error());
        return;
    }
    // Added to the strip only after it was stored, so the strip does not count a picture that
    // failed to be kept.
    addStripPicture(picture, QString(), *id);
}

void SheetProcessingPanel::删除图片附件() {}

void SheetProcessingPanel::addStripPicture(const QImage& picture, const QString& name, qint64 id) {
    // The old column count is the new column's index: with three pictures shown this is 3 and the
    // count becomes 4.
    const int col = MSFlexGrid7->cols();
    MSFlexGrid7->setCols(col + 1);
    MSFlexGrid7->setColWidth(col, kStripColWidth);
    MSFlexGrid7->setColAlignment(col, FlexGrid::CellAlign::Centre);
    MSFlexGrid7->setRow(0);
    MSFlexGrid7->setCol(col);
    MSFlexGrid7->setCellPicture(0, col, Thumbnail(picture));
    MSFlexGrid7->setTextMatrix(1, col, name);
    // One entry a column, in column order, so the list and the grid have to grow and be emptied
    // together. Pictures read with the sheet carry 0; only those added since have their id.
    MSFlexGrid7ColData.append(id);
}

void SheetProcessingPanel::获取确认单内容(const QString& projectNo) {
    // The strip and its ids are emptied before anything is read, so pictures of the sheet shown
    // before cannot mix with those of the new one.
    MSFlexGrid7->clear();
    MSFlexGrid7->setCols(0);
    MSFlexGrid7ColData.clear();
    // Two levels: a failed result is a read error, while a good result with an empty optional
    // means the project has no issued sheet.
    const db::Result<std::optional<IssuedSheet>> sheet = IssuedSheetOf(projectNo);
    if (!sheet) {
        app::ShowSystemError(sheet.error());
        return;
    }
    if (!*sheet) {
        // The sheet is gone: nothing may still name the project shown before,
        // or its answer would go there.
        for (ConfirmationLabel i :
             {kIssuedFunder, kIssuedProject, kIssuedAddress, kIssuedName, kIssuedSheet, kIssuedBudget, kIssuedDate})
            Label1[i]->clear();
        // With an empty project number 添加图片附件 returns at once, before it opens the file dialog.
        key_ = SheetKey();
        clearAnswer();
        return;
    }
    const IssuedSheet& s = **sheet;
    // An answer begun for one sheet must not be recorded for another.
    if (s.编号 != key_.sheet)
        clearAnswer();
    // Replaced only after the comparison above, which needs the number of the sheet shown before.
    // Opening the same sheet again therefore keeps an answer already begun.
    key_ = SheetKey{s.立项编号, s.编号};
    Label1[kIssuedFunder]->setText(s.出资方);
    Label1[kIssuedProject]->setText(s.立项编号);
    Label1[kIssuedAddress]->setText(s.工程地址);
    Label1[kIssuedName]->setText(s.工程名称);
    Label1[kIssuedSheet]->setText(s.编号);
    Label1[kIssuedBudget]->setText(s.预算);
    Label1[kIssuedDate]->setText(s.确认单生成日期);
    // When only the pictures cannot be read, the header stays filled and the strip stays empty, so
    // the count handed to AnswerRefusal starts from 0.
    const db::Result<QList<SignedPicture>> pictures = ReadSignedPictures(s.立项编号);
    if (!pictures) {
        app::ShowSystemError(pictures.error());
        return;
    }
    for (const SignedPicture& p : *pictures)
        addStripPicture(p.picture, p.name, 0);
}

void SheetProcessingPanel::clearAnswer() {
    // Goes back to 确认 through the click handler, so the flag, the marker and the text change
    // together.
    Image3_Click(0);
    Text8->clear();
    Text7->clear();
    Text9->clear();
    MonthView1->hide();
    // Comes last: the emptied boxes and the reset choice are the state later edits are measured
    // against. Marked earlier, the clearing itself would count as an edit.
    answer_.markSaved();
}

void SheetProcessingPanel::Image3_Click(int index) {
    // The choice lives in this flag alone; the marker and the label only show it. 确认完成处理 and the
    // watcher of answer_ read the flag.
    confirmedChosen_ = index == 0;
    // Centres the marker on the chosen picture by half the difference in width. At 96 dpi that is
    // (92 − 80) / 2 = 6, so it moves to 6 − 6 = 0 or 126 − 6 = 120. The height does not change
    // because the pictures share one line.
    Shape2->move(Image3[size_t(index)]->x() - (Shape2->width() - Image3[size_t(index)]->width()) / 2, Shape2->y());
    Label1[kChosenAnswer]->setText(confirmedChosen_ ? QStringLiteral("你选择的是：确认")
                                                    : QStringLiteral("你选择的是：未确认"));
}

// The calendar is given the date read from the box, so it follows one typed by hand.
void SheetProcessingPanel::Command6_Click() { MonthView1->toggleUnder(Text8, app::DateOfText(Text8->text())); }

void SheetProcessingPanel::MonthView1_DateClick(const QDate& day) {
    // Written by DayText, and read back by DateOfText when the calendar is next opened.
    Text8->setText(app::DayText(day));
    MonthView1->hide();
}

std::optional<app::WriteOutcome> SheetProcessingPanel::确认完成处理() {
    FunderAnswer answer;
    answer.confirmed = confirmedChosen_;
    // Every column of the strip is one picture, so this counts those read with the sheet and those
    // added since.
    answer.pictures = MSFlexGrid7->cols();
    // The texts go in as typed; AnswerRefusal judges them before anything is recorded.
    answer.dateText = Text8->text();
    answer.signer = Text7->text();
    answer.opinion = Text9->toPlainText();
    // A text that is not empty is the reason to refuse. The boxes keep their contents, so the user
    // can complete the answer and try again.
    if (const QString refusal = AnswerRefusal(answer); !refusal.isEmpty()) {
        MsgBox::plain(refusal);
        return std::nullopt;
    }
    // A project answered meanwhile is Taken: it has left the confirming list,
    // so the panel closes all the same.
    const db::Result<app::WriteOutcome> recorded = RecordAnswer(key_.project, key_.sheet, answer);
    // After a failed write the answer also stays in the boxes and still counts as unsaved work.
    if (!recorded) {
        app::ShowSystemError(recorded.error());
        return std::nullopt;
    }
    return *recorded;
}

}  // namespace projects
