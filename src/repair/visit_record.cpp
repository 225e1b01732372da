#include "repair/visit_record.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace repair {

using platform::Twips;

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
    if (!row->isNull(4))
        visit.result += QStringLiteral("(") + row->text(4) + QStringLiteral(")");
    return std::optional<VisitRecord>(visit);
}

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
    auto* boxes = new QGridLayout;
    const char* labels[] = {"回访日期", "回访方式", "回访结果", "回访人"};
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
    connect(app::AddTitleButton(titleRow, QStringLiteral("Image2(6)")), &QToolButton::clicked, this, &QWidget::hide);
    layout->addWidget(titleRow);
    layout->addLayout(boxes);
    layout->addWidget(MSFlexGrid4, 1);
    resize(Twips::toPixelsX(5400), Twips::toPixelsY(4500));
}

void VisitRecordPanel::Command17_Click(const QString& number, const QWidget* Command17) {
    const auto visit = ReadVisitRecord(number);
    if (!visit) {
        app::ShowSystemError(visit.error());
        return;
    }
    if (!*visit) {
        app::Inform(QStringLiteral("维修单没有回访记录!"));
        return;
    }
    const QPoint button = Command17->mapTo(parentWidget(), QPoint(0, 0));
    move(button.x(), button.y() - height() - Twips::toPixelsY(15));
    setVisible(!isVisible());
    raise();
    const auto answers = ReadVisitAnswers(number);
    fill(**visit, answers ? *answers : QList<VisitAnswer>());
    if (!answers)
        app::ShowSystemError(answers.error());
}

void VisitRecordPanel::fill(const VisitRecord& visit, const QList<VisitAnswer>& answers) {
    Text5[0]->setText(visit.date);
    Text5[1]->setText(visit.manner);
    Text5[2]->setText(visit.result);
    Text5[3]->setText(visit.visitor);
    MSFlexGrid4->setRows(1);
    // Columns widen to their widest answer and never shrink.
    const QFontMetrics metrics(font());
    for (const VisitAnswer& a : answers) {
        const int row = MSFlexGrid4->rows();
        MSFlexGrid4->setRows(row + 1);
        MSFlexGrid4->setRowTexts(row, {a.question, a.answer});
        for (int c = 0; c < 2; ++c) {
            const int width = Twips::fromPixelsX(metrics.horizontalAdvance(MSFlexGrid4->textMatrix(row, c))) + 90;
            if (width > MSFlexGrid4->colWidth(c))
                MSFlexGrid4->setColWidth(c, width);
        }
    }
}

}  // namespace repair
