// The processing panel of 工程确认: the issued sheet of a confirming project,
// the pictures of the signed sheet and the funder's answer.
#include <QCalendarWidget>
#include <QFrame>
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
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/confirmation/confirmation_answer.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/confirmation/signed_pictures.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

// The thumbnail canvas; the strip's picture row leaves a small margin round it.
constexpr int kThumbnailWidth = 1185;
// Both thumbnail sizes are in twips and turned into pixels when the canvas is made.
constexpr int kThumbnailHeight = 795;
// Also in twips: the row is 60 higher than the 795 of the thumbnail, and the column of 1305 is 120
// wider than its 1185.
constexpr int kStripRowHeight = 855;
constexpr int kStripColWidth = 1305;

// This only narrows what the dialog offers. Whether a chosen file really is a picture is decided
// by loading it in 添加图片附件.
const QString kPictureFilter = QStringLiteral("图片 文件 (*.Jpg *.jpeg *.BMP)");

// Counted from 0 here but from 1 in the widget names, so stepCaption(0) makes Step1.
const char* const kSteps[4] = {
    "第一步 请添加确定图片",
    "第二步 请选择出资方是否确认",
    "第三步 请输入确认(拒绝确认）日期和签章（拒绝）人",
    "第四步 输入出资方（业主大会）意见或确认情况说明【出资方拒绝确认，必须输入拒绝确认原由】",
};

// The position is the answer's code: 0 stands for confirmed and 1 for not confirmed. Image3_Click
// stores it in Shape2Tag and 确认完成处理 reads it back, so the order must not change.
const char* const kChoiceWords[2] = {"确认", "未确认"};

// The choice picture: the word in a framed box.
QPixmap ChoicePicture(const QString& word, const QColor& colour) {
    // The same 1200 by 480 twips as pictureSize in buildProcessingPanel; change both together, or
    // the icon no longer fills its button exactly.
    QPixmap picture(Twips::toPixelsX(1200), Twips::toPixelsY(480));
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::white);
    // A pen 2 wide is drawn half on each side of the outline, so moving the outline in by 1 keeps
    // the whole stroke inside the picture.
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
    // RGB32 carries no transparency, so transparent parts of a picture come out on the white
    // filled in here.
    QImage thumb(canvas, QImage::Format_RGB32);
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

// Builds Picture11 from top to bottom, connects its signals last and leaves it hidden. The sheet's
// values come later from 获取确认单内容, and 确认完成处理 reads the answer straight from the widgets made here.
void frm工程确认::buildProcessingPanel() {
    Picture11 = app::NewPanel(this, QStringLiteral("Picture11"));
    Picture11->setFrameShape(QFrame::Box);
    // The same 10725 by 8385 twips that ConfirmationSheetPanel::designSize gives for the sheet
    // panel.
    Picture11->setProperty(kDesignSize, QSize(Twips::toPixelsX(10725), Twips::toPixelsY(8385)));
    auto* layout = new QVBoxLayout(Picture11);
    layout->setContentsMargins(Twips::toPixelsX(240), Twips::toPixelsY(120), Twips::toPixelsX(240),
                               Twips::toPixelsY(120));

    auto* title = named<QLabel>(Picture11, QStringLiteral("ProcessingTitle"), QStringLiteral("工程项目确认单确认处理"));
    app::SetTitleFont(title, 14);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    // The issued sheet: caption and label in pairs, two pairs a line.
    auto* header = new QGridLayout;
    // The index is the label's place in Label1, by which 获取确认单内容 fills it. The value goes one
    // column right of its caption, and a span of 3 lets a long name or address run to the end of
    // the line.
    const struct {
        int index;
        const char* caption;
        int row, col, span;
    } heads[] = {
        {82, "工程编号", 0, 0, 1}, {97, "确认单编号", 0, 2, 1}, {83, "工程名称", 1, 0, 3},  {67, "工程地址", 2, 0, 3},
        {98, "出资方", 3, 0, 3},   {99, "工程预算", 4, 0, 1},   {100, "打印日期", 4, 2, 1},
    };
    for (const auto& h : heads) {
        Label1[size_t(h.index)] = named<QLabel>(Picture11, QStringLiteral("Label1(%1)").arg(h.index));
        Label1[size_t(h.index)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        header->addWidget(new QLabel(QString::fromUtf8(h.caption), Picture11), h.row, h.col);
        header->addWidget(Label1[size_t(h.index)], h.row, h.col + 1, 1, h.span);
    }
    // Only the two value columns take spare width; the captions in columns 0 and 2 keep their own.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    layout->addLayout(header);

    const auto stepCaption = [this](int step) {
        auto* caption = named<QLabel>(Picture11, QStringLiteral("Step%1").arg(step + 1),
                                      QString::fromUtf8(kSteps[step]));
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
    // The index is what Command4_Click receives: 0 adds a picture, 1 goes to the deleting routine.
    for (int i = 0; i < 2; ++i) {
        Command4[size_t(i)] = app::NewButton(Picture11, QStringLiteral("Command4(%1)").arg(i),
                                             QString::fromUtf8(buttons[i]));
        pictures->addWidget(Command4[size_t(i)]);
    }
    layout->addLayout(pictures);
    MSFlexGrid7 = named<FlexGrid>(Picture11, QStringLiteral("MSFlexGrid7"));
    // A column is one picture. Row 0 shows its thumbnail, and row 1, with height 0, keeps its name
    // out of sight. No columns therefore means no pictures, which 确认完成处理 relies on when it counts
    // them.
    MSFlexGrid7->setRows(2);
    MSFlexGrid7->setFixedRows(0);
    MSFlexGrid7->setFixedCols(0);
    MSFlexGrid7->setCols(0);
    MSFlexGrid7->setRowHeight(0, kStripRowHeight);
    MSFlexGrid7->setRowHeight(1, 0);
    // Room for the picture row, a horizontal scroll bar and the frame above and below, so that a
    // long strip can scroll without the bar covering the thumbnails.
    MSFlexGrid7->setFixedHeight(Twips::toPixelsY(kStripRowHeight) +
                                MSFlexGrid7->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                2 * MSFlexGrid7->frameWidth() + 2);
    layout->addWidget(MSFlexGrid7);

    // Step 2: the two answers, the marker framing the chosen one.
    layout->addWidget(stepCaption(1));
    auto* choice = new QHBoxLayout;
    auto* answers = new QWidget(Picture11);
    const QSize pictureSize(Twips::toPixelsX(1200), Twips::toPixelsY(480));
    const int inset = Twips::toPixelsX(90);
    const int gap = Twips::toPixelsX(600);
    // In twips the width is 2 × 1200 + 600 + 2 × 90 = 3180. The inset round the pictures is the
    // room the marker needs to stand out past them.
    answers->setFixedSize(2 * pictureSize.width() + gap + 2 * inset, pictureSize.height() + 2 * inset);
    Shape2 = named<QFrame>(answers, QStringLiteral("Shape2(47)"));  // made first: it lies under the pictures
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setLineWidth(2);
    Shape2->setStyleSheet(QStringLiteral("QFrame { color: red; }"));
    // Larger than a picture by the inset on every side. At 0, 0 it frames the first picture, in
    // step with the starting text of Label1(91).
    Shape2->setGeometry(0, 0, pictureSize.width() + 2 * inset, pictureSize.height() + 2 * inset);
    const QColor colours[2] = {QColor(0, 128, 0), QColor(192, 0, 0)};
    for (int i = 0; i < 2; ++i) {
        auto* image = named<QToolButton>(answers, QStringLiteral("Image3(%1)").arg(i));
        image->setAutoRaise(true);
        image->setIcon(ChoicePicture(QString::fromUtf8(kChoiceWords[i]), colours[i]));
        image->setIconSize(pictureSize);
        image->setToolTip(QString::fromUtf8(kChoiceWords[i]));
        image->setCursor(Qt::PointingHandCursor);
        // In twips the first picture starts at 90 and the second at 90 + 1200 + 600 = 1890.
        image->setGeometry(inset + i * (pictureSize.width() + gap), inset, pictureSize.width(), pictureSize.height());
        Image3[size_t(i)] = image;
    }
    Label1[91] = named<QLabel>(Picture11, QStringLiteral("Label1(91)"), QStringLiteral("你选择的是：确认"));
    choice->addWidget(answers);
    choice->addSpacing(Twips::toPixelsX(600));
    choice->addWidget(Label1[91]);
    choice->addStretch(1);
    layout->addLayout(choice);

    // Step 3: date with its calendar, and the signer.
    layout->addWidget(stepCaption(2));
    auto* dateLine = new QHBoxLayout;
    Text8 = named<QLineEdit>(Picture11, QStringLiteral("Text8"));
    Text8->setFixedWidth(Twips::toPixelsX(1800));
    Command6 = named<QToolButton>(Picture11, QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("▼"));
    Text7 = named<QLineEdit>(Picture11, QStringLiteral("Text7"));
    Text7->setFixedWidth(Twips::toPixelsX(2400));
    dateLine->addWidget(new QLabel(QStringLiteral("日期"), Picture11));
    dateLine->addWidget(Text8);
    dateLine->addWidget(Command6);
    dateLine->addSpacing(Twips::toPixelsX(600));
    dateLine->addWidget(new QLabel(QStringLiteral("签章人"), Picture11));
    dateLine->addWidget(Text7);
    dateLine->addStretch(1);
    layout->addLayout(dateLine);

    // Step 4: the opinion.
    layout->addWidget(stepCaption(3));
    Text9 = named<QPlainTextEdit>(Picture11, QStringLiteral("Text9"));
    layout->addWidget(Text9, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(actionLabel(Picture11, 96, QStringLiteral("查看立项申请内容")));
    actions->addSpacing(Twips::toPixelsX(600));
    actions->addWidget(actionLabel(Picture11, 94, QStringLiteral("处理完成")));
    actions->addSpacing(Twips::toPixelsX(600));
    actions->addWidget(actionLabel(Picture11, 95, QStringLiteral("退出")));
    layout->addLayout(actions);

    // The month view floats over the panel below its button.
    MonthView1 = named<QCalendarWidget>(Picture11, QStringLiteral("MonthView1"));
    platform::UseChineseCalendar(MonthView1);
    // The calendar belongs to no layout, so its size is fixed here and its place is worked out in
    // Command6_Click each time it opens.
    MonthView1->setFixedSize(MonthView1->sizeHint());
    MonthView1->hide();

    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the loop variable is long gone when a click
        // arrives.
        connect(Command4[size_t(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
        connect(Image3[size_t(i)], &QToolButton::clicked, this, [this, i] { Image3_Click(i); });
    }
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& day) { MonthView1_DateClick(day); });
    Picture11->hide();
}

void frm工程确认::Command4_Click(int index) {
    if (index == 0)
        添加图片附件();
    else
        删除图片附件();
}

// Loads the chosen file, stores it and only then shows it, so a picture that could not be read or
// stored never reaches the strip.
void frm工程确认::添加图片附件() {
    if (Label1[82]->text().isEmpty())
        return;  // no sheet shown to keep a picture with
    // A cancelled dialog gives an empty path, and nothing changes.
    const QString path = platform::FileDialog::getOpenFileName(this, QString(), QString(), kPictureFilter);
    if (path.isEmpty())
        return;
    const QString name = platform::AppPaths::plainFileName(path);
    QImage picture(path);
    if (picture.isNull()) {
        // A file that cannot be read has no database error, so one is made up with the number -1
        // to be shown in the same form.
        ShowPictureError({QStringLiteral("-1"), QStringLiteral("%1: 不是可以读取的图片").arg(name)});
        return;
    }
    // Pictures are kept under the project number, not the sheet number; 获取确认单内容 reads them back by
    // the same key.
    const db::Result<qint64> id = StoreSignedPicture(Label1[82]->text(), name, picture);
    if (!id) {
        ShowPictureError(id.error());
        return;
    }
    // A picture added now carries its id and an empty name, while those read back by 获取确认单内容 carry
    // their name and the id 0.
    addStripPicture(picture, QString(), *id);
}

void frm工程确认::删除图片附件() {}

// Appends one column to the strip and one entry to MSFlexGrid7ColData, so that entry n always
// belongs to column n.
void frm工程确认::addStripPicture(const QImage& picture, const QString& name, qint64 id) {
    // The count before growing is the index of the new column: with 3 pictures shown, the next
    // goes to column 3.
    const int col = MSFlexGrid7->cols();
    MSFlexGrid7->setCols(col + 1);
    MSFlexGrid7->setColWidth(col, kStripColWidth);
    MSFlexGrid7->setColAlignment(col, FlexGrid::CellAlign::Centre);
    MSFlexGrid7->setRow(0);
    MSFlexGrid7->setCol(col);
    MSFlexGrid7->setCellPicture(0, col, Thumbnail(picture));
    MSFlexGrid7->setTextMatrix(1, col, name);
    MSFlexGrid7ColData.append(id);
}

// Shows the sheet of the project at this place in the confirming list. An index outside the list
// changes nothing.
void frm工程确认::获取确认单内容(int listIndex) {
    if (listIndex < 0 || listIndex >= lists.ConfirmingProjects.size())
        return;
    const QString number = lists.ConfirmingProjects.at(listIndex).立项编号;
    // Grid and id list are emptied together to keep their positions matched, and before any
    // reading, so pictures of the former project cannot stay beside the new one.
    MSFlexGrid7->clear();
    MSFlexGrid7->setCols(0);
    MSFlexGrid7ColData.clear();
    // Two levels of outcome: a failed result is a database error, while a good result holding
    // nothing means the project has no issued sheet.
    const db::Result<std::optional<IssuedSheet>> sheet = IssuedSheetOf(number);
    if (!sheet) {
        app::ShowSystemError(sheet.error());
        return;
    }
    if (!*sheet) {
        // The sheet is gone: nothing may still name the project shown before,
        // or its answer would go there.
        for (int i : {98, 82, 67, 83, 97, 99, 100})
            Label1[size_t(i)]->clear();
        ProcessingSheetNumber.clear();
        clearAnswer();
        return;
    }
    const IssuedSheet& s = **sheet;
    // An answer begun for one sheet must not be recorded for another.
    if (s.编号 != ProcessingSheetNumber)
        clearAnswer();
    // When the same sheet is loaded again its number equals the one kept here, so a half typed
    // answer survives the reload.
    ProcessingSheetNumber = s.编号;
    Label1[98]->setText(s.出资方);
    Label1[82]->setText(s.立项编号);
    Label1[67]->setText(s.工程地址);
    Label1[83]->setText(s.工程名称);
    Label1[97]->setText(s.编号);
    Label1[99]->setText(s.预算);
    Label1[100]->setText(s.确认单生成日期);
    // If the pictures cannot be read, the sheet's texts stay on show with an empty strip.
    const db::Result<QList<SignedPicture>> pictures = ReadSignedPictures(s.立项编号);
    if (!pictures) {
        app::ShowSystemError(pictures.error());
        return;
    }
    for (const SignedPicture& p : *pictures)
        addStripPicture(p.picture, p.name, 0);
}

// Goes through Image3_Click so that the tag, the marker and the text fall back to 确认 together.
void frm工程确认::clearAnswer() {
    Image3_Click(0);
    Text8->clear();
    Text7->clear();
    Text9->clear();
    MonthView1->hide();
}

// Keeps the stored choice, the red marker and the sentence beside it in step; change the choice
// only through here.
void frm工程确认::Image3_Click(int index) {
    Shape2Tag = QString::number(index);
    // Centres the marker on the picture. It is two insets wider, so half the difference is one
    // inset: the first picture gives x = 0, the second one picture width plus the gap.
    Shape2->move(Image3[size_t(index)]->x() - (Shape2->width() - Image3[size_t(index)]->width()) / 2, Shape2->y());
    Label1[91]->setText(index != 0 ? QStringLiteral("你选择的是：未确认") : QStringLiteral("你选择的是：确认"));
}

// Opens the calendar, or closes it when it is already open.
void frm工程确认::Command6_Click() {
    if (MonthView1->isVisible()) {
        MonthView1->hide();
        return;
    }
    // Below the button, or above it when the panel ends too soon.
    const QPoint below = Command6->mapTo(Picture11, QPoint(0, Command6->height()));
    int y = below.y();
    // For example, with a panel 560 high, a button 20 high ending at 450 and a calendar of 200,
    // 650 is too low, so y becomes 450 - 20 - 200 = 230.
    if (y + MonthView1->height() > Picture11->height())
        y = std::max(0, below.y() - Command6->height() - MonthView1->height());
    // Pulled left if it would pass the right edge: a panel 700 wide and a calendar of 250 allow at
    // most 450. A panel narrower than the calendar gives 0.
    const int x = std::min(below.x(), std::max(0, Picture11->width() - MonthView1->width()));
    MonthView1->move(x, y);
    // Text that is empty or no date leaves the calendar on the day it had selected.
    if (const std::optional<QDate> day = app::DateOfText(Text8->text()))
        MonthView1->setSelectedDate(*day);
    MonthView1->raise();
    MonthView1->show();
}

void frm工程确认::MonthView1_DateClick(const QDate& day) {
    Text8->setText(app::DayText(day));
    MonthView1->hide();
}

// Checks and records the funder's answer. True means the panel may close; false leaves it open
// with everything typed still there.
bool frm工程确认::确认完成处理() {
    FunderAnswer answer;
    // An empty tag also converts to 0, which agrees with the marker's starting place on 确认.
    answer.confirmed = Shape2Tag.toInt() == 0;
    // Each column of the strip is one picture, so the column count is the number of pictures.
    answer.pictures = MSFlexGrid7->cols();
    answer.dateText = Text8->text();
    answer.signer = Text7->text();
    answer.opinion = Text9->toPlainText();
    // A text returned here is the reason for refusing the answer, and nothing is written.
    if (const QString refusal = AnswerRefusal(answer); !refusal.isEmpty()) {
        MsgBox::plain(refusal);
        return false;
    }
    const db::Result<bool> recorded = RecordAnswer(Label1[82]->text(), Label1[97]->text(), answer);
    if (!recorded) {
        app::ShowSystemError(recorded.error());
        return false;
    }
    // The lists are read again whether this answer was recorded or another came first, since the
    // project has changed lists in both cases.
    获取已确认项目();
    获取未确认项目();
    获取确认中项目();
    // Another user answered first: nothing was written, and the project has
    // left this list, so the panel closes all the same.
    if (!*recorded)
        MsgBox::plain(kAnsweredMeanwhile);
    return true;
}

}  // namespace projects
