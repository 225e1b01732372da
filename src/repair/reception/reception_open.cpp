// Opening a task order in the entry panel: from the list's current row, or
// by its number.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/codes.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "repair/orders/order_list.h"
#include "repair/reception/reception_rules.h"
#include "repair/reception/reception_window.h"
#include "repair/report_source_rule.h"
#include "repair/worker_load.h"

namespace repair {

namespace {

// Shows `text` in a box that takes only its own items: the item with that
// text, or no choice when it is empty or not among them.
void chooseText(QComboBox* box, const QString& text) {
    // The box changes without raising its signals, so a handler tied to it does not run while an
    // order is being filled in.
    const QSignalBlocker quiet(box);
    if (box->isEditable()) {
        // A text outside the list gives -1, and choosing -1 empties the edit line; the text is
        // therefore written after the index, and stays readable although no item is chosen.
        const int at = box->findText(text);
        box->setCurrentIndex(at);
        box->setEditText(text);
        return;
    }
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}

}  // namespace

// showOffice moves the box silently, so the matching click is run by hand: for Combo10 it rebuilds
// the list of Combo3 and then the address tree, for Combo3 the tree alone. An empty code or an
// empty box leaves both as they are.
void frm报修接待::chooseOffice(QComboBox* box, const QString& code) {
    if (code.isEmpty() || box->count() == 0)
        return;
    // An office the box does not list is shown as none, never as another.
    showOffice(box, code);
    if (box == Combo10)
        Combo10_Click();
    else
        Combo3_Click();
}

void frm报修接待::MSFlexGrid1_DblClick() {
    // The click before it asked already: after 取消 the entry keeps its work.
    if (clickStayed_ || MSFlexGrid1->rows() <= 1 || !app::MayLeaveWork(*this))
        return;
    openListRow();
}

// Fills the panel from the cells of the current row without reading the order again; only its
// workers, signature and contact sheet print are looked up. Row 0 is the heading, so a grid of one
// row holds no order.
void frm报修接待::openListRow() {
    platform::FlexGrid* g = MSFlexGrid1;
    if (g->rows() <= 1)
        return;
    const int row = g->row();
    workRow_ = row;
    // The row is captured by value: the reads below stay on it even if the grid's current row
    // moves meanwhile.
    const auto cell = [g, row](int col) { return g->textMatrix(row, col); };
    const QString number = cell(2);

    centrePanel(Picture7);
    Picture1->hide();
    Picture13->Close();
    // Provisional: Command29, Command36 and Command38 get their final state from the order's
    // actions once the fields are filled.
    for (QPushButton* b : {Command29, Command36, Command38, Command41})
        b->setEnabled(true);
    setRedispatching(false);
    addMode_.leave();

    Label8[0]->setText(Combo9->currentText());
    Combo13->setEditText(OwnDispatcherText());
    dispatcher_ = OwnDispatcherText();
    Picture10->setEnabled(true);

    const QString office = cell(26);
    // The office comes before the address keys: choosing another one reloads Combo3 and the tree
    // and may clear the keys, which are set further down.
    if (!office.isEmpty() && Combo10->currentIndex() >= 0 && app::CodeOf(Combo10->currentText()) != office)
        chooseOffice(Combo10, office);
    chooseText(Combo2, cell(32));

    const OpenedOrder opened{number,           cell(kColDispatched),  cell(kColDone),
                             cell(kColClosed), cell(kColSheetResult), cell(kColSheetNo)};
    const OrderActions actions = ActionsFor(opened);
    if (actions.pendingSheet) {
        // A failed read is treated like a sheet without a print: the message then shows 尚未处理 and
        // the order still opens.
        const auto printed = ContactSheetFirstPrint(opened.sheetNo);
        app::Inform(PendingSheetMessage(opened, printed ? *printed : QString()));
    }

    // Source and manner.
    Combo5->setEnabled(true);
    // Combo5 was enabled just above so that a lock left by the order shown before does not outlast
    // it; a cell that parses may lock it again.
    if (const SourceAndManner parsed = ParseSourceAndManner(cell(3)); parsed.applies) {
        chooseText(Combo4, parsed.source);
        chooseText(Combo5, parsed.manner);
        Combo5->setEnabled(parsed.mannerEnabled);
    }

    // Pairs of entry box and list column: {10, 9} puts column 9 into box 10. Boxes 4 and 5 are
    // left out because 4 is cleared and 5 takes the category below.
    const struct {
        int index;
        int col;
    } boxes[] = {{0, 2}, {2, 5}, {1, 6}, {3, 7}, {8, 8}, {10, 9}, {9, 12}, {6, 22}, {7, 23}, {11, 34}, {12, 35}};
    for (const auto& b : boxes)
        setEntryText(b.index, cell(b.col));
    chooseText(Combo6, cell(4));
    chooseText(Combo11, cell(13));
    chooseText(Combo7, cell(10));
    Text8->setText(cell(21));
    Label9->setVisible(g->rowData(row).toInt() == 1);
    Text7[4]->clear();
    Text7[4]->setReadOnly(true);

    const QString category = cell(11);
    // The stored category goes to two boxes: Combo1 shows it only as one of the location
    // categories, while box 5 shows it as stored.
    chooseText(Combo1, LocationCategoryShown(category, cell(10)));
    setEntryText(5, category);

    // Combo3 can still stand on another office when Combo10 already showed the right one, or
    // showed none, and the step above was skipped.
    if (!office.isEmpty() && app::CodeOf(Combo3->currentText()) != office)
        chooseOffice(Combo3, office);
    Label8[1]->setText(Combo3->currentText());

    Combo8->setEditText(cell(14).isEmpty() ? app::Login().CurrentStaffName : cell(14));
    // An order without a dispatcher shows the user's own text, and dispatcher_ takes the same
    // value as the box so that the two agree.
    const QString dispatcher = cell(20).isEmpty() ? OwnDispatcherText() : cell(20);
    Combo13->setEditText(dispatcher);
    dispatcher_ = dispatcher;
    lockOffice(true);
    equipmentKey_ = cell(27);
    // The keys of the order shown before do not carry into this one.
    clearAddressKeys();
    reporterKey_ = cell(28);
    // Ties the reporter key to this office: Combo3_Click drops the keys as soon as an office with
    // another code is chosen. addressKey_ stays empty until a room is picked in the tree.
    addressOffice_ = office;
    Label8[2]->setText(cell(33));
    Check4->setChecked(cell(24) == QStringLiteral("是"));
    Check5->setChecked(cell(25) == QStringLiteral("是"));
    Check7->setChecked(cell(29) == QStringLiteral("1"));
    // The order's own workers, not those of the order shown before.
    const auto workers = db::scalar(QStringLiteral("SELECT 维修人 FROM PG派工单 WHERE ID = ?"),
                                    {cell(kColId).toLongLong()});
    // A failed read and a NULL both arrive as an empty text, next to the worker names from the
    // list.
    workerChoice_ = WorkerChoiceOf(workers ? workers->toString() : QString(), cell(kColWorkers));
    // Three records of the shown order with different uses: openedOrder_ goes to the save of
    // changes, panelOrder_ names the order whose pictures are opened, and panelOffice_ leads to
    // the department for printing.
    openedOrder_ = ReceivedOrder{number, cell(kColToCentre) == QStringLiteral("1")};
    panelOrder_ = PanelOrder{cell(kColId).toLongLong(), number};
    panelOffice_ = office;

    Command29->setEnabled(actions.save);
    Command36->setEnabled(actions.voidIt);
    Command37->setEnabled(actions.dispatch);
    Command38->setEnabled(actions.submit);
    Command40->setEnabled(true);
    Command41->setEnabled(true);
    // Comes after the last field is set, so that the filled panel and not a half-filled one is
    // marked as saved.
    markEntrySaved();
    if (!actions.message.isEmpty())
        app::Inform(actions.message);
    loadSignature(number);
}

}  // namespace repair

namespace repair {

// Works from the database instead of the list, so the order need not be among the listed rows: the
// number gives the ID, and the ID the whole record. A failed read is reported; a number without an
// order ends silently with the panel untouched.
void frm报修接待::ShowOrderByNumber(const QString& number) {
    // Lives until the method returns and so covers both reads below.
    const db::NoTimeout unlimited;
    const auto id = db::scalar(QStringLiteral("SELECT ID FROM PG派工单 WHERE 编号 = ?"), {number});
    if (!id) {
        app::ShowSystemError(id.error());
        return;
    }
    if (id->isNull())
        return;
    const auto found = ReadOrderRow(id->toLongLong());
    if (!found) {
        app::ShowSystemError(found.error());
        return;
    }
    // Two layers: the outer result carries a read error, the inner one is empty when the row is no
    // longer there.
    if (!*found)
        return;
    const OrderListRecord& r = **found;
    // Unlike the opening from the list, this also sets the office when Combo10 shows none.
    if (Combo10->currentIndex() < 0 || app::CodeOf(Combo10->currentText()) != r.管理处)
        chooseOffice(Combo10, r.管理处);
    lockOffice(true);
    Label8[0]->setText(Text6->text());
    Label8[1]->setText(r.gyd_name);
    setEntryText(0, number);
    // Only a NULL source stands for 微信报修; one stored as empty text is passed on as empty.
    chooseText(Combo4, r.报修来源.isNull() ? QStringLiteral("微信报修") : r.报修来源.toString());
    chooseText(Combo5, r.报修方式.toString());
    setEntryText(1, r.地址);
    setEntryText(2, r.报修人);
    setEntryText(3, r.联系电话);
    chooseText(Combo7, r.报修部位);
    chooseText(Combo1, LocationCategoryShown(r.维修项目, r.报修部位));
    setEntryText(5, r.维修项目);
    setEntryText(6, r.设备名称);
    setEntryText(7, r.维修单位);
    chooseText(Combo6, r.维修等级);
    chooseText(Combo11, r.预约时段);
    // Builds the text as the box lists it, code, blank, name: code 01 with name 水电 gives "01 水电".
    // A NULL name leaves "01", and a missing code chooses nothing.
    chooseText(Combo2,
               r.报修类别编号.isEmpty()
                   ? QString()
                   : r.报修类别编号 + (r.类别名称.isNull() ? QString() : QLatin1Char(' ') + r.类别名称.toString()));
    setEntryText(8, r.报修时间);
    setEntryText(9, r.预约时间);
    Combo8->setEditText(r.接待人.isEmpty() ? app::Login().CurrentStaffName : r.接待人);
    Check4->setChecked(r.保修);
    Check5->setChecked(r.费用自理);
    Check7->setChecked(r.上级派工);
    setEntryText(11, r.原任务单编号);
    setEntryText(12, r.联系单编号);
    setEntryText(10, r.报修内容);
    const QString dispatcher = r.派工人.isEmpty() ? OwnDispatcherText() : r.派工人;
    Combo13->setEditText(dispatcher);
    dispatcher_ = dispatcher;
    openedOrder_ = ReceivedOrder{number, r.上级派工};
    panelOrder_ = PanelOrder{r.id, number};
    panelOffice_ = r.管理处;
    // The keys are this order's, not those of the order shown before.
    clearAddressKeys();
    reporterKey_ = r.ZH_ID;
    addressOffice_ = r.管理处;
    Label8[2]->setText(r.fwxz_xz);
    equipmentKey_ = r.设备ID;
    // The workers of the worker's list the order was picked from.
    const QString heading = Picture13->Label15->text();
    // Keeps what follows the first half-width colon: in 维修人:甲 it stands at 3, so mid(4) gives 甲. A
    // heading without one is taken whole.
    const qsizetype colon = heading.indexOf(QLatin1Char(':'));
    Text8->setText(colon < 0 ? heading : heading.mid(colon + 1));
    markEntrySaved();
}

}  // namespace repair
