// A click into another cell, or a key out of the cell (Tab, the down key),
// in a grid whose editor puts what is typed into its cell on Enter, in every
// window that floats one, on the demo database: the typing goes into its
// cell as Enter would put it there, then the click or the key moves on; a
// value Enter refuses is refused with Enter's message, and the editor stays
// with the typing, the move not taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "app/label_array.h"
#include "client/manager_windows.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "projects/transactions/transactions_labels.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_list.h"
#include "repair/closing/closing_material.h"

namespace {

using platform::FlexGrid;
using testsupport::child;

using GridCellClick = testsupport::ManagerWindows;

// 00000016 opened in the closing window and the lines shown by `button`.
QWidget* ClosingLines(GridCellClick& t, const char* button) {
    QWidget* w = t.openMenu(QStringLiteral("维修任务单销单"));
    auto* list = child<FlexGrid>(w, "MSFlexGrid1");
    const int row = repair::FindClosingRow(*list, QStringLiteral("00000016"));
    EXPECT_GT(row, 0) << testsupport::gridRows(list).join(u'\n').toStdString();
    testsupport::doubleClickCell(list, row, 1);
    testsupport::click(w, button);
    QApplication::processEvents();
    return w;
}

// TJ-03(2026)-00000203's contract payments: row 1 with 20000.00 left to pay,
// row 2 with 90000.00.
QWidget* Payments(GridCellClick& t) {
    QWidget* w = t.openMenu(QStringLiteral("事务处理"));
    testsupport::click(w, "Check1");  // every office's projects
    QApplication::processEvents();
    auto* list = child<FlexGrid>(w, "MSFlexGrid1");
    for (int r = 1; r < list->rows(); ++r)
        if (list->textMatrix(r, 2) == QStringLiteral("TJ-03(2026)-00000203"))
            testsupport::click(w, "MSFlexGrid1", r, 10);
    QApplication::processEvents();
    testsupport::click(w, app::LabelName(int(projects::transactions_labels::kPaymentTab)).toUtf8().constData());
    QApplication::processEvents();
    return w;
}

// The options of 对本次维修质量是否满意 (很满意, 满意, 不满意, 很不满意).
QWidget* VisitOptions(GridCellClick& t) {
    QWidget* w = t.openMenu(QStringLiteral("维修服务回访内容设置"));
    testsupport::click(w, "MSFlexGrid1", 2, 1);
    testsupport::click(w, "Command3");
    return w;
}

struct CellClick {
    const char* name;
    std::function<QWidget*(GridCellClick&)> open;
    const char* grid;
    const char* editor;
    int row;  // the cell the editor is opened on and typed into
    int col;
    std::optional<QString> typed;  // none: nothing typed
    int clickRow;                  // the cell clicked next
    int clickCol;
    QString shown;    // what the typed cell shows then
    QString refusal;  // Enter's message for the value; empty where it takes it
};

void PrintTo(const CellClick& c, std::ostream* os) { *os << c.name; }

// The case's window, grid and editor, the editor opened on the case's cell
// and typed into, with Enter's refusal of the value expected.
struct Typing {
    QWidget* window = nullptr;
    FlexGrid* grid = nullptr;
    QWidget* editor = nullptr;
};

void OpenAndType(GridCellClick& t, const CellClick& c, Typing& typing) {
    QWidget* w = c.open(t);
    ASSERT_NE(w, nullptr);
    typing = {w, child<FlexGrid>(w, c.grid), child<QWidget>(w, c.editor)};
    ASSERT_TRUE(typing.grid && typing.editor);
    testsupport::click(w, c.grid, c.row, c.col);
    ASSERT_TRUE(typing.editor->isVisible());
    ASSERT_TRUE(platform::LaidCells(typing.editor, *typing.grid).has_value());
    if (c.typed)
        testsupport::retypeText(typing.editor, *c.typed);
    if (!c.refusal.isEmpty())
        t.messages.expect(c.refusal);
}

// After a refusal: the typed cell current, the editor open on it with the
// typing and the keys.
void ExpectTypingKept(const CellClick& c, const Typing& typing) {
    FlexGrid* grid = typing.grid;
    EXPECT_EQ(std::pair(grid->row(), grid->col()), std::pair(c.row, c.col));
    ASSERT_TRUE(typing.editor->isVisible());
    const std::optional<platform::CellSpan> laid = platform::LaidCells(typing.editor, *grid);
    ASSERT_TRUE(laid.has_value());
    EXPECT_EQ(std::pair(laid->row, laid->col), std::pair(c.row, c.col));
    if (auto* line = qobject_cast<QLineEdit*>(typing.editor)) {
        EXPECT_EQ(line->text(), *c.typed);
    }
    EXPECT_TRUE(typing.editor->hasFocus());
}

class EveryGridCellClick : public GridCellClick, public ::testing::WithParamInterface<CellClick> {};

TEST_P(EveryGridCellClick, TakesWhatIsTypedIntoItsCellOrRefusesItAsEnterDoes) {
    const CellClick& c = GetParam();
    Typing typing;
    ASSERT_NO_FATAL_FAILURE(OpenAndType(*this, c, typing));
    FlexGrid* grid = typing.grid;

    testsupport::click(typing.window, c.grid, c.clickRow, c.clickCol);
    QApplication::processEvents();
    EXPECT_TRUE(messages.done());
    if (c.typed) {
        EXPECT_EQ(grid->textMatrix(c.row, c.col), c.shown);
    }
    if (c.refusal.isEmpty()) {
        EXPECT_EQ(std::pair(grid->row(), grid->col()), std::pair(c.clickRow, c.clickCol));
        return;
    }
    ExpectTypingKept(c, typing);
}

const auto kLabour = [](GridCellClick& t) { return ClosingLines(t, "Command14"); };
// The first labour line's hours emptied by Enter: its quantity takes none.
const auto kLabourWithoutHours = [](GridCellClick& t) {
    QWidget* w = ClosingLines(t, "Command14");
    testsupport::click(w, "MSFlexGrid2", 1, repair::kLabourHours);
    auto* editor = child<QLineEdit>(w, "Text5");
    testsupport::retypeText(editor, QString());
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return w;
};
const auto kMaterials = [](GridCellClick& t) { return ClosingLines(t, "Command13"); };
const auto kLabourRates = [](GridCellClick& t) {
    QWidget* w = t.openMenu(QStringLiteral("工时收费标准设置"));
    testsupport::click(w, "Check1");  // ended rates too
    testsupport::clickNode(w, "TreeView1", QStringLiteral("01G"));
    return w;
};
const auto kMaterialPrices = [](GridCellClick& t) {
    QWidget* w = t.openMenu(QStringLiteral("维修材料单价设置"));
    testsupport::choose(w, "Combo1", QStringLiteral("01 翠湖花园"));
    return w;
};
const auto kNewVisitOption = [](GridCellClick& t) {
    QWidget* w = VisitOptions(t);
    testsupport::click(w, "Command5");  // a new option, its editor open and empty
    return w;
};
const auto kContractors = [](GridCellClick& t) {
    QWidget* w = t.openMenu(QStringLiteral("报修类别对应外委单位设置"));
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    QApplication::processEvents();
    return w;
};

using repair::kLabourName;
using repair::kLabourQuantity;
using repair::kLabourRemark;
using repair::kMatName;
using repair::kMatQuantity;

// clang-format off
const CellClick kCases[] = {
    {"销单人工费维修项目", kLabour, "MSFlexGrid2", "Text5", 1, kLabourName, "更换水龙头及软管", 1, kLabourRemark,
     "更换水龙头及软管", {}},
    {"销单人工费数量", kLabour, "MSFlexGrid2", "Text5", 2, kLabourQuantity, "3", 1, kLabourName, "3", {}},
    {"销单材料数量", kMaterials, "MSFlexGrid3", "Text6", 1, kMatQuantity, "2", 1, kMatName, "2", {}},
    {"工时单价", kLabourRates, "MSFlexGrid1", "Text1", 1, 1, "50", 1, 4, "50", {}},
    {"工时备注", kLabourRates, "MSFlexGrid1", "Text1", 1, 4, "节假日另计", 1, 1, "节假日另计", {}},
    {"材料单价", kMaterialPrices, "MSFlexGrid1", "Text1", 1, 7, "88.5", 1, 2, "88.5", {}},
    {"回访选项", VisitOptions, "MSFlexGrid2", "Text2", 2, 1, "基本满意", 3, 1, "基本满意", {}},
    {"回访选项清空", VisitOptions, "MSFlexGrid2", "Text2", 2, 1, "", 3, 1, "满意", "请输入选项"},
    {"回访新选项未输入", kNewVisitOption, "MSFlexGrid2", "Text2", 5, 1, std::nullopt, 1, 1, {}, {}},
    {"本次付款", Payments, "MSFlexGrid4", "Text4(10)", 1, 6, "15000", 2, 2, "15000.00", {}},
    {"本次付款超出余额", Payments, "MSFlexGrid4", "Text4(10)", 1, 6, "20001", 2, 2, "20000.00",
     "输入金额不能大于20000.00"},
    {"本次付款为零", Payments, "MSFlexGrid4", "Text4(10)", 1, 6, "0", 2, 2, "20000.00", "请输入金额（必须大于0）"},
    {"外委单位", kContractors, "MSFlexGrid1", "Combo2", 1, 2, "鑫达机电", 2, 1, "鑫达机电", {}},
    {"销单人工费数量缺工时", kLabourWithoutHours, "MSFlexGrid2", "Text5", 1, kLabourQuantity, "3", 1, kLabourName, "2.00",
     "维修工时不能为空，请填写维修工时！"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Grids, EveryGridCellClick, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CellClick>& param) {
                             return "case" + std::to_string(param.index);
                         });

// The same cells left by a key: Tab to the next control, or the down key
// (up from the last row) to the next row, the grid taking the keys. A combo
// steps its items with the arrows: Tab only.
struct KeyMove {
    CellClick cell;
    Qt::Key key;
};

void PrintTo(const KeyMove& m, std::ostream* os) { *os << m.cell.name << (m.key == Qt::Key_Tab ? " Tab" : " down"); }

std::vector<KeyMove> KeyMoves() {
    std::vector<KeyMove> moves;
    for (const CellClick& c : kCases) {
        moves.push_back({c, Qt::Key_Tab});
        if (!QByteArray(c.editor).startsWith("Combo"))
            moves.push_back({c, Qt::Key_Down});
    }
    return moves;
}

class EveryGridKeyMove : public GridCellClick, public ::testing::WithParamInterface<KeyMove> {};

TEST_P(EveryGridKeyMove, TakesWhatIsTypedIntoItsCellOrRefusesItAsEnterDoes) {
    const CellClick& c = GetParam().cell;
    Typing typing;
    ASSERT_NO_FATAL_FAILURE(OpenAndType(*this, c, typing));
    FlexGrid* grid = typing.grid;
    QWidget* editor = typing.editor;
    QWidget* keys = QApplication::focusWidget();
    ASSERT_TRUE(keys == editor || editor->isAncestorOf(keys));
    const bool down = GetParam().key == Qt::Key_Down;
    const bool last = c.row + 1 >= grid->rows();
    const int nextRow = !down ? c.row : last ? c.row - 1 : c.row + 1;

    QTest::keyClick(keys, down && last ? Qt::Key_Up : GetParam().key);
    QApplication::processEvents();
    EXPECT_TRUE(messages.done());
    if (c.typed) {
        EXPECT_EQ(grid->textMatrix(c.row, c.col), c.shown);
    }
    if (c.refusal.isEmpty()) {
        QWidget* focused = QApplication::focusWidget();
        EXPECT_FALSE(focused == editor || editor->isAncestorOf(focused));
        // An editor the move leaves open on its cell shows what the cell now
        // holds, not the typing in another form ("15000" put in as "15000.00").
        if (auto* line = qobject_cast<QLineEdit*>(editor);
            line && line->isVisible() && c.typed && *c.typed != c.shown) {
            EXPECT_NE(line->text(), *c.typed);
        }
        if (down) {
            EXPECT_EQ(std::pair(grid->row(), grid->col()), std::pair(nextRow, c.col));
            EXPECT_EQ(focused, grid);
        }
        return;
    }
    ExpectTypingKept(c, typing);
}

INSTANTIATE_TEST_SUITE_P(Grids, EveryGridKeyMove, ::testing::ValuesIn(KeyMoves()),
                         [](const ::testing::TestParamInfo<KeyMove>& param) {
                             return "case" + std::to_string(param.index);
                         });

}  // namespace
