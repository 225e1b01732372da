// 工程项目事务处理: the receivable and apportion ledger of the opened
// project, and the read-only views of its application and confirmation sheets.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/shared_routines.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/twips.h"
#include "projects/confirmation/sheet_store.h"
#include "projects/transactions/transactions_look.h"
#include "projects/transactions/transactions_window.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;
using namespace transactions_labels;

namespace {
// Loads, edits and saves the receivable ledger in MSFlexGrid3, and builds and fills the read-only
// sheet views. Ledger edits are made in the grid cells, and storedLedger_ keeps their texts as
// last loaded, so a comparison tells whether anything changed. Saving collects the rows from the
// grid and loads them again. The confirmation view has to be built before 确认单显示 fills it, as that
// method uses the boxes, labels and grid created there.
constexpr int kUnitColumn = 2;
constexpr int kShareColumn = 3;
const QString kShared = QStringLiteral("是");

// The 13 by 13 check box of the funding lines, ticked or empty.
QPixmap CheckBoxPicture(bool ticked) {
    QPixmap p(13, 13);
    p.fill(Qt::white);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    // A drawRect outline with a one-pixel pen is a pixel larger than the size given, so 12 reaches
    // the edge of the 13-pixel picture.
    painter.drawRect(0, 0, 12, 12);
    if (ticked)
        painter.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)}));
    return p;
}
}  // namespace

void frm工程项目事务处理::应收台账信息() {
    const db::Result<QList<LedgerRow>> ledger = ReadLedger(opened.立项编号);
    if (!ledger)
        return showError(ledger.error());
    MSFlexGrid3->setRedraw(false);
    MSFlexGrid3->setRows(1 + int(ledger->size()));
    for (int i = 0; i < ledger->size(); ++i) {
        const LedgerRow& l = ledger->at(i);
        // The id goes into column 5, from which 保存应收台账信息 reads it back to pass on with its row.
        MSFlexGrid3->setRowTexts(
            i + 1, {QString::number(i + 1), l.channel, l.unit, l.apportioned ? kShared : QString(), l.amount, l.id});
    }
    app::WidenToLongestTexts(*MSFlexGrid3, 1, 4);
    MSFlexGrid3->setRedraw(true);
    // Read from the grid and not from the rows just loaded, so that ledgerEdited compares texts
    // made in the same way.
    storedLedger_ = ledgerTexts();
}

// Makes one string per row, such as "A|B|是|500.00|12" for channel, unit, share mark, amount and
// id. Column 0 is left out because it holds just the running number.
QStringList frm工程项目事务处理::ledgerTexts() const {
    QStringList rows;
    for (int r = 1; r < MSFlexGrid3->rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < MSFlexGrid3->cols(); ++c)
            cells << MSFlexGrid3->textMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

bool frm工程项目事务处理::ledgerEdited() const { return ledgerTexts() != storedLedger_; }

bool frm工程项目事务处理::保存应收台账信息() {
    // A ledger without rows has nothing to store and counts as saved, so a caller can go on.
    if (MSFlexGrid3->rows() <= 1)
        return true;
    LedgerSave save{opened.立项编号, opened.对应管理处, opened.对应部门, {}};
    // The share flag is read from whether the cell is empty, not from its wording; the fill and
    // the click handler leave the cell blank for no.
    for (int r = 1; r < MSFlexGrid3->rows(); ++r)
        save.rows.append({MSFlexGrid3->textMatrix(r, 1), MSFlexGrid3->textMatrix(r, kUnitColumn),
                          !MSFlexGrid3->textMatrix(r, kShareColumn).isEmpty(), MSFlexGrid3->textMatrix(r, 4),
                          MSFlexGrid3->textMatrix(r, 5)});
    if (const db::Status saved = SaveLedger(save); !saved) {
        showError(saved.error());
        return false;
    }
    // Loading again renews storedLedger_, so the ledger no longer counts as edited. A failed save
    // returns earlier and keeps what was typed in the grid.
    应收台账信息();
    return true;
}

// A click on the unit column opens the editor, while one on the share column switches between 是
// and empty at once. Elsewhere it just closes the editor. Either change stays in the grid until
// the ledger is saved.
void frm工程项目事务处理::MSFlexGrid3_Click() {
    Text15->hide();
    const int row = MSFlexGrid3->row();
    if (MSFlexGrid3->rows() <= 1 || row < 1)
        return;
    if (MSFlexGrid3->col() == kUnitColumn) {
        Text15->setText(MSFlexGrid3->textMatrix(row, kUnitColumn));
        platform::GridEditors(MSFlexGrid3, {Text15}).show(Text15, row, kUnitColumn);
    } else if (MSFlexGrid3->col() == kShareColumn) {
        const bool shared = !MSFlexGrid3->textMatrix(row, kShareColumn).isEmpty();
        MSFlexGrid3->setTextMatrix(row, kShareColumn, shared ? QString() : kShared);
    }
}

void frm工程项目事务处理::Text15_Change() {
    // The row comes from where the editor lies, not from the grid's current row. The column is
    // fixed because MSFlexGrid3_Click lays Text15 on the unit column alone.
    if (const std::optional<platform::CellSpan> cell = platform::LaidCells(Text15, *MSFlexGrid3))
        MSFlexGrid3->setTextMatrix(cell->row, kUnitColumn, Text15->text());
}

void frm工程项目事务处理::申请单显示(const QString& number) { Picture14->open(number); }

// Fills the confirmation view and raises it as the last step, so a failed read or an absent sheet
// returns without bringing it up. Address, project number and name come from the opened project;
// the other contents come from the sheet.
void frm工程项目事务处理::确认单显示(const QString& number) {
    for (QPlainTextEdit* box : Text16)
        box->clear();
    Label1[kSheetAddress]->setText(opened.工程地址);
    Label1[kSheetProject]->setText(opened.立项编号);
    Label1[kSheetName]->setText(opened.工程名称);
    const db::Result<std::optional<SheetRecord>> read = SheetOfProject(number);
    if (!read)
        return showError(read.error());
    // The read succeeded but found no sheet, which is not treated as an error: the method ends
    // without a message.
    if (!*read)
        return;
    const SheetRecord& s = **read;
    // The order must match the places buildConfirmationView gives the boxes: index 0 is the
    // funding party, 4 the wide box of agreements and 5 the budget.
    const QString texts[6] = {s.texts.出资方, s.texts.施工队伍, s.texts.材料选用,
                              s.texts.人工费, s.texts.约定,     s.texts.预算};
    for (int i = 0; i < 6; ++i)
        Text16[size_t(i)]->setPlainText(texts[i]);
    Label1[kBudgetCapitals]->setText(app::AmountInCapitals(s.texts.预算));
    Label1[kSheetNumber]->setText(QStringLiteral("编号：") + s.编号);
    // The funding lines are looked up by the number of the sheet found, not by the number passed
    // in.
    const db::Result<FundingLines> lines = LinesOfSheet(s.编号);
    if (!lines)
        return showError(lines.error());
    MSFlexGrid11->setRows(1 + int(lines->size()));
    for (int i = 0; i < lines->size(); ++i) {
        const FundingLine& l = lines->at(i);
        MSFlexGrid11->setRowTexts(i + 1,
                                  {QString::number(i + 1), l.channel, QString(), l.ratio, l.amount, l.account, l.id});
        // Column 2 was given an empty text above because its value is shown as a picture.
        MSFlexGrid11->setCellPicture(i + 1, 2, CheckBoxPicture(l.proportional));
    }
    app::WidenToLongestTexts(*MSFlexGrid11, 1, 5);
    Picture15->show();
    Picture15->raise();
}

// The view is a widget of its own, so it is just created here with the names for its parts; 申请单显示
// later hands it the number to open.
void frm工程项目事务处理::buildApplicationView() {
    Picture14 = named<ApplicationSheetView>(
        this, QStringLiteral("Picture14"),
        ApplicationSheetView::Names{kApplicationNumber, -1, QStringLiteral("MSFlexGrid10")});
}

// Lays the sheet out in four columns, with captions beside their boxes. The labels made through
// NewLabel are registered in Label1, where 确认单显示 finds them by index.
void frm工程项目事务处理::buildConfirmationView() {
    Picture15 = app::FloatingPanel(this, QStringLiteral("Picture15"));
    auto* grid = new QGridLayout(Picture15);
    QLabel* title = Caption(Picture15, QStringLiteral("工 程 确 认 单"));
    app::SetTitleFont(title, 12);
    grid->addWidget(title, 0, 0, 1, 4, Qt::AlignCenter);
    grid->addWidget(NewLabel(Label1, Picture15, kSheetNumber, QStringLiteral("编号：")), 1, 0, 1, 4, Qt::AlignRight);
    for (int i = 0; i < 6; ++i) {
        Text16[size_t(i)] = named<QPlainTextEdit>(Picture15, QStringLiteral("Text16(%1)").arg(i));
        Text16[size_t(i)]->setReadOnly(true);
        // Holds these boxes to one line of text plus 150 twips, which is 10 pixels at 96 dpi. Box
        // 4 is left free to grow because it takes longer text across the whole width.
        if (i != 4)
            Text16[size_t(i)]->setFixedHeight(Text16[size_t(i)]->fontMetrics().height() + Twips::toPixelsY(150));
    }
    grid->addWidget(Caption(Picture15, QStringLiteral("出资方（业委会）")), 2, 0);
    grid->addWidget(Text16[0], 2, 1, 1, 3);
    grid->addWidget(Caption(Picture15, QStringLiteral("工程编号")), 3, 0);
    grid->addWidget(NewLabel(Label1, Picture15, kSheetProject), 3, 1);
    grid->addWidget(Caption(Picture15, QStringLiteral("工程地址")), 3, 2);
    grid->addWidget(NewLabel(Label1, Picture15, kSheetAddress), 3, 3);
    grid->addWidget(Caption(Picture15, QStringLiteral("工程项目")), 4, 0);
    grid->addWidget(NewLabel(Label1, Picture15, kSheetName), 4, 1, 1, 3);
    grid->addWidget(Caption(Picture15, QStringLiteral("1、资金渠道")), 5, 0);
    // The format ends with a separator, which gives a seventh column without a caption; 确认单显示 puts
    // the line's id there.
    MSFlexGrid11 = NewGrid(
        Picture15, QStringLiteral("MSFlexGrid11"),
        QStringLiteral("^序  |<渠道名称          |^按比例|>出资比例  |>金额          |<预算科目                    |"));
    grid->addWidget(MSFlexGrid11, 6, 0, 1, 4);
    grid->addWidget(Caption(Picture15, QStringLiteral("2、施工队伍确定方式")), 7, 0);
    grid->addWidget(Text16[1], 7, 1, 1, 3);
    grid->addWidget(Caption(Picture15, QStringLiteral("3、主材选用")), 8, 0);
    grid->addWidget(Text16[2], 8, 1, 1, 3);
    grid->addWidget(Caption(Picture15, QStringLiteral("4、定额内费率及人工单价约定")), 9, 0);
    grid->addWidget(Text16[3], 9, 1, 1, 3);
    grid->addWidget(Text16[4], 10, 0, 1, 4);
    grid->addWidget(Caption(Picture15, QStringLiteral("预算报价 RMB")), 11, 0);
    grid->addWidget(Text16[5], 11, 1);
    grid->addWidget(Caption(Picture15, QStringLiteral("（大写）")), 11, 2);
    grid->addWidget(NewLabel(Label1, Picture15, kBudgetCapitals), 11, 3);
    grid->addWidget(Caption(Picture15, QStringLiteral("出资方（业主大会）意见：        签章        年     月     日")),
                    12, 0, 1, 4);
    grid->addWidget(NewActionLabel(Label1, Picture15, kSheetExit, QStringLiteral("退出")), 13, 3, Qt::AlignRight);
    // The funding grid and the agreements box take the spare height, about two parts to one, while
    // the other rows keep their natural height.
    grid->setRowStretch(6, 2);
    grid->setRowStretch(10, 1);
}

}  // namespace projects
