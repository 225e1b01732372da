// The settings windows over work typed and not stored, then an action that
// would replace, hide or close it: another entry, item, office or area
// picked, 新增, a panel closed, 退出. The one question "…已修改，是否保存？"
// comes first: 是 stores what the window showed and the action goes on, 否
// writes nothing and the action goes on, 取消 stays with the typing. The same
// action with nothing typed, or right after a save, asks nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>

#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "repair/contact_sheets/handler_settings_window.h"
#include "settings/area_managers_window.h"
#include "settings/area_repair_staff_window.h"
#include "settings/area_settings_window.h"
#include "settings/common_repair_text_window.h"
#include "settings/contractor_window.h"
#include "settings/item_category_window.h"
#include "settings/labour_rate_window.h"
#include "settings/material_price_window.h"
#include "settings/office_staff_window.h"
#include "settings/repair_category_window.h"
#include "settings/repair_fee_item_window.h"
#include "settings/repair_item_hours_window.h"
#include "settings/repair_location_window.h"
#include "settings/visit_questions_window.h"
#include "support/window_test.h"

namespace testsupport {
namespace {

using platform::MsgAnswer;

// The staff number 1002 also appears in the expected rows: kHandlerEnd filters on it, and the
// second row of kEastManagersNoted is its line. Logging in as someone else does not change those
// rows, but both roles rest on the same demo person.
const QStringList kManager = {"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"};

// Declared ahead because GateCase::open takes a SettingsGate&, while SettingsGate itself derives
// from ManagerTable<GateCase> and needs GateCase complete.
class SettingsGate;

// One row of kCases. The rows are filled by position, so a field added or moved here must be added
// or moved in each of them. SettingsGate runs the functions in the order open, type, then action,
// or open, type, save, then action.
struct GateCase {
    const char* name;
    // Opens the window on the record the work belongs to.
    std::function<QWidget*(SettingsGate&)> open;
    // The work, as a user types or picks it.
    std::function<void(QWidget*)> type;
    // The window's own save.
    std::function<void(QWidget*)> save;
    // The action that would replace, hide or close the work.
    std::function<void(QWidget*)> action;
    // Kept as UTF-8 bytes and turned into a QString where it is used, as is the SQL in `stored`.
    const char* question;
    // The rows the work goes to, and those rows once it is stored.
    const char* stored;
    // Rows as rowsOf() returns them: columns joined by "|" and an empty database value written
    // "<null>", as in "0102|<null>". Their sequence has to match the ORDER BY of `stored`, and
    // they must differ from the demo rows or answered() reports the case.
    QStringList yes;
    // What the window shows of the work: once the action went on, and while
    // the typing is kept. Empty `shown`: the action closes the window.
    std::function<QString(QWidget*)> shown;
    // Compared after both 是 and 否, so `shown` must not include anything that depends on whether
    // the work was stored; that is why some of the helpers below leave the worked cell out once
    // the action has gone on.
    QString goneOn;
    // Compared only after 取消, where `shown` should still find the typing on the original record.
    QString typed;
    // Boxes the save itself shows (their beginnings), answered Yes or OK.
    QStringList saveBoxes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GateCase. Without it a failing case would be printed as raw bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

// A table of settings windows, each opened by the manager on the demo database.
template <class Case>
class ManagerTable : public WindowTest, public ::testing::WithParamInterface<Case> {
public:
    // The demo data is a precondition of the tables: the codes, names and prices in the expected
    // rows come from it.
    ManagerTable() : WindowTest(QString(), /*withDemo=*/true) {}
    // The login is given before the base set-up runs. GoogleTest calls only this override, so the
    // base SetUp has to be called from here.
    void SetUp() override {
        login(kManager);
        WindowTest::SetUp();
    }

    // Public, because the table entries that call it are free functions and lambdas outside the
    // fixture. It returns a plain QWidget*, which lets one table hold windows of different
    // classes.
    template <class W>
    QWidget* openWindow() {
        return open<W>();
    }
};

// The common path of the cases: answered() drives a window up to its question, then each test
// compares the database through stored() and the window through expectShown(). before_ carries the
// rows from the first step to the tests that expect no write.
class SettingsGate : public ManagerTable<GateCase> {
protected:
    // Runs the query again on each call, so calls before and after a step show what that step
    // wrote. It does not go through the window, and so still works once the window has closed.
    QStringList stored() const { return rowsOf(QString::fromUtf8(GetParam().stored)); }
    // Opens the window, types the work and presses the action, its question
    // answered `answer`; what was stored before the typing is kept.
    QPointer<QWidget> answered(MsgAnswer answer) {
        const GateCase& c = GetParam();
        // QPointer turns null when the window object is destroyed, which is how expectShown() and
        // the 取消 test tell a closed window from an open one.
        const QPointer<QWidget> w = c.open(*this);
        // Taken after opening and before typing, so the 否 and 取消 tests measure only what the
        // typing and the action did.
        before_ = stored();
        c.type(w);
        // Guards the meaning of the 是 test. If the typing wrote by itself, or the expected rows
        // were the demo rows already, that test would pass without any save at the question.
        EXPECT_NE(stored(), c.yes) << "the work is stored already";
        // The answer has to be queued before the action, because the box comes up while the action
        // runs.
        messages.expect(QString::fromUtf8(c.question), answer);
        // Only 是 leads to a save, so only then are the save's own boxes queued, after the question
        // they follow. With 否 or 取消 they would remain unanswered and done() would fail.
        if (answer == MsgAnswer::Yes)
            expectSaveBoxes();
        c.action(w);
        EXPECT_TRUE(messages.done());
        return w;
    }
    // Queued in the order listed, matched by their beginning only, since a box such as "请确认以下信息"
    // goes on with details of the record.
    void expectSaveBoxes() {
        for (const QString& box : GetParam().saveBoxes)
            messages.expectPrefix(box, MsgAnswer::Yes);
    }
    // The window shows `text` of the work, or is closed when the case's
    // action closes it.
    void expectShown(const QPointer<QWidget>& w, const QString& text) {
        const GateCase& c = GetParam();
        // The pointer becomes null only when the window has really been destroyed, so pending work
        // is let through before it is tested.
        settle();
        // An empty std::function converts to false; the cases that leave by the exit button give
        // {} for `shown` and land here.
        if (!c.shown) {
            EXPECT_TRUE(w.isNull()) << "the window stayed open";
            return;
        }
        // An ASSERT leaves only this helper, which is enough to keep c.shown from being called
        // with a null window.
        ASSERT_FALSE(w.isNull()) << "the window closed";
        EXPECT_EQ(c.shown(w), text);
    }

    QStringList before_;
};

QLineEdit* Line(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }
QString LineText(QWidget* w, const char* name) { return Line(w, name)->text(); }

// Types into a grid cell's editor, as a user does.
void TypeInCell(QWidget* w, const char* grid, int row, int col, const char* editor, const QString& text) {
    // The click is what brings the editor over the cell; the editor is one named box of the
    // window, looked up afterwards. The text stays in the editor, uncommitted, unless the caller
    // presses Enter as TypeRate and TypePrice do. The note helpers do not, so their cases cover an
    // action taken while a cell is still being edited.
    click(w, grid, row, col);
    QLineEdit* box = Line(w, editor);
    // A failure returns from this helper only, and the calling test runs on with nothing typed.
    ASSERT_TRUE(box->isVisible()) << "no editor on " << row << "," << col;
    box->selectAll();
    typeText(box, text);
}

// ---- the windows' work

QWidget* OpenAreas(SettingsGate& t) { return t.openWindow<settings::frm区域设置>(); }
// Works on the area the window opens with, 001 东区, so only row "001|东区一期" changes in kAreas.
void TypeAreaName(QWidget* w) { retype(w, "Text2", QStringLiteral("东区一期")); }
void SaveArea(QWidget* w) { click(w, "Command2"); }
// Reads the whole table rather than one area, so that a new line (003 南区) or a write to the wrong
// area shows up.
const char* kAreas = "SELECT 区域编号, 区域名称 FROM 区域设置 ORDER BY 区域编号";

// Text typed over what a box of several lines holds.
void RetypeNote(QWidget* w, const char* box, const QString& text) {
    auto* note = child<QPlainTextEdit>(w, box);
    // Selecting everything first makes the typed text replace the old note instead of being added
    // to it.
    note->selectAll();
    typeText(note, text);
}
QString NoteText(QWidget* w, const char* box) { return child<QPlainTextEdit>(w, box)->toPlainText(); }
// Whether the calendar "…" drops is open.
QString Calendar(QWidget* w) {
    // Turned into text so that it can be appended to what `shown` returns, for example
    // "水电维修（户内）/日历" while the typing is kept and "土建维修/-" after the next category is opened.
    return child<platform::MonthDropDown>(w, "MonthView1")->isVisible() ? QStringLiteral("日历") : QStringLiteral("-");
}

// 报修类别设置 with its end-date calendar left open over the first category.
QWidget* OpenRepairCategories(SettingsGate& t) {
    QWidget* w = t.openWindow<settings::frm报修类别设置>();
    click(w, "Command5");
    return w;
}

QWidget* OpenItemCategories(SettingsGate& t) { return t.openWindow<settings::frm维修项目类别设置>(); }
void TypeCategoryNote(QWidget* w) { RetypeNote(w, "Text3", QStringLiteral("含热水器")); }

QWidget* OpenItemHours(SettingsGate& t) { return t.openWindow<settings::frm维修项目工时设置>(); }
void TypeItemNote(QWidget* w) { retype(w, "Text6", QStringLiteral("加急")); }
// 维修项目工时设置 with the start-date calendar left open over the first item.
QWidget* OpenItemHoursWithCalendar(SettingsGate& t) {
    // Lets ItemNoteThenNew check that the calendar survives 取消 but is gone when a new item is
    // started, where it would otherwise belong to the item left behind.
    QWidget* w = OpenItemHours(t);
    click(w, "Command5");
    return w;
}

// The tree keys here are the office code followed by G: 01G leads to the rows with 管理处代号 01, and
// 02G to the office whose rate is 45.
QWidget* OpenRates(SettingsGate& t) {
    QWidget* w = t.openWindow<settings::frm维修工时标准设置>();
    clickNode(w, "TreeView1", QStringLiteral("01G"));
    return w;
}
// A new rate typed over the one in force, confirmed with Enter.
void TypeRate(QWidget* w) {
    TypeInCell(w, "MSFlexGrid1", 1, 1, "Text1", QStringLiteral("50"));
    // Enter takes the text from the editor into the grid, so the cases read it back from the cell.
    // The cell then holds "50" as typed, while rates loaded from the database read like "45.00".
    QTest::keyClick(Line(w, "Text1"), Qt::Key_Return);
}
// 翠湖花园's rates with the ended one: 40.00 ended, then 45.00 in force.
QWidget* OpenRatesWithEnded(SettingsGate& t) {
    // The tick adds the ended rate as row 1 and moves the one in force to row 2. That is why
    // TypeSecondRate types in row 2, where TypeRate uses row 1.
    QWidget* w = OpenRates(t);
    setTicked(w, "Check1");
    return w;
}
void TypeSecondRate(QWidget* w) {
    TypeInCell(w, "MSFlexGrid1", 2, 1, "Text1", QStringLiteral("50"));
    QTest::keyClick(Line(w, "Text1"), Qt::Key_Return);
}
// The rate row chosen and its rate.
QString RateRowShown(QWidget* w) {
    // The row number shows whether the selection moved and the rate whose row it is: "2/50" while
    // the typing is kept, "1/40.00" once the ended rate is chosen.
    const platform::FlexGrid* g = child<platform::FlexGrid>(w, "MSFlexGrid1");
    return QString::number(g->row()) + "/" + g->textMatrix(g->row(), 1);
}

QWidget* OpenFeeItem(SettingsGate& t) { return t.openWindow<settings::frm维修费对应收费项目设置>(); }

QWidget* OpenAreaRepairStaff(SettingsGate& t) {
    QWidget* w = t.openWindow<settings::frm区域工程维护人员设置>();
    // In this case the combo is also what `shown` reads. After 取消 it must be back on 001 东区
    // although the user had just picked 002 西区; otherwise the window would name one area over the
    // lines of another.
    choose(w, "Combo1", QStringLiteral("001 东区"));
    return w;
}
void TypeStaffNote(QWidget* w) { TypeInCell(w, "MSFlexGrid1", 1, app::kColNote, "Text1", QStringLiteral("夜班")); }

QWidget* OpenVisitQuestions(SettingsGate& t) {
    QWidget* w = t.openWindow<settings::frm维修服务回访内容设置>();
    // Row 2 holds the question with ID 2, the row the cases query. It must be chosen before
    // Command3, which opens that question on the panel for editing.
    click(w, "MSFlexGrid1", 2, 1);
    click(w, "Command3");
    return w;
}
void TypeQuestionNote(QWidget* w) { retype(w, "Text1(1)", QStringLiteral("以业主原话为准")); }
QString QuestionPanel(QWidget* w) {
    // A hidden panel may still hold old text in its boxes, so visibility is tested first and the
    // text is read only from an open panel.
    return child<QFrame>(w, "Picture2")->isVisible() ? LineText(w, "Text1(1)") : QStringLiteral("(closed)");
}
// The question and its note on the panel.
QString QuestionOnPanel(QWidget* w) {
    // Used where the panel stays open after the action but for another question. The note alone
    // would be empty for both a new question and one without a note; "/" means both boxes are
    // empty, whereas "维修人员是否出示工作证、穿着工装/" names the question.
    return child<QFrame>(w, "Picture2")->isVisible() ? LineText(w, "Text1(0)") + "/" + LineText(w, "Text1(1)")
                                                     : QStringLiteral("(closed)");
}

QWidget* OpenPrices(SettingsGate& t) {
    QWidget* w = t.openWindow<settings::frm有偿服务材料牌价设置>();
    choose(w, "Combo1", QStringLiteral("01 翠湖花园"));
    return w;
}
void TypePrice(QWidget* w) {
    // Column 7 holds the price. Row 1 is material SN-001, so 36 is expected in its row while
    // SN-002 keeps 28.
    TypeInCell(w, "MSFlexGrid1", 1, 7, "Text1", QStringLiteral("36"));
    QTest::keyClick(Line(w, "Text1"), Qt::Key_Return);
}

// ---- 报修类别对应外委单位: the offices of an area, a contractor per category

// 西区 lists 翠湖花园, 金桂苑 and 华茂商业广场 and opens the first; 东区
// lists 翠湖花园 alone.
QWidget* OpenWestContractors(SettingsGate& t) {
    QWidget* w = t.openWindow<settings::frm报修类别对应外委单位>();
    // Needs an area with more than one office, so that the cases can go to another office within
    // it as well as to another area.
    choose(w, "Combo1", QStringLiteral("002 西区"));
    return w;
}
// The contractor's name typed into the category's cell.
void TypeContractor(QWidget* w, int row, const QString& name) {
    click(w, "MSFlexGrid1", row, 2);
    // The editor is an editable combo box. The text goes through its line edit, as for a
    // contractor not on the list, and no Enter follows, so the name may still be in the open
    // editor when the action comes.
    auto* editor = child<QComboBox>(w, "Combo2");
    ASSERT_TRUE(editor->isVisible()) << "no editor on " << row << ",2";
    editor->lineEdit()->selectAll();
    typeText(editor->lineEdit(), name);
}
// 水电维修 of 金桂苑 given a contractor from today to today.
void TypeWaterContractor(QWidget* w) {
    // Row 1 has no contractor in the demo data, so a new assignment needs its dates as well;
    // clicking columns 3 and 4 fills them with the current day. TypeLiftContractor needs no such
    // clicks, since row 4 already has its dates.
    TypeContractor(w, 1, QStringLiteral("清泉水电工程部"));
    click(w, "MSFlexGrid1", 1, 3);
    click(w, "MSFlexGrid1", 1, 4);
}
// 电梯故障 of 翠湖花园 given another contractor.
void TypeLiftContractor(QWidget* w) { TypeContractor(w, 4, QStringLiteral("恒通电梯维保（新）")); }
// What the window shows: the area, the office and the cell of `row`'s
// contractor (or its open editor).
QString ContractorShown(QWidget* w, int row) {
    // The three parts show whether area, office and grid still belong together. After 取消 on an
    // office change they read "002 西区/01 翠湖花园/恒通电梯维保（新）"; once the action has gone on, "002 西区/02
    // 金桂苑/", with nothing in the cell. An open editor is read in preference to the cell, because
    // its text may not have reached the grid yet.
    const auto* list = child<QListWidget>(w, "List1");
    auto* editor = child<QComboBox>(w, "Combo2");
    const platform::FlexGrid* g = child<platform::FlexGrid>(w, "MSFlexGrid1");
    return child<QComboBox>(w, "Combo1")->currentText() + "/" +
           (list->currentItem() ? list->currentItem()->text() : QStringLiteral("-")) + "/" +
           (editor->isVisible() ? editor->currentText() : g->textMatrix(row, 2));
}
// Lines without a contractor are left out, so the expected rows list only real assignments, of all
// offices. A save that reached the wrong office would therefore appear as a changed or extra row.
const char* kContractors =
    "SELECT 管理处代号, 报修类别代号, 外委单位名称, 开始日期, 结束日期 FROM PG报修类别对应外委单位"
    " WHERE 外委单位名称 IS NOT NULL ORDER BY 管理处代号, 报修类别代号";

// ---- The staff grids: 工程维护人员设置 by office, 区域管理人员设置 by area,
// 联系单处理人员设置 by department with dates

QString Cell(QWidget* w, int row, int col) { return child<platform::FlexGrid>(w, "MSFlexGrid1")->textMatrix(row, col); }
int GridRow(QWidget* w) { return child<platform::FlexGrid>(w, "MSFlexGrid1")->row(); }
// While a new line is entered (the add button reads "取消…"): the caption
// and the rows; else the caption and the first line's cell holding the work.
QString AddShown(QWidget* w, const char* button, int col) {
    // The button's caption tells the mode. In add mode the row count stands in for the cell,
    // because the cell's text would differ between 是 and 否. For 东区's managers it is "取消新增|6": the
    // heading row, four lines and the new one.
    const QString mode = shownText(w, button);
    if (mode.startsWith(QStringLiteral("取消")))
        return mode + "|" + QString::number(child<platform::FlexGrid>(w, "MSFlexGrid1")->rows());
    return mode + "|" + Cell(w, 1, col);
}
// For the grids whose add button is Command1; the price window has it on Command5 and calls
// AddShown directly.
QString StaffMode(QWidget* w, int col) { return AddShown(w, "Command1", col); }
// The line chosen and, while it is the first, the cell holding the work.
QString StaffLineShown(QWidget* w, int col) {
    // Once another line is chosen, the first line's cell depends on the answer, stored or given
    // up, so "-" takes its place and one `goneOn` such as "2/-" fits both.
    const int row = GridRow(w);
    return QString::number(row) + "/" + (row == 1 ? Cell(w, 1, col) : QStringLiteral("-"));
}
// Picks the candidate whose first cell reads `text` from the list "…" drops.
void PickCandidate(QWidget* w, const QString& text) {
    click(w, "Command6");
    auto* candidates = child<platform::FlexGrid>(w, "MSFlexGrid2");
    ASSERT_TRUE(candidates->isVisible()) << "no candidate list";
    // Rows of zero height are skipped: they are in the grid but cannot be clicked by a user. The
    // search starts at row 0, so no heading row is assumed in this list.
    for (int r = 0; r < candidates->rows(); ++r)
        if (candidates->textMatrix(r, 0) == text && candidates->rowHeight(r) > 0) {
            clickCell(candidates, r, 0);
            return;
        }
    // Reached only when no visible row matched, so a missing candidate is reported here by name
    // and not as a puzzling failure later on.
    ADD_FAILURE() << "no candidate " << text.toStdString();
}

QWidget* OpenOfficeStaff(SettingsGate& t) {
    QWidget* w = t.openWindow<settings::frm工程维护人员设置>();
    // 金桂苑 starts with a single line, 赵德胜, which is why row 1 is his and why add mode gives three
    // rows: heading, his line and the new one.
    choose(w, "Combo1", QStringLiteral("02 金桂苑"));
    return w;
}
void TypeOfficeStaffNote(QWidget* w) {
    TypeInCell(w, "MSFlexGrid1", 1, app::kColNote, "Text1", QStringLiteral("夜班"));
}
// The office and the names of its lines.
QString OfficeShown(QWidget* w) {
    const platform::FlexGrid* g = child<platform::FlexGrid>(w, "MSFlexGrid1");
    QStringList names;
    // Starts at 1 to pass the heading row. A line added but not yet saved is included, giving "02
    // 金桂苑/赵德胜,刘芳" after 取消.
    for (int r = 1; r < g->rows(); ++r)
        names << g->textMatrix(r, app::kColName);
    return child<QComboBox>(w, "Combo1")->currentText() + "/" + names.join(',');
}
// Ordered by ID, so a newly added person comes last: 刘芳 follows 赵德胜 in the expected rows although
// her staff number is lower.
const char* kOfficeStaff = "SELECT 管理处, 工号, 姓名, 说明 FROM PG维修人员 ORDER BY ID";

QWidget* OpenAreaManagers(SettingsGate& t) {
    QWidget* w = t.openWindow<settings::frm区域管理人员设置>();
    choose(w, "Combo1", QStringLiteral("001 东区"));
    return w;
}
void TypeManagerNote(QWidget* w) {
    TypeInCell(w, "MSFlexGrid1", 1, app::kColNote, "Text1", QStringLiteral("兼管西区"));
}
// The order is that of the table, not of the grid. The note typed into the grid's first line is
// expected in the second row here, that of 1002.
const char* kEastManagers = "SELECT 工号, 说明 FROM 区域管理人员 WHERE 区域号 = '001' ORDER BY ID";
// Shared by the three manager cases. It has to be defined above kCases, which copies it while the
// file's constants are initialised from top to bottom.
const QStringList kEastManagersNoted = {"1003|0201 翠湖花园管理处", "1002|兼管西区", "1007|0301 维修服务中心",
                                        "1009|0201 翠湖花园管理处"};

QWidget* OpenHandlers(SettingsGate& t) {
    QWidget* w = t.openWindow<repair::frm联系单处理人员设置>();
    clickNode(w, "TreeView1", QStringLiteral("$0102"));
    return w;
}
// The first line's end picked from the calendar "…" drops.
void PickHandlerEnd(QWidget* w) {
    click(w, "MSFlexGrid1", 1, app::kColDatedEnded);
    click(w, "Command6");
    clickDay(w, "MonthView1", QDate(2026, 6, 30));
}
void SaveHandler(QWidget* w) { click(w, "Command2"); }
// The department shown and, while it is 工程管理部, 李明华's end.
QString HandlerShown(QWidget* w) {
    // Another department's name alone is enough to show that the window went on. For 工程管理部 the
    // line is looked up by staff number, not by position, and "/-" reports that the line is
    // missing.
    const QString department = LineText(w, "Text2");
    if (!department.contains(QStringLiteral("工程管理部")))
        return department;
    const platform::FlexGrid* g = child<platform::FlexGrid>(w, "MSFlexGrid1");
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, app::kColStaffNo) == "1002")
            return department + "/" + g->textMatrix(r, app::kColDatedEnded);
    return department + "/-";
}
const char* kHandlerEnd = "SELECT 工号, 终止日期 FROM PG联系单处理人员 WHERE 工号 = '1002'";

// Each entry names one kind of work and one way of leaving it, and the five tests on SettingsGate
// run over all entries. The same work is repeated with different actions because another record,
// the add button and the exit button are separate ways out of a window. The window-closing entries
// end in four empty braces: no `shown`, `goneOn`, `typed` or `saveBoxes`.
const GateCase kCases[] = {
    {"AreaNameThenAnotherArea",
     OpenAreas,
     TypeAreaName,
     SaveArea,
     [](QWidget* w) { clickItem(w, "List1", QStringLiteral("002 西区")); },
     "区域已修改，是否保存？",
     kAreas,
     {"001|东区一期", "002|西区"},
     [](QWidget* w) { return LineText(w, "Text2") + "/" + child<QListWidget>(w, "List1")->currentItem()->text(); },
     "西区/002 西区",
     "东区一期/001 东区",
     {}},
    {"AreaNameThenNew",
     OpenAreas,
     TypeAreaName,
     SaveArea,
     [](QWidget* w) { click(w, "Command1"); },
     "区域已修改，是否保存？",
     kAreas,
     {"001|东区一期", "002|西区"},
     [](QWidget* w) { return LineText(w, "Text1") + "/" + LineText(w, "Text2"); },
     "<保存时自动生成>/",
     "001/东区一期",
     {}},
    {"NewAreaThenAnotherArea",
     [](SettingsGate& t) {
         // 新增 is pressed while opening, not while typing, so NothingTypedAsksNothing also checks
         // that an empty new entry can be left without a question.
         QWidget* w = OpenAreas(t);
         click(w, "Command1");
         return w;
     },
     [](QWidget* w) { type(w, "Text2", QStringLiteral("南区")); },
     SaveArea,
     [](QWidget* w) { clickItem(w, "List1", QStringLiteral("002 西区")); },
     "区域已修改，是否保存？",
     kAreas,
     {"001|东区", "002|西区", "003|南区"},
     [](QWidget* w) { return LineText(w, "Text2") + "/" + child<QPushButton>(w, "Command1")->text(); },
     "西区/新增",
     "南区/取消新增",
     {}},
    {"AreaNameThenExit",
     OpenAreas,
     TypeAreaName,
     SaveArea,
     [](QWidget* w) { click(w, "Command4"); },
     "区域已修改，是否保存？",
     kAreas,
     {"001|东区一期", "002|西区"},
     {},
     {},
     {},
     {}},
    {"RepairCategoryNameThenAnotherCategory",
     OpenRepairCategories,
     [](QWidget* w) { retype(w, "Text2", QStringLiteral("水电维修（户内）")); },
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { clickItem(w, "List1", QStringLiteral("002 土建维修")); },
     "报修类别已修改，是否保存？",
     "SELECT 类别编号, 类别名称 FROM PG报修类别设置 WHERE 类别编号 IN ('001', '002') ORDER BY 类别编号",
     {"001|水电维修（户内）", "002|土建维修"},
     // The calendar opened over the first category is no calendar of the next.
     [](QWidget* w) { return LineText(w, "Text2") + "/" + Calendar(w); },
     "土建维修/-",
     "水电维修（户内）/日历",
     {}},
    {"LocationNoteThenAnotherLocation",
     [](SettingsGate& t) { return t.openWindow<settings::frm报修部位设置>(); },
     [](QWidget* w) { RetypeNote(w, "Text3", QStringLiteral("含橱柜")); },
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { clickItem(w, "List1", QStringLiteral("002 卫生间")); },
     "报修部位已修改，是否保存？",
     "SELECT 部位编号, 部位说明 FROM PG报修部位设置 WHERE 部位编号 IN ('001', '002') ORDER BY 部位编号",
     {"001|含橱柜", "002|户内卫生间"},
     [](QWidget* w) { return NoteText(w, "Text3"); },
     "户内卫生间",
     "含橱柜",
     {}},
    {"RepairTextThenAnotherText",
     [](SettingsGate& t) { return t.openWindow<settings::frm常用报修内容设置>(); },
     [](QWidget* w) { RetypeNote(w, "Text1", QStringLiteral("水龙头漏水、关不严")); },
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { clickItem(w, "List1", QStringLiteral("下水道堵塞")); },
     "常用报修内容已修改，是否保存？",
     "SELECT 常用报修内容 FROM PG常用报修内容 WHERE ID IN (1, 2) ORDER BY ID",
     {"水龙头漏水、关不严", "下水道堵塞"},
     [](QWidget* w) { return NoteText(w, "Text1"); },
     "下水道堵塞",
     "水龙头漏水、关不严",
     {}},
    {"ItemCategoryNoteThenAnotherCategory",
     OpenItemCategories,
     TypeCategoryNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { clickItem(w, "List1", QStringLiteral("02 电气")); },
     "维修项目类别已修改，是否保存？",
     "SELECT 编号, 说明 FROM 维修项目类别 WHERE 编号 IN ('01', '02') ORDER BY 编号",
     {"01|含热水器", "02|开关插座、灯具及线路"},
     [](QWidget* w) { return child<QPlainTextEdit>(w, "Text3")->toPlainText(); },
     "开关插座、灯具及线路",
     "含热水器",
     {}},
    {"ItemCategoryNoteThenAdd",
     OpenItemCategories,
     TypeCategoryNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "Command1"); },
     "维修项目类别已修改，是否保存？",
     "SELECT 编号, 说明 FROM 维修项目类别 WHERE 编号 = '01'",
     {"01|含热水器"},
     [](QWidget* w) { return shownText(w, "Command1") + "/" + LineText(w, "Text1") + "/" + NoteText(w, "Text3"); },
     "取消添加//",
     "添加/01/含热水器",
     {}},
    {"ItemNoteThenAnotherItem",
     OpenItemHours,
     TypeItemNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "MSFlexGrid1", 2, 2); },
     "维修项目已修改，是否保存？",
     "SELECT 编号, 备注 FROM 维修项目工时设置 WHERE 编号 IN ('0101', '0102') ORDER BY 编号",
     {"0101|加急", "0102|<null>"},
     [](QWidget* w) { return LineText(w, "Text2") + "/" + LineText(w, "Text6"); },
     "更换角阀/",
     "更换水龙头/加急",
     {}},
    {"ItemNoteThenAnotherCategory",
     OpenItemHours,
     TypeItemNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { clickNode(w, "TreeView1", QStringLiteral("02H")); },
     "维修项目已修改，是否保存？",
     "SELECT 编号, 类别编号, 备注 FROM 维修项目工时设置 WHERE 编号 = '0101'",
     {"0101|01|加急"},
     [](QWidget* w) { return LineText(w, "Text2") + "/" + LineText(w, "Text6"); },
     "更换开关插座/",
     "更换水龙头/加急",
     {}},
    {"ItemNoteThenNew",
     OpenItemHoursWithCalendar,
     TypeItemNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "Command1"); },
     "维修项目已修改，是否保存？",
     "SELECT 编号, 备注 FROM 维修项目工时设置 WHERE 编号 = '0101'",
     {"0101|加急"},
     [](QWidget* w) {
         // Caption, number, note and calendar in turn. "取消///-" thus means add mode, both boxes
         // empty and the calendar closed.
         return shownText(w, "Command1") + "/" + LineText(w, "Text1") + "/" + LineText(w, "Text6") + "/" + Calendar(w);
     },
     "取消///-",
     "新增/0101/加急/日历",
     {}},
    {"RateThenAnotherOffice",
     OpenRates,
     TypeRate,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { clickNode(w, "TreeView1", QStringLiteral("02G")); },
     "工时单价已修改，是否保存？",
     "SELECT 管理处代号, 工时单价 FROM PG维修工时收费标准设置 WHERE 终止日期 IS NULL ORDER BY ID",
     {"01|50", "02|45", "03|60"},
     [](QWidget* w) { return child<platform::FlexGrid>(w, "MSFlexGrid1")->textMatrix(1, 1); },
     "45.00",
     "50",
     {}},
    {"RateThenAnotherRate",
     OpenRatesWithEnded,
     TypeSecondRate,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "MSFlexGrid1", 1, 1); },
     "工时单价已修改，是否保存？",
     "SELECT 工时单价, 终止日期 FROM PG维修工时收费标准设置 WHERE 管理处代号 = '01' ORDER BY ID",
     {"40|2024-12-31 00:00:00", "50|<null>"},
     RateRowShown,
     "1/40.00",
     "2/50",
     {}},
    {"RateThenNew",
     OpenRates,
     TypeRate,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "Command1"); },
     "工时单价已修改，是否保存？",
     "SELECT 管理处代号, 工时单价 FROM PG维修工时收费标准设置 WHERE 管理处代号 = '01' AND 终止日期 IS NULL",
     {"01|50"},
     [](QWidget* w) { return StaffMode(w, 1); },
     "取消新增|3",
     "新增|50",
     {}},
    {"FeeItemPickedThenExit",
     OpenFeeItem,
     [](QWidget* w) { clickItem(w, "List1", QStringLiteral("01 物业服务费")); },
     [](QWidget* w) { click(w, "Command1"); },
     [](QWidget* w) { click(w, "Command2"); },
     "维修费对应收费项目已修改，是否保存？",
     "SELECT DH FROM SetupSFXM WHERE 维修费对应 = 1",
     {"01"},
     {},
     {},
     {},
     {"确认维修费对应收费项目为01 物业服务费?"}},
    {"StaffNoteThenAnotherArea",
     OpenAreaRepairStaff,
     TypeStaffNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { choose(w, "Combo1", QStringLiteral("002 西区")); },
     "区域工程维护人员已修改，是否保存？",
     "SELECT 区域号, 工号, 说明 FROM PG区域维修人员 WHERE 工号 = '1004'",
     {"001|1004|夜班"},
     [](QWidget* w) { return child<QComboBox>(w, "Combo1")->currentText(); },
     "002 西区",
     "001 东区",
     {}},
    {"QuestionNoteThenPanelClosed",
     OpenVisitQuestions,
     TypeQuestionNote,
     [](QWidget* w) { click(w, "Command7"); },
     [](QWidget* w) { click(w, "Command8"); },
     "回访内容已修改，是否保存？",
     "SELECT ID, 说明 FROM PG回访内容 WHERE ID = 2",
     {"2|以业主原话为准"},
     QuestionPanel,
     "(closed)",
     "以业主原话为准",
     {}},
    {"QuestionNoteThenAnotherQuestion",
     OpenVisitQuestions,
     TypeQuestionNote,
     [](QWidget* w) { click(w, "Command7"); },
     [](QWidget* w) { click(w, "MSFlexGrid1", 3, 1); },
     "回访内容已修改，是否保存？",
     "SELECT ID, 说明 FROM PG回访内容 WHERE ID = 2",
     {"2|以业主原话为准"},
     QuestionPanel,
     "(closed)",
     "以业主原话为准",
     {}},
    {"QuestionNoteThenNew",
     OpenVisitQuestions,
     TypeQuestionNote,
     [](QWidget* w) { click(w, "Command7"); },
     [](QWidget* w) { click(w, "Command2"); },
     "回访内容已修改，是否保存？",
     "SELECT ID, 说明 FROM PG回访内容 WHERE ID = 2",
     {"2|以业主原话为准"},
     QuestionOnPanel,
     "/",
     "对本次维修质量是否满意/以业主原话为准",
     {}},
    {"QuestionNoteThenEditAnother",
     OpenVisitQuestions,
     TypeQuestionNote,
     [](QWidget* w) { click(w, "Command7"); },
     // The next question chosen by key, then 修改.
     [](QWidget* w) {
         // A mouse click on another line already raises the question, as in
         // QuestionNoteThenAnotherQuestion. Moving by key leaves the panel open on the old
         // question, so that Command3 is the step that would replace it.
         QTest::keyClick(child<platform::FlexGrid>(w, "MSFlexGrid1"), Qt::Key_Down);
         click(w, "Command3");
     },
     "回访内容已修改，是否保存？",
     "SELECT ID, 说明 FROM PG回访内容 WHERE ID = 2",
     {"2|以业主原话为准"},
     QuestionOnPanel,
     "维修人员是否出示工作证、穿着工装/",
     "对本次维修质量是否满意/以业主原话为准",
     {}},
    {"PriceThenAnotherPrice",
     OpenPrices,
     TypePrice,
     [](QWidget* w) {
         click(w, "MSFlexGrid1", 1, 7);
         click(w, "Command6");
     },
     [](QWidget* w) { click(w, "MSFlexGrid1", 2, 7); },
     "材料牌价已修改，是否保存？",
     "SELECT 材料编号, 牌价 FROM PG有偿服务材料牌价 WHERE 管理处 = '01' AND 材料编号 IN ('SN-001', 'SN-002')"
     " ORDER BY ID",
     {"SN-001|36", "SN-002|28"},
     [](QWidget* w) {
         // Both the chosen line and its price are read, so "2/28" proves that the selection moved
         // to a line the typing did not touch.
         const platform::FlexGrid* g = child<platform::FlexGrid>(w, "MSFlexGrid1");
         return QString::number(g->row()) + "/" + g->textMatrix(g->row(), 7);
     },
     "2/28",
     "1/36",
     {"请确认以下信息"}},
    {"PriceThenAdd",
     OpenPrices,
     TypePrice,
     [](QWidget* w) {
         click(w, "MSFlexGrid1", 1, 7);
         click(w, "Command6");
     },
     [](QWidget* w) { click(w, "Command5"); },
     "材料牌价已修改，是否保存？",
     "SELECT 材料编号, 牌价 FROM PG有偿服务材料牌价 WHERE 管理处 = '01' AND 材料编号 = 'SN-001'",
     {"SN-001|36"},
     [](QWidget* w) { return AddShown(w, "Command5", 7); },
     "取消添加|5",
     "添加|36",
     {"请确认以下信息"}},
    {"ContractorThenAnotherOffice",
     OpenWestContractors,
     TypeLiftContractor,
     [](QWidget* w) { click(w, "Command1"); },
     [](QWidget* w) { clickItem(w, "List1", QStringLiteral("02 金桂苑")); },
     "报修类别对应外委单位已修改，是否保存？",
     kContractors,
     {"01|004|恒通电梯维保（新）|2025-01-01 00:00:00|2026-12-31 00:00:00"},
     [](QWidget* w) { return ContractorShown(w, 4); },
     "002 西区/02 金桂苑/",
     "002 西区/01 翠湖花园/恒通电梯维保（新）",
     {}},
    {"ContractorThenAnotherArea",
     [](SettingsGate& t) {
         QWidget* w = OpenWestContractors(t);
         // Moves off the office the area opens with, so that after 取消 the window has to come back
         // to both the area and its second office, not merely to the area's first.
         clickItem(w, "List1", QStringLiteral("02 金桂苑"));
         return w;
     },
     TypeWaterContractor,
     [](QWidget* w) { click(w, "Command1"); },
     [](QWidget* w) { choose(w, "Combo1", QStringLiteral("001 东区")); },
     "报修类别对应外委单位已修改，是否保存？",
     kContractors,
     {"01|004|恒通电梯维保有限公司|2025-01-01 00:00:00|2026-12-31 00:00:00",
      "02|001|清泉水电工程部|2026-03-18 00:00:00|2026-03-18 00:00:00"},
     [](QWidget* w) { return ContractorShown(w, 1); },
     "001 东区/01 翠湖花园/",
     "002 西区/02 金桂苑/清泉水电工程部",
     {}},
    {"ContractorThenExit",
     OpenWestContractors,
     TypeLiftContractor,
     [](QWidget* w) { click(w, "Command1"); },
     [](QWidget* w) { click(w, "Command2"); },
     "报修类别对应外委单位已修改，是否保存？",
     kContractors,
     {"01|004|恒通电梯维保（新）|2025-01-01 00:00:00|2026-12-31 00:00:00"},
     {},
     {},
     {},
     {}},
    {"OfficeStaffNoteThenAnotherOffice",
     OpenOfficeStaff,
     TypeOfficeStaffNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { choose(w, "Combo1", QStringLiteral("01 翠湖花园")); },
     "工程维护人员已修改，是否保存？",
     kOfficeStaff,
     {"01|1004|陈志强|<null>", "02|1006|赵德胜|夜班"},
     [](QWidget* w) { return OfficeShown(w) + "/" + Cell(w, 1, app::kColNote); },
     "01 翠湖花园/陈志强/",
     "02 金桂苑/赵德胜/夜班",
     {}},
    {"OfficeStaffNoteThenNew",
     OpenOfficeStaff,
     TypeOfficeStaffNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "Command1"); },
     "工程维护人员已修改，是否保存？",
     kOfficeStaff,
     {"01|1004|陈志强|<null>", "02|1006|赵德胜|夜班"},
     [](QWidget* w) { return StaffMode(w, app::kColNote); },
     "取消新增|3",
     "新增|夜班",
     {}},
    {"NewOfficeStaffThenAnotherOffice",
     [](SettingsGate& t) {
         QWidget* w = OpenOfficeStaff(t);
         // Starts the new line before the work, so that picking 刘芳 is the only thing typed;
         // leaving the blank line alone must not ask.
         click(w, "Command1");
         return w;
     },
     [](QWidget* w) { PickCandidate(w, QStringLiteral("1005 刘芳")); },
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { choose(w, "Combo1", QStringLiteral("01 翠湖花园")); },
     "工程维护人员已修改，是否保存？",
     kOfficeStaff,
     {"01|1004|陈志强|<null>", "02|1006|赵德胜|负责水电", "02|1005|刘芳|<null>"},
     OfficeShown,
     "01 翠湖花园/陈志强",
     "02 金桂苑/赵德胜,刘芳",
     {}},
    {"OfficeStaffNoteThenExit",
     OpenOfficeStaff,
     TypeOfficeStaffNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "Command5"); },
     "工程维护人员已修改，是否保存？",
     kOfficeStaff,
     {"01|1004|陈志强|<null>", "02|1006|赵德胜|夜班"},
     {},
     {},
     {},
     {}},
    {"ManagerNoteThenAnotherLine",
     OpenAreaManagers,
     TypeManagerNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "MSFlexGrid1", 2, app::kColStaffNo); },
     "区域管理人员已修改，是否保存？",
     kEastManagers,
     kEastManagersNoted,
     [](QWidget* w) { return StaffLineShown(w, app::kColNote); },
     "2/-",
     "1/兼管西区",
     {}},
    {"ManagerNoteThenNew",
     OpenAreaManagers,
     TypeManagerNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "Command1"); },
     "区域管理人员已修改，是否保存？",
     kEastManagers,
     kEastManagersNoted,
     [](QWidget* w) { return StaffMode(w, app::kColNote); },
     "取消新增|6",
     "新增|兼管西区",
     {}},
    {"ManagerNoteThenExit",
     OpenAreaManagers,
     TypeManagerNote,
     [](QWidget* w) { click(w, "Command2"); },
     [](QWidget* w) { click(w, "Command5"); },
     "区域管理人员已修改，是否保存？",
     kEastManagers,
     kEastManagersNoted,
     {},
     {},
     {},
     {}},
    {"HandlerEndThenAnotherDepartment",
     OpenHandlers,
     PickHandlerEnd,
     SaveHandler,
     [](QWidget* w) { clickNode(w, "TreeView1", QStringLiteral("$0201")); },
     "联系单处理人员已修改，是否保存？",
     kHandlerEnd,
     {"1002|2026-06-30 00:00:00"},
     HandlerShown,
     "0201 翠湖花园管理处",
     "0102 工程管理部/2026-06-30",
     {}},
    {"HandlerEndThenAnotherLine",
     OpenHandlers,
     PickHandlerEnd,
     SaveHandler,
     [](QWidget* w) { click(w, "MSFlexGrid1", 2, app::kColName); },
     "联系单处理人员已修改，是否保存？",
     kHandlerEnd,
     {"1002|2026-06-30 00:00:00"},
     [](QWidget* w) { return StaffLineShown(w, app::kColDatedEnded); },
     "2/-",
     "1/2026-06-30",
     {}},
    {"HandlerEndThenNew",
     OpenHandlers,
     PickHandlerEnd,
     SaveHandler,
     [](QWidget* w) { click(w, "Command1"); },
     "联系单处理人员已修改，是否保存？",
     kHandlerEnd,
     {"1002|2026-06-30 00:00:00"},
     [](QWidget* w) { return StaffMode(w, app::kColDatedEnded); },
     "取消新增|5",
     "新增|2026-06-30",
     {}},
    {"HandlerEndThenExit",
     OpenHandlers,
     PickHandlerEnd,
     SaveHandler,
     [](QWidget* w) { click(w, "Command5"); },
     "联系单处理人员已修改，是否保存？",
     kHandlerEnd,
     {"1002|2026-06-30 00:00:00"},
     {},
     {},
     {},
     {}},
};

TEST_P(SettingsGate, YesStoresWhatTheWindowShowedAndGoesOn) {
    const QPointer<QWidget> w = answered(MsgAnswer::Yes);
    // Checked before the window, because the rows must hold even in the cases where the window has
    // closed.
    EXPECT_EQ(stored(), GetParam().yes);
    expectShown(w, GetParam().goneOn);
}

// Compares with the rows read before the typing rather than with fixed ones, and expects the same
// `goneOn` as after 是: the answer decides what is stored, not where the window goes.
TEST_P(SettingsGate, NoWritesNothingAndGoesOn) {
    const QPointer<QWidget> w = answered(MsgAnswer::No);
    EXPECT_EQ(stored(), before_);
    expectShown(w, GetParam().goneOn);
}

TEST_P(SettingsGate, CancelStaysWithTheTyping) {
    const GateCase& c = GetParam();
    const QPointer<QWidget> w = answered(MsgAnswer::Cancel);
    EXPECT_EQ(stored(), before_);
    settle();
    // Applies to the exit cases too. They have no `shown` to compare, so for them staying open and
    // asking again are the whole proof that the typing was kept.
    ASSERT_FALSE(w.isNull()) << "the window closed";
    if (c.shown) {
        EXPECT_EQ(c.shown(w), c.typed);
    }
    // The typing is still the window's work: a second try asks again.
    messages.expect(QString::fromUtf8(c.question), MsgAnswer::Cancel);
    // If the first 取消 had dropped the typing or marked it as stored, no box would come up and
    // done() would fail.
    c.action(w);
    EXPECT_TRUE(messages.done());
}

TEST_P(SettingsGate, NothingTypedAsksNothing) {
    const GateCase& c = GetParam();
    const QPointer<QWidget> w = c.open(*this);
    const QStringList before = stored();
    c.action(w);
    // Looks at all boxes since the test began, so opening the window has to be silent as well. The
    // texts are printed to tell which box came up.
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(stored(), before);
}

TEST_P(SettingsGate, RightAfterASaveAsksNothing) {
    const GateCase& c = GetParam();
    const QPointer<QWidget> w = c.open(*this);
    c.type(w);
    // The window's own save may ask for confirmation, so those answers are queued before it is
    // pressed.
    expectSaveBoxes();
    c.save(w);
    // Stops here if the save failed, since a question after that would be justified and say
    // nothing about the rule under test.
    ASSERT_EQ(stored(), c.yes) << "not saved by the window's own save";
    // The save may have shown boxes of its own, so the count is taken after it and only boxes
    // added by the action count against the window. A test for no boxes at all would fail for the
    // fee item and price cases.
    const qsizetype shown = messages.shown().size();
    c.action(w);
    EXPECT_EQ(messages.shown().size(), shown) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(stored(), c.yes);
}

// Becomes the suffix of the test name. GoogleTest requires these to be unique within the suite and
// free of spaces and punctuation, which limits what `name` may hold.
std::string CaseName(const ::testing::TestParamInfo<GateCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Settings, SettingsGate, ::testing::ValuesIn(kCases), CaseName);

// ---- 保存 in a code table right after a save: the boxes show the entry
// saved, the list has none selected, so 保存 has no entry to change.

class ResaveWithNoEntry;

struct ResaveCase {
    const char* name;
    // A plain function pointer is enough here, since the lambdas in kResaves capture nothing.
    QWidget* (*open)(ResaveWithNoEntry&);
    const char* box;  // where the work is typed
    QString first;    // typed and saved
    // Must differ from `first`, so that rows still reading `first` prove the refused save wrote
    // nothing.
    QString second;   // typed again after the save
    // Selects one column of one entry, so the result can be compared directly with a list holding
    // just the typed text.
    const char* stored;
    // Goes into both messages: the refusal, "请先在列表中选择要修改的…!", and the question, "…已修改，是否保存？".
    QString work;  // the window's name of its work
};

void PrintTo(const ResaveCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing to the base but a suite name and parameter type of its own, which TEST_P and
// INSTANTIATE_TEST_SUITE_P need.
class ResaveWithNoEntry : public ManagerTable<ResaveCase> {};

void RetypeBox(QWidget* w, const char* box, const QString& text) {
    // The work is in a one-line box in some windows (Text2 of the areas) and in a box of several
    // lines in others (Text3 of the locations). findChild returns null for the wrong type, so the
    // kind is found from the window and need not be given in the table.
    if (w->findChild<QPlainTextEdit*>(QString::fromUtf8(box)))
        RetypeNote(w, box, text);
    else
        retype(w, box, text);
}
QString BoxText(QWidget* w, const char* box) {
    if (const auto* note = w->findChild<QPlainTextEdit*>(QString::fromUtf8(box)))
        return note->toPlainText();
    return LineText(w, box);
}

// Each query names the entry the window opens with, 001 or ID 1, which is also the first in the
// list. The test relies on this when it picks item 0 at the end.
const ResaveCase kResaves[] = {
    {"Areas", [](ResaveWithNoEntry& t) { return t.openWindow<settings::frm区域设置>(); }, "Text2",
     QStringLiteral("东区一期"), QStringLiteral("东区二期"), "SELECT 区域名称 FROM 区域设置 WHERE 区域编号 = '001'",
     QStringLiteral("区域")},
    {"RepairCategories", [](ResaveWithNoEntry& t) { return t.openWindow<settings::frm报修类别设置>(); }, "Text2",
     QStringLiteral("水电维修（户内）"), QStringLiteral("水电维修（户内外）"),
     "SELECT 类别名称 FROM PG报修类别设置 WHERE 类别编号 = '001'", QStringLiteral("报修类别")},
    {"RepairLocations", [](ResaveWithNoEntry& t) { return t.openWindow<settings::frm报修部位设置>(); }, "Text3",
     QStringLiteral("含橱柜"), QStringLiteral("含橱柜及吊柜"),
     "SELECT 部位说明 FROM PG报修部位设置 WHERE 部位编号 = '001'", QStringLiteral("报修部位")},
    {"RepairTexts", [](ResaveWithNoEntry& t) { return t.openWindow<settings::frm常用报修内容设置>(); }, "Text1",
     QStringLiteral("水龙头漏水、关不严"), QStringLiteral("水龙头漏水、滴水不止"),
     "SELECT 常用报修内容 FROM PG常用报修内容 WHERE ID = 1", QStringLiteral("常用报修内容")},
};

// The typing is not stored, and 保存 says so rather than taking it for
// saved: leaving the window still asks, and the entry picked again takes
// the typing after 是.
TEST_P(ResaveWithNoEntry, TypingIsRefusedWithAWordAndStaysTheWindowsWork) {
    const ResaveCase& c = GetParam();
    const QPointer<QWidget> w = c.open(*this);
    const QString stored = QString::fromUtf8(c.stored);
    RetypeBox(w, c.box, c.first);
    click(w, "Command2");
    ASSERT_EQ(rowsOf(stored), QStringList{c.first});
    auto* list = child<QListWidget>(w, "List1");
    // The precondition of the whole test: the save leaves no entry selected. With a selection, the
    // next 保存 would have an entry to change and no refusal would be due.
    ASSERT_EQ(list->currentRow(), -1);

    RetypeBox(w, c.box, c.second);
    messages.expect(QStringLiteral("请先在列表中选择要修改的%1!").arg(c.work));
    click(w, "Command2");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(stored), QStringList{c.first});
    // The refusal must not clear or reload the box, or the user would lose the second text.
    EXPECT_EQ(BoxText(w, c.box), c.second);

    const QString question = c.work + QStringLiteral("已修改，是否保存？");
    messages.expect(question, MsgAnswer::Cancel);
    // Leaving is tried first with 取消: being asked at all proves that the refused save did not mark
    // the typing as stored.
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    settle();
    // Stops before `w` and `list` are used again, as both would be gone with a closed window.
    ASSERT_FALSE(w.isNull()) << "the window closed over the typing";
    EXPECT_EQ(BoxText(w, c.box), c.second);

    messages.expect(question, MsgAnswer::Yes);
    // The item's text is read from the list at this point, because the first save may have changed
    // the caption along with the name. With 是 the second text goes to this entry, so the query
    // returns `second` and the box shows it.
    clickItem(w, "List1", list->item(0)->text());
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(stored), QStringList{c.second});
    EXPECT_EQ(BoxText(w, c.box), c.second);
}

std::string ResaveName(const ::testing::TestParamInfo<ResaveCase>& param) { return param.param.name; }

// The prefix Settings is used for both suites; the full names stay distinct through the fixture's
// name.
INSTANTIATE_TEST_SUITE_P(Settings, ResaveWithNoEntry, ::testing::ValuesIn(kResaves), ResaveName);

}  // namespace
}  // namespace testsupport
