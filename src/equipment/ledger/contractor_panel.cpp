/*
 * Fits the shared list-and-boxes panel to maintenance contractors: it lays out eight text boxes,
 * checks them and passes their contents to the contractor storage functions. The base class
 * decides when each override runs. On a save it asks checkedEntry for the list text first, then
 * calls updateRow or addRow, which read the boxes again through typedUnit. The order of Text4 ties
 * together the layout, the reading of a row and the typed record.
 */
#include "equipment/ledger/contractor_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include "app/conversions.h"
#include "app/panel_look.h"
#include "app/shared_routines.h"
#include "equipment/ledger/record_rules.h"
#include "platform/msg_box.h"

namespace equipment {

namespace {

// Positions in Text4, and also the order in which showRow expects the texts of a stored row, so a
// change here must be matched there. For example, kFee is 6, the box named Text4(6).
enum UnitBox { kName, kStart, kEnd, kContact, kPerson, kContract, kFee, kRemarks };

}  // namespace

MaintenanceUnitPanel::MaintenanceUnitPanel(QWidget* dialog)
    : EntryPanel(dialog, {"Picture1", "List1", "Command8", "Command7", "Command4", "Command3", "Image1"},
                 QStringLiteral("保养单位信息"), Opening::Last) {
    for (int i = 0; i < int(Text4.size()); ++i)
        Text4[size_t(i)] = app::named<QLineEdit>(this, QStringLiteral("Text4(%1)").arg(i));
    Text4[kFee]->setAlignment(Qt::AlignRight);
    new app::NumericKeyGuard(Text4[kFee]);
    StartButton = app::SmallButton(this, QStringLiteral("Command15(5)"));
    EndButton = app::SmallButton(this, QStringLiteral("Command15(6)"));

    QGridLayout* grid = fields();
    app::AddField(grid, 0, 0, QStringLiteral("单    位"), Text4[kName], 2);
    app::AddField(grid, 1, 0, QStringLiteral("启止日期"), app::WithButton(this, Text4[kStart], StartButton));
    app::AddField(grid, 1, 1, QStringLiteral("至"), app::WithButton(this, Text4[kEnd], EndButton));
    app::AddField(grid, 2, 0, QStringLiteral("联系方式"), Text4[kContact]);
    app::AddField(grid, 2, 1, QStringLiteral("联系人"), Text4[kPerson]);
    app::AddField(grid, 3, 0, QStringLiteral("合同编号"), Text4[kContract]);
    app::AddField(grid, 3, 1, QStringLiteral("金额"), Text4[kFee]);
    app::AddField(grid, 4, 0, QStringLiteral("备    注"), Text4[kRemarks], 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Room for an entry whole: a company's name of a dozen letters and its two dates.
    const QString entry = ContractorEntryText(QString(12, QChar(0x5FB7)), QDate(2026, 12, 31), QDate(2026, 12, 31));
    // Qt's item views leave the focus margin plus one pixel on both sides of an entry's text,
    // hence the doubling. Without this allowance the sample entry would wrap.
    const int itemMargins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(entry) + itemMargins + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
    // Comes last because the boxes must exist before the base class can watch them for changes.
    wire({Text4.begin(), Text4.end()});
}

db::Result<QList<PanelEntry>> MaintenanceUnitPanel::readEntries(const QString& code) {
    return ReadContractorEntries(code);
}

// Gives an error when the read failed, false when the row is gone and true once the boxes are
// filled. The boxes are touched only in the last case, so a failed read leaves them as they were.
db::Result<bool> MaintenanceUnitPanel::showRow(qint64 id) {
    const db::Result<std::optional<QList<QString>>> texts = ReadContractorTexts(id);
    if (!texts)
        return texts.error();
    if (!*texts)
        return false;
    for (int i = 0; i < int(Text4.size()); ++i)
        Text4[size_t(i)]->setText((*texts)->value(i));
    return true;
}

void MaintenanceUnitPanel::clearBoxes() {
    for (QLineEdit* box : Text4)
        box->clear();
}

QWidget* MaintenanceUnitPanel::firstBox() const { return Text4[kName]; }

// The first failing check decides the message, so the user sees one refusal at a time. The end
// date may stay empty but must be recognizable when given; the name and start date are required.
std::optional<QString> MaintenanceUnitPanel::checkedEntry() {
    const QString start = Text4[kStart]->text();
    const QString end = Text4[kEnd]->text();
    std::optional<QString> refusal;
    if (Text4[kName]->text().isEmpty())
        refusal = QStringLiteral("请输入保养单位名称");
    else if (start.isEmpty())
        refusal = QStringLiteral("请输入开始日期");
    else if (!app::RecognizeDate(start))
        refusal = QStringLiteral("请输入合法开始日期");
    else if (!end.isEmpty() && !app::RecognizeDate(end))
        refusal = QStringLiteral("请输入合法终止日期");
    else
        // The fee column takes amounts only: a typed "1-2" would fail the whole write.
        refusal = RefusalOf({QStringLiteral("金额"), CheckedKind::Number, Text4[kFee]->text()});
    if (refusal) {
        platform::MsgBox::plain(*refusal);
        return std::nullopt;
    }
    const MaintenanceUnit unit = typedUnit();
    return ContractorEntryText(unit.name, unit.start, unit.end.toDate());
}

// The fallback to a null QDate is not reached during a save, since checkedEntry has already
// refused an unrecognizable start date.
MaintenanceUnit MaintenanceUnitPanel::typedUnit() const {
    return {Text4[kName]->text(),
            app::RecognizeDate(Text4[kStart]->text()).value_or(QDate()),
            app::DateOrNull(Text4[kEnd]->text()),
            app::TextOrNull(Text4[kContact]->text()),
            app::TextOrNull(Text4[kPerson]->text()),
            app::TextOrNull(Text4[kContract]->text()),
            NumberValue(Text4[kFee]->text()),
            app::TextOrNull(Text4[kRemarks]->text())};
}

db::Result<int> MaintenanceUnitPanel::updateRow(qint64 id) { return UpdateContractor(id, typedUnit()); }

db::Result<qint64> MaintenanceUnitPanel::addRow(const QString& code) { return AddContractor(code, typedUnit()); }

db::Result<int> MaintenanceUnitPanel::deleteRow(qint64 id) { return DeleteContractor(id); }

QString MaintenanceUnitPanel::deleteQuestion() const {
    return QStringLiteral("确认删除 ") + Text4[kName]->text() + QStringLiteral(" 维保单位？");
}

}  // namespace equipment
