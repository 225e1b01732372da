// 维修任务单销单's charge lists, written after another desk closed the order
// this window has open: each line saved, changed or deleted, labour or
// material, stock included, is refused with nothing written. And a closing
// after a labour line was edited and not saved, its fee boxes showing the
// stored lines.
#include "unsaved_work.h"

namespace unsavedwork {
namespace {

// Another desk's closing of `order`, on a connection of its own: it books
// the order's lines as they are stored then, its fees and its material summary.
void ClosedElsewhere(UnsavedWork& t, const QString& order) {
    t.database.run(
        QStringLiteral(
            "UPDATE PG派工单 SET 是否销单 = 1, 消单人 = '孙丽', 销单日期 = '%1',"
            " 人工费 = (SELECT coalesce(sum(人工费), 0) FROM PG维修人工费清单 WHERE 任务单编号 = '%2'),"
            " 材料费 = (SELECT coalesce(sum(金额), 0) FROM PG维修材料清单"
            " WHERE 派工单编号 = '%2' AND 材料来源 IN ('仓库领用', '代购')),"
            " 材料消耗 = (SELECT group_concat(line, ',') FROM (SELECT 材料名称 || '[' || printf('%.2f', 数量) || ']'"
            " AS line FROM PG维修材料清单 WHERE 派工单编号 = '%2' ORDER BY ID)) WHERE 编号 = '%2'")
            .arg(platform::Clock::now().toString("yyyy-MM-dd HH:mm:ss"), order));
}

// Booked, its material summary compared with the lines too: "closed|labour
// booked as stored|material|summary|`more`".
Reading BooksItsLines(const char* number, std::function<QString(const QString&)> more) {
    return Booked(number, [more](const QString& order) {
        QStringList lines;
        for (const QString& row :
             Texts({"SELECT 材料名称, 数量 FROM PG维修材料清单 WHERE 派工单编号 = ? ORDER BY ID", {order}}))
            lines << row.section('|', 0, 0) + "[" + Fixed2(row.section('|', 1, 1)) + "]";
        const QString booked = Text({"SELECT 材料消耗 FROM PG派工单 WHERE 编号 = ?", {order}});
        return Flag(booked == lines.join(',')) + "|" + more(order);
    });
}

// A new labour line typed in full, each cell confirmed with Enter.
void NewLabourLine(UnsavedWork& t, const QString& item) {
    repair::ClosingLabourPanel* p = t.labour();
    QTest::mouseClick(p->Command1, Qt::LeftButton);
    const int last = p->MSFlexGrid2->rows() - 1;
    for (const auto& [col, text] : {std::pair{repair::kLabourName, item},
                                    {repair::kLabourHours, QStringLiteral("1")},
                                    {repair::kLabourRate, QStringLiteral("45")},
                                    {repair::kLabourQuantity, QStringLiteral("1")}})
        UnsavedWork::typeInCell(p->MSFlexGrid2, p->Text5, last, col, text, true);
}

// The line of the list made current by a click on it.
void ChooseLabourLine(UnsavedWork& t, const QString& item) {
    platform::FlexGrid* g = t.labour()->MSFlexGrid2;
    testsupport::clickCell(g, UnsavedWork::rowOf(g, repair::kLabourName, item), repair::kLabourName);
}
void ChooseMaterialLine(UnsavedWork& t, const QString& name) {
    platform::FlexGrid* g = t.material()->MSFlexGrid3;
    testsupport::clickCell(g, UnsavedWork::rowOf(g, repair::kMatName, name), repair::kMatQuantity);
}

void DeleteLabour(UnsavedWork& t) { QTest::mouseClick(t.labour()->Command2, Qt::LeftButton); }
void DeleteMaterial(UnsavedWork& t) { QTest::mouseClick(t.material()->Command11, Qt::LeftButton); }

// The hours of the order's labour line `item`, "0.00".
std::function<QString(const QString&)> HoursOf(const char* item) {
    return [item](const QString& order) {
        return Fixed2(
            Text({"SELECT 维修工时 FROM PG维修人工费清单 WHERE 任务单编号 = ? AND 维修项目 = ?", {order, item}}));
    };
}

// How many of the order's labour lines name `item`, its material lines `name`.
Reading LabourLines(const char* order, const char* item) {
    return BooksItsLines(order, [item](const QString& o) {
        return Text({"SELECT count(*) FROM PG维修人工费清单 WHERE 任务单编号 = ? AND 维修项目 = ?", {o, item}});
    });
}
Reading MaterialLines(const char* order, const char* name) {
    return BooksItsLines(order, [name](const QString& o) {
        return Text({"SELECT count(*) FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料名称 = ?", {o, name}});
    });
}

// The closing's own notice of an order taken at another desk names it.
const QStringList kTaken = {"任务单【00000016】已被他人处理", "任务单【00000019】已被他人处理"};

const UnsavedCase kClosedElsewhereCases[] = {
    {"LabourLineSavedAfterAnotherDeskClosed",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showLabour();
         t.labourCell("更换水龙头", repair::kLabourHours, "2", true);
         ClosedElsewhere(t, "00000016");
     },
     SaveLabour,
     BooksItsLines("00000016", HoursOf("更换水龙头")),
     {"1|1|1|1|2.00"},
     ClosingWrites("00000016"),
     kTaken},
    {"NewLabourLineAfterAnotherDeskClosed",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showLabour();
         NewLabourLine(t, "疏通下水");
         ClosedElsewhere(t, "00000016");
     },
     SaveLabour,
     LabourLines("00000016", "疏通下水"),
     {"1|1|1|1|1"},
     ClosingWrites("00000016"),
     kTaken},
    {"LabourLineDeletedAfterAnotherDeskClosed",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showLabour();
         ChooseLabourLine(t, "清理台面 下水口");
         ClosedElsewhere(t, "00000016");
     },
     DeleteLabour,
     LabourLines("00000016", "清理台面 下水口"),
     {"1|1|1|1|0"},
     ClosingWrites("00000016"),
     kTaken},
    {"StockLineSavedAfterAnotherDeskClosed",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         t.materialCell("电线", repair::kMatQuantity, "6", true);
         ClosedElsewhere(t, "00000016");
     },
     SaveMaterial,
     BooksItsLines("00000016",
                   [](const QString& o) {
                       return Plain(
                           Text({"SELECT 数量 FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料名称 = ?", {o, "电线"}}));
                   }),
     {"1|1|1|1|6"},
     ClosingWrites("00000016"),
     kTaken},
    {"NewMaterialLineAfterAnotherDeskClosed",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         t.pendingOwnMaterial("胶带", "2");
         ClosedElsewhere(t, "00000016");
     },
     SaveMaterial,
     MaterialLines("00000016", "胶带"),
     {"1|1|1|1|1"},
     ClosingWrites("00000016"),
     kTaken},
    {"NewStockLineAfterAnotherDeskClosed",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000019");
         t.showMaterial();
         t.pendingStockMaterial("SN-001", "01 翠湖花园维修仓", "1");
         ClosedElsewhere(t, "00000019");
     },
     SaveMaterial,
     BooksItsLines("00000019",
                   [](const QString& o) {
                       return Text({"SELECT count(*) FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料编号 = ?",
                                    {o, "SN-001"}});
                   }),
     {"1|1|1|1|1"},
     ClosingWrites("00000019"),
     kTaken},
    {"MaterialLineDeletedAfterAnotherDeskClosed",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         ChooseMaterialLine(t, "不锈钢软管");
         ClosedElsewhere(t, "00000016");
     },
     DeleteMaterial,
     MaterialLines("00000016", "不锈钢软管"),
     {"1|1|1|1|0"},
     ClosingWrites("00000016"),
     kTaken},
    {"StockLineDeletedAfterAnotherDeskClosed",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         ChooseMaterialLine(t, "水龙头");
         ClosedElsewhere(t, "00000016");
     },
     DeleteMaterial,
     MaterialLines("00000016", "水龙头"),
     {"1|1|1|1|0"},
     ClosingWrites("00000016"),
     kTaken},
};
INSTANTIATE_TEST_SUITE_P(ClosedElsewhere, UnsavedWork, ::testing::ValuesIn(kClosedElsewhereCases), CaseName);

// The fee boxes of the order frame and of the closing panel, "人工费|材料费|合计" each.
QStringList FeeBoxes(UnsavedWork& t) {
    QStringList boxes;
    for (const char* box : {"Text4", "Text9"}) {
        QStringList fees;
        for (int i = 0; i < 3; ++i)
            fees << UnsavedWork::child<QLineEdit>(t.closing, QStringLiteral("%1(%2)").arg(box).arg(i).toUtf8())->text();
        boxes << fees.join(QLatin1Char('|'));
    }
    return boxes;
}

// The same, as the order's stored lines give them.
QStringList StoredFees(const QString& order) {
    const QString labour = Sum2(Texts({"SELECT 人工费 FROM PG维修人工费清单 WHERE 任务单编号 = ?", {order}}));
    const QString material = Sum2(Texts(
        {"SELECT 金额 FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料来源 IN (?, ?)", {order, "仓库领用", "代购"}}));
    const QString fees = labour + "|" + material + "|" + Sum2({labour, material});
    return {fees, fees};
}

const UnsavedCase kFeeBoxCases[] = {
    {"ClosingWithTheFeeBoxesAfterAnEditedLabourLine",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showLabour();
         t.labourCell("更换水龙头", repair::kLabourHours, "1.5", true);
         CloseLabour(t);
         EXPECT_EQ(FeeBoxes(t), StoredFees("00000016")) << "the fee boxes show the stored lines";
     },
     CloseOrder,
     Booked("00000016", HoursOf("更换水龙头")),
     {"1|1|1|1.50"},
     ClosingWrites("00000016"),
     {"人工费"}},
};
INSTANTIATE_TEST_SUITE_P(FeeBoxes, UnsavedWork, ::testing::ValuesIn(kFeeBoxCases), CaseName);

}  // namespace
}  // namespace unsavedwork
