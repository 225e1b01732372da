// The inspection records of a project, a record's details with its media,
// and the handling of a finding: a notice filled from its template, or a
// document to the superiors drafted in the document-drafts window.
#include "projects/transactions/inspection_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/conversions.h"
#include "app/document_draft_link.h"
#include "app/globals.h"
#include "app/line_breaks.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "app/unsaved_choice.h"
#include "app/unsaved_work.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/text_codec.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "projects/attachments.h"
#include "projects/transactions/notice_fill.h"
#include "projects/transactions/site_rules.h"
#include "projects/transactions/transactions_look.h"

namespace projects {

using app::named;
using platform::AppPaths;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;
using namespace transactions_labels;

namespace {

// The order must match the format string in `build` and the texts written by `获取巡检情况`. The last
// column carries the record's ID under an empty header.
enum InspectionColumn { kNumberCol = 0, kDateCol, kItemCol, kInspectorCol, kHandledCol, kDetailsCol, kIdCol };

// The thumbnail canvas, in twips.
constexpr int kCanvasWidth = 1155;
constexpr int kCanvasHeight = 855;

// The template path files of the rectification and the stop-work notice.
const QString kTemplatePathFiles[2] = {QStringLiteral("ZGTZ.Mod"), QStringLiteral("TGTZ.Mod")};
// Indexed by option button like the path files. Option 2, the submission, has no entry in either
// array and must not be used as an index.
const QString kNoticeTitles[2] = {QStringLiteral("整改通知书"), QStringLiteral("停工整顿通知书")};

QSize CanvasSize() { return {Twips::toPixelsX(kCanvasWidth), Twips::toPixelsY(kCanvasHeight)}; }

// The window's fixed icon of a video or a sound, drawn on the canvas.
QPixmap MediaIcon(QStyle::StandardPixmap which) {
    QPixmap canvas(CanvasSize());
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    const QIcon icon = QApplication::style()->standardIcon(which);
    // Two thirds of the shorter side, centred: on a canvas of 77 by 57 pixels the icon is 38
    // square, at 19, 9.
    const int side = std::min(canvas.width(), canvas.height()) * 2 / 3;
    icon.paint(&p, QRect((canvas.width() - side) / 2, (canvas.height() - side) / 2, side, side));
    return canvas;
}

// Takes 0 or 1 only; the file holds the path of the template, not the template itself.
QString TemplatePathFile(int option) { return QDir(AppPaths::workFolder()).filePath(kTemplatePathFiles[option]); }

QString MediaFolder(const QString& name) { return QDir(AppPaths::workFolder()).filePath(name); }

const QString kHandlingWork = QStringLiteral("异常情况处置信息");

}  // namespace

// `opened_` is called whenever the project is needed, so the panel works on the project it returns
// then, not on one fixed at construction.
InspectionPanel::InspectionPanel(OpenedProject opened, QWidget* parent) : QFrame(parent), opened_(std::move(opened)) {
    setAutoFillBackground(true);
    build();
    wire();
    // The two boxes exist only after `build`, so the watcher cannot be set up in the initialiser
    // list.
    noticeEdits_ = app::UnsavedEdits({Text14_1, Text14_0});
}

// Puts a record's details away so that the grid shows; it does not read the records.
void InspectionPanel::open() { Picture12_2->hide(); }

QString InspectionPanel::unsavedWork() const {
    // isVisibleTo tells whether the panel would show if this one did, so an entry still counts
    // while the whole inspection panel is hidden. isVisible would report it as gone.
    if (!Picture12_3->isVisibleTo(this))
        return QString();
    const bool notice = Picture12_4->isVisibleTo(this) && noticeEdits_.any();
    // A submission counts as unsaved as soon as a document number is held, since that number is
    // what the save stores. The tick in Check3 does not count.
    const bool submission = Picture12_5->isVisibleTo(this) && !heldDocument_.isEmpty();
    return notice || submission ? kHandlingWork : QString();
}

// 4 and 1 are the numbers of the two save buttons, so saving from the question takes the same path
// as pressing the button of the panel shown.
bool InspectionPanel::saveUnsavedWork() { return 保存异常处理信息(Picture12_5->isVisibleTo(this) ? 4 : 1); }

// Asked before anything that hides or refills the handling panel; on false the callers return and
// leave the entry open.
bool InspectionPanel::mayLeaveHandling() {
    return app::MayLeaveWork(unsavedWork(), [this] { return saveUnsavedWork(); });
}

// Looks the opened record up by its ID, because a refresh rebuilds the list and may move it. The
// result is also the record's grid row; 0, the place of the empty first entry, means it is no
// longer listed.
int InspectionPanel::openedEntry() const {
    for (int i = 1; i < InspectionRecords.size(); ++i)
        if (InspectionRecords.at(i).ID == openedRecordId_)
            return i;
    return 0;
}

void InspectionPanel::build() {
    QWidget* panel = this;
    auto* column = new QVBoxLayout(panel);
    auto* head = new QHBoxLayout;
    QLabel* title = new QLabel(QStringLiteral("巡检情况"), panel);
    app::SetTitleFont(title, 12);
    head->addWidget(title);
    head->addStretch(1);
    head->addWidget(NewActionLabel(Label1, panel, kRefreshInspections, QStringLiteral("刷新")));
    column->addLayout(head);
    // The details panel lies over the records grid while it is shown.
    auto* area = new QGridLayout;
    column->addLayout(area, 1);
    MSFlexGrid6 = named<FlexGrid>(panel, QStringLiteral("MSFlexGrid6(0)"));
    MSFlexGrid6->setRows(1);
    // The empty field after the last "|" makes the seventh column, the one for the ID.
    MSFlexGrid6->setFormatString(QStringLiteral("^序  |<日期              |<巡检项目                          "
                                                "|<检查人      |^异常处理|^详细  |"),
                                 FlexGrid::PadBlanks::InFont);
    // Set after the format string, so these replace the widths its blanks gave. The loop leaves
    // the ID column alone.
    const int widths[] = {500, 1800, 3600, 1200, 1000, 800};
    for (int c = 0; c < 6; ++c)
        MSFlexGrid6->setColWidth(c, widths[c]);
    PrepareGrid(MSFlexGrid6);
    area->addWidget(MSFlexGrid6, 0, 0);

    Picture12_2 = app::NewPanel(panel, QStringLiteral("Picture12(2)"));
    Picture12_2->setFrameShape(QFrame::Box);
    area->addWidget(Picture12_2, 0, 0);
    auto* details = new QGridLayout(Picture12_2);
    for (int i = 0; i < 3; ++i)
        Label3[size_t(i)] = named<QLabel>(Picture12_2, QStringLiteral("Label3(%1)").arg(i));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("检查项目"), Picture12_2));
    top->addWidget(Label3[0], 2);
    top->addWidget(new QLabel(QStringLiteral("检查日期"), Picture12_2));
    top->addWidget(Label3[1], 1);
    top->addWidget(new QLabel(QStringLiteral("检查人"), Picture12_2));
    top->addWidget(Label3[2], 1);
    top->addWidget(NewActionLabel(Label1, Picture12_2, kHandleFinding, QStringLiteral("异常处置")));
    top->addWidget(NewActionLabel(Label1, Picture12_2, kCloseInspection, QStringLiteral("关闭")));
    details->addLayout(top, 0, 0, 1, 2);
    details->addWidget(new QLabel(QStringLiteral("检查情况"), Picture12_2), 1, 0, Qt::AlignTop);
    Text13 = named<QPlainTextEdit>(Picture12_2, QStringLiteral("Text13"));
    Text13->setReadOnly(true);
    Text13->setFixedHeight(Twips::toPixelsY(900));
    details->addWidget(Text13, 1, 1);
    details->addWidget(new QLabel(QStringLiteral("多媒体资料"), Picture12_2), 2, 0, Qt::AlignTop);
    MSFlexGrid9 = named<FlexGrid>(Picture12_2, QStringLiteral("MSFlexGrid9"));
    MSFlexGrid9->setRows(1);
    MSFlexGrid9->setCols(kThumbnailsPerRow);
    // Without fixed rows and columns the first cell is a thumbnail too, which the index arithmetic
    // of ToG9 and MSFlexGrid9_DblClick counts on.
    MSFlexGrid9->setFixedRows(0);
    MSFlexGrid9->setFixedCols(0);
    for (int c = 0; c < kThumbnailsPerRow; ++c) {
        MSFlexGrid9->setColWidth(c, kCanvasWidth + 60);
        MSFlexGrid9->setColAlignment(c, FlexGrid::CellAlign::Centre);
    }
    details->addWidget(MSFlexGrid9, 2, 1);
    details->setRowStretch(2, 1);
    // Creates Picture12_3, so it has to run before the panel is put in the layout. The panel
    // covers rows 1 and 2, the findings and the media, and leaves the heading with its action
    // labels in reach.
    buildHandlingPanel();
    details->addWidget(Picture12_3, 1, 0, 2, 2);
    Picture12_2->hide();
}

// Builds the handling panel with two sub-panels in one grid cell: the notice for options 0 and 1,
// the submission for option 2. Option2_Click shows one and hides the other.
void InspectionPanel::buildHandlingPanel() {
    Picture12_3 = app::NewPanel(Picture12_2, QStringLiteral("Picture12(3)"));
    Picture12_3->setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(Picture12_3);
    QLabel* title = new QLabel(QStringLiteral("异常处理"), Picture12_3);
    app::SetTitleFont(title, 11);
    column->addWidget(title);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(QStringLiteral("处置方式："), Picture12_3));
    for (int i = 0; i < 3; ++i) {
        Option2[size_t(i)] = named<QRadioButton>(Picture12_3, QStringLiteral("Option2(%1)").arg(i), kHandlingKinds[i]);
        kinds->addWidget(Option2[size_t(i)]);
    }
    kinds->addStretch(1);
    column->addLayout(kinds);
    auto* stack = new QGridLayout;
    column->addLayout(stack, 1);

    Picture12_4 = app::NewPanel(Picture12_3, QStringLiteral("Picture12(4)"));
    auto* notice = new QGridLayout(Picture12_4);
    app::SetTitleFont(NewLabel(Label1, Picture12_4, kNoticeTitle, kNoticeTitles[0]), 10);
    notice->addWidget(Label1[kNoticeTitle], 0, 0, 1, 2);
    Text14_1 = named<QLineEdit>(Picture12_4, QStringLiteral("Text14(1)"));
    Text14_0 = named<QPlainTextEdit>(Picture12_4, QStringLiteral("Text14(0)"));
    // The position is the button's number, which Command12_Click switches on. 0 to 2 belong to the
    // notice, 3 to 5 to the submission, hence two buttons named 取消.
    const char* const captions[6] = {"浏览", "保存/打印", "取消", "取消", "保存处理信息", "起草提交文件"};
    for (int i = 0; i < 6; ++i)
        Command12[size_t(i)] = app::NewButton(i < 3 ? Picture12_4 : Picture12_3, QStringLiteral("Command12(%1)").arg(i),
                                              QString::fromUtf8(captions[i]));
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(Text14_1, 1);
    templateRow->addWidget(Command12[0]);
    notice->addWidget(new QLabel(QStringLiteral("模板文件"), Picture12_4), 1, 0);
    notice->addLayout(templateRow, 1, 1);
    notice->addWidget(new QLabel(QStringLiteral("内容"), Picture12_4), 2, 0, Qt::AlignTop);
    notice->addWidget(Text14_0, 2, 1);
    auto* noticeButtons = new QHBoxLayout;
    noticeButtons->addStretch(1);
    noticeButtons->addWidget(Command12[1]);
    noticeButtons->addWidget(Command12[2]);
    notice->addLayout(noticeButtons, 3, 0, 1, 2);
    notice->setRowStretch(2, 1);
    stack->addWidget(Picture12_4, 0, 0);

    Picture12_5 = app::NewPanel(Picture12_3, QStringLiteral("Picture12(5)"));
    // The submission panel did not exist when the buttons were made, so these three start on
    // Picture12_3 and move here.
    for (int i = 3; i < 6; ++i)
        Command12[size_t(i)]->setParent(Picture12_5);
    auto* submission = new QVBoxLayout(Picture12_5);
    QLabel* submissionTitle = new QLabel(QStringLiteral("提交上级处置"), Picture12_5);
    app::SetTitleFont(submissionTitle, 10);
    submission->addWidget(submissionTitle);
    Check3 = named<QCheckBox>(Picture12_5, QStringLiteral("Check3"), QStringLiteral("所有多媒体资料作为附件"));
    submission->addWidget(Check3);
    auto* submissionButtons = new QHBoxLayout;
    submissionButtons->addWidget(Command12[5]);
    submissionButtons->addStretch(1);
    submissionButtons->addWidget(Command12[4]);
    submissionButtons->addWidget(Command12[3]);
    submission->addLayout(submissionButtons);
    NewLabel(Label1, Picture12_5, kDraftStatus)->setWordWrap(true);
    submission->addWidget(Label1[kDraftStatus]);
    submission->addStretch(1);
    stack->addWidget(Picture12_5, 0, 0);
    Picture12_5->hide();
    Picture12_3->hide();
}

void InspectionPanel::wire() {
    ConnectActions(Label1, {kRefreshInspections, kCloseInspection, kHandleFinding}, this, [this](int index) {
        // Each hides or starts anew the handling open.
        if (!mayLeaveHandling())
            return;
        if (index == kRefreshInspections) {
            Picture12_2->hide();
            获取巡检情况();
        } else if (index == kCloseInspection) {
            Picture12_2->hide();
        } else {
            异常处置();
        }
    });
    connect(MSFlexGrid6, &FlexGrid::clicked, this, [this] { MSFlexGrid6_Click(); });
    connect(MSFlexGrid6, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid6_DblClick(); });
    connect(MSFlexGrid9, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid9_DblClick(); });
    // `clicked` comes from the user's pick and not from setChecked, so `异常处置` can set option 0
    // without raising the question in Option2_Pick.
    for (int i = 0; i < 3; ++i)
        connect(Option2[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option2_Pick(i); });
    for (int i = 0; i < 6; ++i)
        connect(Command12[size_t(i)], &QPushButton::clicked, this, [this, i] { Command12_Click(i); });
}

void InspectionPanel::获取巡检情况() {
    // An empty record takes index 0, the header's place, so that record n stands on grid row n.
    // openedEntry and the double click rely on this.
    InspectionRecords = {InspectionRecord{}};
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid6, InspectionRecordsStatement(opened_().立项编号),
        [this](FlexGrid& grid, int row, const db::Rows& record) {
            const InspectionRecord r = InspectionRecordOf(record);
            InspectionRecords.append(r);
            // A record counts as handled once it has a handling time; the red 有处理 follows from
            // that alone.
            const bool handled = !r.异常处理时间.isEmpty();
            grid.setRowTexts(
                row, {QString::number(row), r.检查时间, r.内容编号 + QLatin1Char(' ') + r.内容名称, r.检查人,
                      handled ? QStringLiteral("有处理") : QString(), QStringLiteral("查看"), QString::number(r.ID)});
            if (handled)
                grid.setCellForeColor(row, kHandledCol, QColor(255, 0, 0));
            return true;
        },
        app::ListFill{.columnColours = {{kDetailsCol, QColor(0, 0, 255)}}});
    // Records read before the error stay in the list.
    if (!filled)
        app::ShowSystemError(filled.error());
}

// Fills the details from record `index` and loads its media; showing the panel is left to the
// caller. It also resets any handling in progress, so the caller must have passed
// mayLeaveHandling. The empty entry 0 and rows past the end are ignored.
void InspectionPanel::获取巡检详细信息(int index) {
    if (index < 1 || index >= InspectionRecords.size())
        return;
    const InspectionRecord& r = InspectionRecords.at(index);
    openedRecordId_ = r.ID;
    Label3[0]->setText(r.内容编号 + QLatin1Char(' ') + r.内容名称);
    Label3[1]->setText(r.检查时间);
    Label3[2]->setText(r.检查人);
    Text13->setPlainText(r.检查情况);
    检查记录附件信息.clear();
    // Cutting the grid to no rows first drops the thumbnails of the record shown before.
    MSFlexGrid9->setRows(0);
    MSFlexGrid9->setRows(1);
    MSFlexGrid9->setRowHeight(0, kCanvasHeight + 60);
    // The number belongs to the record shown before; kept, it could be stored as the handling of
    // this one.
    heldDocument_.clear();
    documentSent_ = false;
    Label1[kDraftStatus]->clear();
    Picture12_3->hide();
    platform::WaitCursor wait;
    const db::Result<QList<InspectionMedium>> media = ReadInspectionMedia(r.ID);
    // The record's texts are already set, so after a failed read the panel opens with them and
    // without thumbnails.
    if (!media)
        return app::ShowSystemError(media.error());
    const QString folder = MediaFolder(QStringLiteral("tu"));
    for (int n = 0; n < media->size(); ++n) {
        InspectionMedium m = media->at(n);
        // An empty medium is kept, with a single zero byte as content, but gets no thumbnail.
        // Leaving it out would shift the later media against their cells, and a double click would
        // open the wrong one.
        const bool empty = m.内容.isEmpty();
        if (empty)
            m.内容 = QByteArray(1, '\0');
        检查记录附件信息.append(m);
        if (empty)
            continue;
        QPixmap thumbnail;
        if (m.类别 == QStringLiteral("图片")) {
            const db::Result<QString> file = WriteFileInFolder(folder, MediumFileName(QStringLiteral("Tp"), m.后缀名),
                                                               m.内容);
            // Only the thumbnail is lost: the medium is already in the list, and the loop goes on
            // with the next.
            if (!file) {
                app::ShowSystemError(file.error());
                continue;
            }
            QImage picture(*file);
            thumbnail = QPixmap(CanvasSize());
            thumbnail.fill(Qt::white);
            // A picture Qt cannot read leaves a plain white thumbnail. The cell is then not empty,
            // so the file can still be opened by a double click.
            if (!picture.isNull()) {
                QPainter p(&thumbnail);
                // Stretched over the whole canvas, without keeping the picture's proportions.
                p.drawImage(QRect(QPoint(0, 0), CanvasSize()), picture);
            }
        } else if (m.类别 == QStringLiteral("视频")) {
            thumbnail = MediaIcon(QStyle::SP_MediaPlay);
        } else if (m.类别 == QStringLiteral("音频")) {
            thumbnail = MediaIcon(QStyle::SP_MediaVolume);
        } else {
            // Other kinds get no thumbnail, and so cannot be opened from the grid.
            continue;
        }
        ToG9(n, thumbnail);
    }
}

void InspectionPanel::ToG9(int n, const QPixmap& picture) {
    const int row = ThumbnailRow(n);
    // Makes sure a cell exists before the rows are extended.
    if (MSFlexGrid9->rows() == 0 || MSFlexGrid9->cols() == 0) {
        MSFlexGrid9->setRows(1);
        MSFlexGrid9->setCols(kThumbnailsPerRow);
    }
    // Rows are added one at a time so that each gets the height of a thumbnail. A medium passed
    // over for lack of one leaves its cell blank.
    while (MSFlexGrid9->rows() < row + 1) {
        MSFlexGrid9->setRows(MSFlexGrid9->rows() + 1);
        MSFlexGrid9->setRowHeight(MSFlexGrid9->rows() - 1, kCanvasHeight + 60);
    }
    MSFlexGrid9->setCellPicture(row, ThumbnailCol(n), picture);
}

void InspectionPanel::MSFlexGrid6_Click() {
    // A single click opens a record only from the 查看 column. With one row there is just the
    // header.
    if (MSFlexGrid6->rows() > 1 && MSFlexGrid6->col() == kDetailsCol)
        MSFlexGrid6_DblClick();
}

void InspectionPanel::MSFlexGrid6_DblClick() {
    if (MSFlexGrid6->rows() <= 1 || MSFlexGrid6->row() < 1)
        return;
    // Taken before the question, so that the row the user chose is opened whatever a save does to
    // the grid meanwhile.
    const int row = MSFlexGrid6->row();
    if (!mayLeaveHandling())
        return;
    获取巡检详细信息(row);
    Picture12_2->show();
    Picture12_2->raise();
}

void InspectionPanel::MSFlexGrid9_DblClick() {
    const int row = MSFlexGrid9->row();
    const int col = MSFlexGrid9->col();
    // Turns the cell back into the medium's index and must stay the inverse of ThumbnailRow and
    // ThumbnailCol. If four stood in a row, row 1 and column 2 would give 6.
    const int n = row * kThumbnailsPerRow + col;
    // The order of the tests matters: the row and column are known not to be negative before the
    // cell is read. Cells without a thumbnail end here.
    if (row < 0 || col < 0 || MSFlexGrid9->cellPicture(row, col).isNull() || n >= 检查记录附件信息.size())
        return;
    const InspectionMedium& m = 检查记录附件信息.at(n);
    // Written again at each opening: videos and sounds were not written for their thumbnails, and
    // the pictures are all named from the same base, so a file already there may hold another one.
    const db::Result<QString> file = WriteFileInFolder(MediaFolder(QStringLiteral("tu")),
                                                       MediumFileName(QStringLiteral("Tp"), m.后缀名), m.内容);
    if (!file)
        return app::ShowSystemError(file.error());
    app::OpenForUser(*file);
}

void InspectionPanel::异常处置() {
    Option2[0]->setChecked(true);
    // Called directly because setChecked does not emit `clicked`. It also sets `shownKind_`, which
    // Option2_Pick compares with.
    Option2_Click(0);
    // Emptying the number is enough: `documentSent_` is read only while a number is held.
    heldDocument_.clear();
    Label1[kDraftStatus]->clear();
    Check3->setChecked(true);
    Picture12_3->show();
    Picture12_3->raise();
}

void InspectionPanel::Option2_Pick(int index) {
    // Going on would clear the notice being typed, since Option2_Click starts the chosen kind
    // afresh.
    if (index == shownKind_)
        return;
    // The kind shown stays chosen while it is asked about: 是 stores the
    // handling under the kind it was typed for.
    const bool submission = shownKind_ == 2;
    const bool picked = app::MayPickOptionOver({Option2[0], Option2[1], Option2[2]}, shownKind_, index, [&] {
        return app::MayLeaveWork(
                   unsavedWork(), [this] { return saveUnsavedWork(); },
                   [this, submission] {
                       // A dropped document must lose its number, or it would still count as
                       // unsaved when the submission is shown again. A dropped notice needs
                       // nothing here, because Option2_Click clears its boxes on the way back.
                       if (submission) {
                           heldDocument_.clear();
                           Label1[kDraftStatus]->clear();
                       }
                   }) &&
               // A save closes the handling: the finding is handled.
               Picture12_3->isVisibleTo(this);
    });
    if (picked)
        Option2_Click(index);
}

// Shows the sub-panel of a kind and, for a notice, empties its boxes and fills in the remembered
// template path. It asks nothing, so what was typed must have been dealt with before.
void InspectionPanel::Option2_Click(int index) {
    shownKind_ = index;
    if (index == 2) {
        Picture12_4->hide();
        Picture12_5->show();
        Picture12_5->raise();
        Check3->setChecked(true);
        return;
    }
    Picture12_5->hide();
    Picture12_4->show();
    Picture12_4->raise();
    Label1[kNoticeTitle]->setText(kNoticeTitles[index]);
    Text14_0->clear();
    Text14_1->clear();
    QFile file(TemplatePathFile(index));
    // Without a path file the template box stays empty, and a save then makes no notice.
    if (file.open(QIODevice::ReadOnly)) {
        // Only the part of the first line before a comma is the path: a line "a.dot,1" gives
        // "a.dot".
        const QString first =
            platform::Gbk::decode(file.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        Text14_1->setText(first.section(QLatin1Char(','), 0, 0));
    }
    // Has to come last: the path just filled in becomes the saved state, and only what the user
    // changes from here on counts as unsaved.
    noticeEdits_.markSaved();
}

void InspectionPanel::Command12_Click(int index) {
    switch (index) {
    case 0: {
        const QString chosen = platform::FileDialog::getOpenFileName(this, QString(), QString(), kWordTemplateFilter);
        if (chosen.isEmpty())
            return;
        const QString path = QDir::toNativeSeparators(chosen);
        Text14_1->setText(path);
        // -1 when neither notice option is checked; there is then no path file to write to.
        const int option = Option2[0]->isChecked() ? 0 : Option2[1]->isChecked() ? 1 : -1;
        // 是 keeps the path for later notices of this kind, which Option2_Click reads back.
        // Otherwise it serves this notice only, as the box already holds it.
        if (!MsgBox::question(QStringLiteral("是否要保存 ") + path + QStringLiteral(" 这个模板文件？")) || option < 0)
            return;
        // A path file that cannot be written stays as it was, without a message.
        QSaveFile out(TemplatePathFile(option));
        if (out.open(QIODevice::WriteOnly) && out.write(platform::Gbk::encode(path + QStringLiteral("\r\n"))) >= 0)
            out.commit();
        return;
    }
    case 1: 保存异常处理信息(1); return;
    case 2:
        if (mayLeaveHandling())
            Picture12_3->hide();
        return;
    case 3: {
        // A document held and not stored: 否 keeps the panel open, as the
        // panel's own question always did; only 是 stores and closes it.
        bool dropped = false;
        // `dropped` tells a refused save from having nothing unsaved, since both let MayLeaveWork
        // pass.
        if (!app::MayLeaveWork(
                unsavedWork(), [this] { return saveUnsavedWork(); }, [&dropped] { dropped = true; }) ||
            dropped)
            return;
        // After a save the panel is hidden already; this serves the case where there was nothing
        // to ask about.
        Picture12_3->hide();
        return;
    }
    case 4: 保存异常处理信息(4); return;
    case 5: {
        // The mode tells the drafts window what to do. With no document held, or after a sent one
        // when the user wants another, it is 异常处理 alone; for an unsent draft the number follows
        // after "|", so that this draft is changed.
        QString mode = QStringLiteral("异常处理");
        if (!heldDocument_.isEmpty()) {
            if (documentSent_) {
                if (!MsgBox::question(QStringLiteral("已经在行政办公系统中发送了一个编号为：") + heldDocument_ +
                                      QStringLiteral(" 的文件，是否要起草新的文件？")))
                    return;
            } else {
                if (!MsgBox::question(QStringLiteral("已经起草了一个文件，编号为：") + heldDocument_ +
                                      QStringLiteral(" 但尚未发送，是否要修改草稿？")))
                    return;
                mode = QStringLiteral("异常处理|") + heldDocument_;
            }
        }
        if (onDraftWanted)
            onDraftWanted(mode);
        if (Check3->isChecked())
            草稿箱添加附件();
        return;
    }
    default: return;
    }
}

// Takes over what the drafting gave back. The number makes the submission count as unsaved until
// it is stored, and the tag "OK" marks the document as sent, which decides the question asked at
// the next drafting.
void InspectionPanel::DraftHandedBack(const app::DraftHandBack& back) {
    heldDocument_ = back.number;
    documentSent_ = back.tag == QStringLiteral("OK");
    Label1[kDraftStatus]->setText(back.caption);
}

void InspectionPanel::草稿箱添加附件() {
    const QString folder = MediaFolder(QStringLiteral("App"));
    // Two media of one name each get a file of their own.
    QSet<QString> used;
    for (const InspectionMedium& m : 检查记录附件信息) {
        const QString name = DistinctFileName(MediumFileName(m.文件名, m.后缀名), used);
        used.insert(name);
        // Each medium in the list is written, also an empty one, whose file then holds the single
        // zero byte.
        const db::Result<QString> file = WriteFileInFolder(folder, name, m.内容);
        // The first failure ends the loop; files added before it stay added.
        if (!file)
            return app::ShowSystemError(file.error());
        app::DocumentDraftLink::addNewFile(*file);
    }
}

// Stores the handling of the opened record, then brings the list, the grid and the panel in line
// with it. Kind 1 is a notice, any other value a submission. False means nothing was stored; once
// the record is stored the result is true, whatever happens to the notice's file.
bool InspectionPanel::保存异常处理信息(int kind) {
    const int entry = openedEntry();
    // Refuses when the opened record is not in the list, for instance after a refresh that no
    // longer returned it.
    if (entry < 1)
        return false;
    // Stands for the submission if no option is checked.
    int option = 2;
    for (int i = 0; i < 3; ++i)
        if (Option2[size_t(i)]->isChecked()) {
            option = i;
            break;
        }
    Handling h;
    h.recordId = openedRecordId_;
    h.kind = kHandlingKinds[option];
    // A notice stores its typed text with CR LF line ends, a submission the text made from the
    // held document's number.
    h.content = kind == 1 ? app::WithCrLf(Text14_0->toPlainText()) : SubmissionContent(heldDocument_);
    h.handler = app::Login().CurrentStaffName;
    h.at = platform::Clock::now();
    QString recordName;
    DocumentBuilder build;
    QString refusal;
    std::optional<FilledNotice> filled;
    if (kind == 1) {
        // With a blank template path `build` stays empty and the handling is stored without a
        // notice.
        if (!Text14_1->text().trimmed().isEmpty()) {
            recordName = HandlingRecordName(option, QString());
            // The notice carries the record's number, which is known only during the save, so
            // filling is handed over as a function. It refers to the local `filled` and `refusal`
            // and must not be kept beyond this call.
            build = KeepingFilled(filled, [&](const QString& number) { return 异常Word文件生成(number, &refusal); });
        }
    } else {
        recordName = HandlingRecordName(2, heldDocument_);
    }
    const db::Result<HandlingSaved> saved = SaveHandling(h, opened_().立项编号, recordName, build);
    // The panel stays open with the entry, so the user can try again.
    if (!saved) {
        app::ShowSystemError(saved.error());
        return false;
    }
    // Entry and grid row are changed in place instead of reading the list again, so the opened
    // record keeps its position.
    InspectionRecord& record = InspectionRecords[entry];
    record.异常处理方式 = h.kind;
    record.异常处理时间 = app::MinuteTimeText(h.at);
    record.异常处理内容 = h.content;
    record.异常处理人 = h.handler;
    if (entry < MSFlexGrid6->rows())
        MSFlexGrid6->setTextMatrix(entry, kHandledCol, QStringLiteral("有处理"));
    if (onHandled)
        onHandled(*saved);
    // Option2_Pick looks at this: a hidden panel tells it that the handling was saved and no other
    // kind should be opened.
    Picture12_3->hide();
    // The handling is stored whatever becomes of its notice's file.
    if (saved->noticeStored) {
        // Relies on `noticeStored` being set only when the builder has left a notice in `filled`.
        const db::Result<QString> placed = filled->place();
        if (!placed) {
            app::ShowSystemError(placed.error());
            return true;
        }
        app::OpenForUser(*placed);
    } else if (build) {
        // A template was given but no notice was stored, so the user gets the record's number with
        // the reason the builder noted.
        MsgBox::plain(QStringLiteral("异常处理信息已保存，记录 ") + saved->recordNumber +
                      QStringLiteral(" 未附通知书：") + refusal);
    }
    return true;
}

// Collects the values of the notice from the open project, the login and the typed text, and fills
// the template with them. It runs during the save, when the record number is known; `refusal`
// receives the reason when there is no notice.
std::optional<FilledNotice> InspectionPanel::异常Word文件生成(const QString& recordNumber, QString* refusal) {
    const ConfirmedProject& project = opened_();
    AbnormalNoticeText t;
    t.recordNumber = recordNumber;
    t.projectNumber = project.立项编号;
    t.projectName = project.工程名称;
    t.unit = project.施工单位;
    t.content = Text14_0->toPlainText();
    t.address = project.工程地址;
    t.department = app::Login().CurrentDeptName;
    t.issuer = app::Login().CurrentStaffName;
    t.issuedOn = app::DayText(platform::Clock::today());
    // Anything but option 0 gives the stop-work kind, which fits because a builder is made only
    // when a notice is saved, never for a submission.
    return FillNotice(Text14_1->text().trimmed(), t.projectName,
                      Option2[0]->isChecked() ? kRectificationKind : kStopWorkKind, AbnormalNoticeValues(t), refusal);
}

}  // namespace projects
