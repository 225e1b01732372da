/*
 * Reads the return visit of one order and its questionnaire answers, and shows them in a floating
 * panel that a caller's button toggles. ToggleAbove does both reads, passes the results to fill,
 * then sizes, places and shows or hides the panel. Filling must come before sizing, because
 * wholeWidth measures the texts now in the boxes and the grid. An absent visit or a failed visit
 * read ends the call before the panel is touched, while a failed answers read still lets the visit
 * appear. Placement uses the parent's coordinates, so ToggleAbove needs the panel to have a
 * parent.
 */
#include "repair/visit_record.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace repair {

using platform::Twips;

namespace {

// The width is the least ToggleAbove asks for, the height is kept as constructed. At 15 twips to
// the pixel this is 360 by 300 pixels.
constexpr int kDesignWidth = 5400;  // twips
constexpr int kDesignHeight = 4500;
// A box's frame and margins on either side of its text, in pixels.
constexpr int kBoxPadding = 8;

}  // namespace

// Has three outcomes: an error, a success holding an empty optional, and a success holding the
// visit. Callers therefore test twice, first the result and then the optional inside it. An
// unknown number and an order lacking either flag both give the empty optional.
db::Result<std::optional<VisitRecord>> ReadVisitRecord(const QString& number) {
    const auto row = db::firstRow(
        QStringLiteral("SELECT 回访人, 回访时间, 回访方式, 回访结果, 验收不合格原因 FROM PG派工单 "
                       "WHERE 编号 = ? AND 是否回访 = 1 AND 是否销单 = 1"),
        {number});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<VisitRecord>();
    VisitRecord visit;
    visit.visitor = row->text(0);
    visit.date = app::DateText(row->value(1));
    visit.manner = row->text(2);
    visit.result = row->text(3);
    // The test is for NULL, not for an empty text: result "不合格" with reason "漏水" becomes
    // "不合格(漏水)", and an empty stored reason would still add "()".
    if (!row->isNull(4))
        visit.result += QStringLiteral("(") + row->text(4) + QStringLiteral(")");
    return std::optional<VisitRecord>(visit);
}

// An order without answers yields an empty list, not an error. When the read fails, rows already
// gathered are dropped and only the error is returned.
db::Result<QList<VisitAnswer>> ReadVisitAnswers(const QString& number) {
    QList<VisitAnswer> answers;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 回访内容, 选项 FROM PG维修回访记录 WHERE 任务单编号 = ? ORDER BY ID"), {number},
        [&](const db::Rows& row) {
            answers.append({row.text(0), row.text(1)});
        });
    if (!read)
        return read.error();
    return answers;
}

VisitRecordPanel::VisitRecordPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture15"));
    app::SetUpFloatingPanel(this);
    Label5_33 = app::named<QLabel>(this, QStringLiteral("Label5(33)"));
    Label5_33->setText(QStringLiteral("回访结果"));
    auto* boxes = boxes_ = new QGridLayout;
    const char* labels[] = {"回访日期", "回访方式", "回访结果", "回访人"};
    // The index ties caption, box and value together: fill writes the values in this same order,
    // and wholeWidth finds the captions again in column 0 of this layout.
    for (int i = 0; i < 4; ++i) {
        Text5[i] = app::named<QLineEdit>(this, QStringLiteral("Text5(%1)").arg(i));
        Text5[i]->setReadOnly(true);
        boxes->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        boxes->addWidget(Text5[i], i, 1);
    }
    MSFlexGrid4 = app::named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid4"));
    MSFlexGrid4->setFixedCols(0);
    MSFlexGrid4->setFormatString(QStringLiteral("<回访内容|<报修人评论"));
    MSFlexGrid4->setFixedAlignment(0, platform::FlexGrid::CellAlign::Left);
    MSFlexGrid4->setFixedAlignment(1, platform::FlexGrid::CellAlign::Left);
    MSFlexGrid4->setRows(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    QWidget* titleRow = app::PanelTitleRow(this, Label5_33);
    Image2_6 = app::AddTitleButton(titleRow, QStringLiteral("Image2(6)"));
    layout->addWidget(titleRow);
    layout->addLayout(boxes);
    layout->addWidget(MSFlexGrid4, 1);
    resize(Twips::toPixelsX(kDesignWidth), Twips::toPixelsY(kDesignHeight));
    new platform::DraggablePanel(this);
    wire();
}

void VisitRecordPanel::wire() { connect(Image2_6, &QToolButton::clicked, this, &QWidget::hide); }

void VisitRecordPanel::ToggleAbove(const QWidget* button, const QString& number) {
    const auto visit = ReadVisitRecord(number);
    if (!visit) {
        app::ShowSystemError(visit.error());
        return;
    }
    if (!*visit) {
        app::Inform(QStringLiteral("维修单没有回访记录!"));
        return;
    }
    // A failure here is held back until the panel has been placed and toggled, so the visit is
    // shown with an empty answer list before the error is reported.
    const auto answers = ReadVisitAnswers(number);
    fill(**visit, answers ? *answers : QList<VisitAnswer>());
    // Never wider than the parent, nor anywhere the parent would cut it.
    const QWidget* area = parentWidget();
    // The parent's width wins over the texts: if they need 420 pixels and the parent has 400, the
    // panel gets 400.
    resize(std::min(std::max(Twips::toPixelsX(kDesignWidth), wholeWidth()), area->width()), height());
    const QPoint at = button->mapTo(area, QPoint(0, 0));
    const int gap = Twips::toPixelsY(15);
    // With a panel 300 high and a gap of 1, a button top at 400 gives y = 99. A top at 200 gives
    // -101, so a button 30 high puts the panel at 231 instead.
    int y = at.y() - height() - gap;
    if (y < 0)  // no room above: below the button, which stays in sight
        y = at.y() + button->height() + gap;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a panel
    // taller than its parent then starts at 0.
    move(std::clamp(at.x(), 0, std::max(0, area->width() - width())),
         std::clamp(y, 0, std::max(0, area->height() - height())));
    setVisible(!isVisible());
    raise();
    if (!answers)
        app::ShowSystemError(answers.error());
}

// Takes the wider of the grid and the caption and text columns, then adds the layout margins and
// the panel's own frame.
int VisitRecordPanel::wholeWidth() const {
    const QMargins margins = layout()->contentsMargins();
    int captions = 0, texts = 0;
    for (int i = 0; i < int(Text5.size()); ++i) {
        captions = std::max(captions, boxes_->itemAtPosition(i, 0)->widget()->sizeHint().width());
        texts = std::max(texts,
                         Text5[size_t(i)]->fontMetrics().horizontalAdvance(Text5[size_t(i)]->text()) + 2 * kBoxPadding);
    }
    int columns = 0;
    for (int c = 0; c < MSFlexGrid4->cols(); ++c)
        columns += MSFlexGrid4->columnWidth(c);
    // Room for the vertical scroll bar, which a long questionnaire shows.
    const int grid = columns + 2 * MSFlexGrid4->frameWidth() +
                     MSFlexGrid4->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, MSFlexGrid4);
    return margins.left() + margins.right() + 2 * frameWidth() +
           std::max(grid, captions + boxes_->horizontalSpacing() + texts);
}

void VisitRecordPanel::fill(const VisitRecord& visit, const QList<VisitAnswer>& answers) {
    Text5[0]->setText(visit.date);
    Text5[1]->setText(visit.manner);
    Text5[2]->setText(visit.result);
    Text5[3]->setText(visit.visitor);
    // Cutting to the header first drops the previous order's answers before rows for the new ones
    // are added.
    MSFlexGrid4->setRows(1);
    MSFlexGrid4->setRows(int(answers.size()) + 1);
    for (int i = 0; i < answers.size(); ++i)
        MSFlexGrid4->setRowTexts(i + 1, {answers[i].question, answers[i].answer});
    // Columns widen to their widest answer and never shrink.
    app::WidenToLongestTexts(*MSFlexGrid4, 0, 1);
}

}  // namespace repair
