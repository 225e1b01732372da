// Loading the closing window: the user's areas and offices, the staff lists,
// and the open-order list with its refresh, search, row click and resize.
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "app/globals.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_material.h"
#include "repair/closing/closing_pickers.h"
#include "repair/closing/closing_pictures.h"
#include "repair/closing/closing_purchase.h"
#include "repair/closing/closing_stock.h"
#include "repair/closing/closing_window.h"

namespace repair {

namespace {

// A width to start from when the other columns leave nothing (twips).
constexpr int kLeastContentWidth = 90;

}  // namespace

// The option buttons and dates are set before the list is loaded, because listFilter reads them
// from the controls when FillGrid1 runs.
void frm报修销单::Form_Load() {
    StatusBar2->showLogin();
    Text22->clear();
    Option2->setChecked(true);
    Option3->setChecked(false);
    const QDate today = platform::Clock::today();
    for (QDateEdit* picker : DTPicker1)
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // QDate::addMonths falls back to the last day of a shorter month: on 31 March 2023 the range
    // starts on 28 February.
    DTPicker1[0]->setDate(today.addMonths(-1));
    DTPicker1[1]->setDate(today);

    {
        // The inner block ends the life of the wait cursor before the window is laid out.
        const platform::WaitCursor wait;
        loadScopeAndList();
    }
    // The report text takes the width the filled columns leave.
    Form_Resize();
}

// Each step feeds the next: the areas select the offices, and the offices go into the list filter.
// An early return leaves the staff lists, the catalogue and the order list unfilled.
void frm报修销单::loadScopeAndList() {
    SetupClosingGrids();
    ManagedAreas_.clear();
    LoadUserAreas();
    // A failed area read arrives here too, with areas_ already emptied. Refresh and search are
    // then both switched off.
    if (app::RefuseUserWithoutArea(areas_)) {
        Command34->setEnabled(false);
        Command64->setEnabled(false);
        return;
    }
    ManagedOffices_.clear();
    LoadAreaOffices();
    // A failed office read also ends here, since the list was cleared just before; the user then
    // sees the system error first and this message second.
    if (ManagedOffices_.isEmpty()) {
        app::Inform(app::kNoOfficeMessage);
        return;
    }
    LoadAreaRepairStaff();
    LoadAreaDispatchers();
    // The material catalogue with its trees and the warehouses; the material
    // uses of the material panel; then the repair-fee charge item and the invoice books.
    loadCatalogue();
    material_->accountChoice()->LoadMaterialUses();
    payment_->Reset();
    payment_->LoadRepairFeeChargeItem();
    payment_->LoadInvoiceBooks();
    FillGrid1();
}

void frm报修销单::SetupClosingGrids() {
    SetUpClosingGrid(*MSFlexGrid1);
    // The charge and attachment grids are set up by their panels.
}

// Both lists are emptied before the result is tested, so a failed read leaves no area rather than
// the earlier ones. areas_ and ManagedAreas_ keep the same order.
void frm报修销单::LoadUserAreas() {
    const auto areas = app::ManagedAreas(app::Login().CurrentStaffNo);
    areas_.clear();
    ManagedAreas_.clear();
    if (!areas) {
        app::ShowSystemError(areas.error());
        return;
    }
    areas_ = *areas;
    QStringList texts;
    for (const app::ManagedArea& area : areas_) {
        ManagedAreas_ << area.code;
        texts << area.text();
    }
    if (!texts.isEmpty())
        Text16->setText(texts.join(QLatin1Char(',')));
}

// On failure ManagedOffices_ stays as it was, which is why the caller clears it first.
void frm报修销单::LoadAreaOffices() {
    const auto offices = app::ManagedOffices(app::Login().CurrentStaffNo, ManagedAreas_);
    if (!offices) {
        app::ShowSystemError(offices.error());
        return;
    }
    ManagedOffices_ = app::CodesOf(*offices);
}

void frm报修销单::LoadAreaRepairStaff() { repair::LoadAreaRepairStaff(ManagedAreas_, List5, Combo2, Combo10); }

// The names are read before the boxes are cleared, so a failed read keeps what the three boxes
// held.
void frm报修销单::LoadAreaDispatchers() {
    const auto dispatchers = app::AreaDispatchers(ManagedAreas_);
    if (!dispatchers) {
        app::ShowSystemError(dispatchers.error());
        return;
    }
    for (QComboBox* box : {Combo1, Combo8, Combo9}) {
        box->clear();
        for (const app::AreaDispatcher& d : *dispatchers)
            box->addItem(d.name);
    }
}

// Built afresh from the controls at each call, so a refresh follows the current choice. The dates
// are passed on whether or not Option2 is checked.
ClosingListFilter frm报修销单::listFilter() const {
    ClosingListFilter f;
    f.offices = ManagedOffices_;
    f.allOpen = Option2->isChecked();
    f.from = DTPicker1[0]->date();
    f.to = DTPicker1[1]->date();
    f.userName = app::Login().CurrentStaffName;
    f.userNo = app::Login().CurrentStaffNo;
    return f;
}

void frm报修销单::FillGrid1() {
    // Areas without offices list nothing: no query is made.
    const db::Status filled = FillClosingList(*MSFlexGrid1, listFilter());
    if (!filled)
        app::ShowSystemError(filled.error());
}

// A refusal to leave the current work returns before anything changes. The open order is put away
// before the refill, as its row may be gone afterwards.
void frm报修销单::Command34_Click() {
    if (!app::MayLeaveWork(*this))
        return;
    putAwayOrder();
    Picture17->hide();
    const platform::WaitCursor wait;
    FillGrid1();
}

// One row means only the heading is there. A find moves the highlight and scrolls to the row, but
// unlike selectRow it does not fill Text17.
void frm报修销单::Command64_Click() {
    Picture17->hide();
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = FindClosingRow(*MSFlexGrid1, Text22->text());
    if (row < 1)
        return;
    highlightRow(row);
    MSFlexGrid1->setTopRow(row);
}

// The current cell goes to the first column, then the selection is stretched to the last one, so
// the whole row shows as selected.
void frm报修销单::highlightRow(int row) {
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

void frm报修销单::selectRow(int row) {
    highlightRow(row);
    Text17->setText(MSFlexGrid1->textMatrix(row, kClosingColOffice));
    Picture17->hide();
}

void frm报修销单::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    selectRow(MSFlexGrid1->row());
}

void frm报修销单::Command52_Click() { app::CloseWindow(this); }

// The column indexes used here hold only for the full closing layout, so a grid with another
// column count is left alone.
void frm报修销单::Form_Resize() {
    platform::FlexGrid* g = MSFlexGrid1;
    if (!g || g->cols() != kClosingListCols)
        return;
    // The report text takes whatever width the other columns leave, and
    // never less than its longest text.
    g->setColWidth(kClosingColContent, 0);
    // With its own width at 0 the content column adds nothing to the sum. In a grid of 15000 twips
    // with 11000 used, the rest is 15000 - 11000 - 300 = 3700; with 14800 used it is -100, and the
    // least width applies.
    int used = 0;
    for (int c = 0; c < g->cols(); ++c)
        used += g->colWidth(c);
    const int rest = platform::Twips::fromPixelsX(g->width()) - used - 300;
    g->setColWidth(kClosingColContent, std::max(rest, kLeastContentWidth));
    app::WidenToLongestTexts(*g, kClosingColContent, kClosingColContent);
}

// One catalogue read serves the material panel, both trees and the purchase panel. If it fails the
// warehouses are not read either, while a failed tree fill is only reported and the rest goes on.
void frm报修销单::loadCatalogue() {
    const auto catalogue = 读入材料();
    if (!catalogue) {
        app::ShowSystemError(catalogue.error());
        return;
    }
    material_->setCatalogue(*catalogue);
    const auto skipped = 材料列表({material_->TreeView1, purchase_->TreeView3}, *catalogue);
    if (!skipped)
        app::ShowSystemError(skipped.error());
    else if (!skipped->isEmpty())
        platform::MsgBox::plain(MaterialTreeMessage(*skipped));
    QList<PurchaseMaterial> materials;
    materials.reserve(catalogue->size());
    for (const CatalogueMaterial& m : *catalogue)
        materials.append({m.code, m.name, m.spec});
    purchase_->setCatalogue(materials);
    const auto warehouses = 仓库列表(app::Login().CurrentDeptCode);
    if (!warehouses) {
        app::ShowSystemError(warehouses.error());
        return;
    }
    purchase_->setWarehouses(*warehouses);
    material_->setWarehouses(*warehouses);
}

}  // namespace repair
