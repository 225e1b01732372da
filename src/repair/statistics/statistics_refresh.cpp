// 刷新 of 维修统计: the ticked offices and areas, the 维修人 lookup, one
// statement read whole into StatisticsRows, then page 1.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "app/conversions.h"
#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"
#include "repair/date_range_picker.h"
#include "repair/paged_grid.h"
#include "repair/statistics/area_office_tree.h"
#include "repair/statistics/statistics_window.h"

namespace repair {

namespace {

// Shown by Command4_Click when no area or office is ticked; the refresh then ends before any
// lookup or query.
const QString kNoOfficeTicked = QStringLiteral("请勾选统计管理区域或管理处！");
const QString kNoWorkerNamed = QStringLiteral("没有满足维修人条件的数据!");
const QString kNothingFound = QStringLiteral("无满足统计条件的数据，请重新设置统计条件！");

// A panel of the window by name, when it has one: the detail panels go when
// the list is refreshed or clicked.
void HideNamed(QWidget* window, const char* name) {
    if (auto* panel = window->findChild<QWidget*>(QString::fromUtf8(name)))
        panel->hide();
}

}  // namespace

// A pick from the list refreshes once a refresh chose offices.
void frm维修统计::Combo1_Click() {
    if (!SelectedOffices.isEmpty())
        Command4_Click();
}

void frm维修统计::Combo2_Click() {
    if (!SelectedOffices.isEmpty())
        Command4_Click();
}

void frm维修统计::Command4_Click() {
    // Held in an optional so the wait cursor can end early: each path that reports something
    // resets it before the message, while the successful path leaves it to the destructor.
    std::optional<platform::WaitCursor> wait(std::in_place);
    // Cleared before the tick check: if no office is ticked, the refresh ends with it empty, and
    // picks in Combo1 and Combo2 start no refresh.
    SelectedOffices.clear();
    HideNamed(this, "Picture5");
    Picture9->hide();
    const TickedCodes codes = TickedCodesOf(*TreeView1);
    if (codes.offices.isEmpty()) {
        wait.reset();
        app::Inform(kNoOfficeTicked);
        return;
    }
    SelectedOffices = QLatin1Char('\'') + codes.offices.join(QStringLiteral("','")) + QLatin1Char('\'');
    SelectedAreas = codes.areas.join(QLatin1Char(','));
    // A blank box skips the lookup and leaves earlier numbers in MatchedWorkerNumbers; they have
    // no effect, as byWorker is then false and StatisticsStatement passes over them.
    if (!Text1[2]->text().trimmed().isEmpty()) {
        const db::Result<QStringList> numbers = WorkerNumbersNamed(Text1[2]->text());
        if (!numbers || numbers->isEmpty()) {
            wait.reset();
            if (!numbers)
                app::ShowSystemError(numbers.error());
            else
                app::Inform(kNoWorkerNamed);
            Text1[2]->setFocus();
            return;
        }
        MatchedWorkerNumbers = numbers->join(QLatin1Char(','));
    }
    pager->CurrentPage = 1;
    // Three outcomes are told apart: lines to show, an error, and a query that found nothing. The
    // last two cut the grid back to its header.
    const db::Result<bool> found = RunStatisticsQuery();
    if (found && *found) {
        ShowStatisticsPage(pager->CurrentPage);
        return;
    }
    MSFlexGrid1->setRows(1);
    wait.reset();
    if (!found)
        app::ShowSystemError(found.error());
    else
        app::Inform(kNothingFound);
}

StatisticsConditions frm维修统计::ConditionsOfFilters() const {
    StatisticsConditions c;
    c.days = BoxedDays(Text1[0]->text(), Text1[1]->text());
    c.offices = TickedCodesOf(*TreeView1).offices;
    // Skipping empty parts matters: splitting an empty text would otherwise give one empty code,
    // and its pattern "%%" would match every non-null area.
    c.areas = SelectedAreas.split(QLatin1Char(','), Qt::SkipEmptyParts);
    c.byArea = Option2->isChecked();
    c.byWorker = !Text1[2]->text().trimmed().isEmpty();
    c.workerNumbers = MatchedWorkerNumbers.split(QLatin1Char(','), Qt::SkipEmptyParts);
    c.source = Combo1->currentText();
    c.reporter = Text1[3]->text();
    c.part = Combo2->currentText();
    c.category = Combo3->currentText();
    c.manner = Combo4->currentText();
    c.address = Text1[4]->text();
    c.content = Text1[5]->text();
    c.receiver = Text1[6]->text();
    c.dispatcher = Text1[7]->text();
    c.slot = Combo5->currentText();
    for (int n = 1; n <= 12; ++n)
        c.checks[size_t(n)] = Check[n]->isChecked();
    return c;
}

db::Result<bool> frm维修统计::RunStatisticsQuery() {
    const StatisticsConditions conditions = ConditionsOfFilters();
    // The export states the days the list was made for, not boxes edited since.
    RefreshedFrom = app::DateOfText(Text1[0]->text()).value_or(QDate());
    RefreshedTo = app::DateOfText(Text1[1]->text()).value_or(QDate());
    // The qualifier picks the free function; the bare name would find this member, which hides it.
    db::Result<QList<StatisticsRow>> orders = repair::RunStatisticsQuery(conditions);
    // The old lines go on failure too, so StatisticsRows and the pager's count of 0 agree.
    StatisticsRows.clear();
    if (!orders) {
        pager->loaded(0);
        return orders.error();
    }
    StatisticsRows = std::move(*orders);
    // An empty result gets no totals line, else the pager would count one line and the "nothing
    // found" message would not come. With 120 orders the pager is told 121.
    if (!StatisticsRows.isEmpty())
        StatisticsRows << TotalsRow(StatisticsRows);
    return pager->loaded(int(StatisticsRows.size()));
}

void frm维修统计::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setRowSel(row);
    MSFlexGrid1->setColSel(kStatisticsColumns - 1);
    for (const char* panel : {"Picture5", "Picture12", "Picture10"})
        HideNamed(this, panel);
}

}  // namespace repair
