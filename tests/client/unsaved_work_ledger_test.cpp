// The equipment record's 保存 over an entry left in a panel that was closed
// or hidden, and the spare-part and document registers' saves over a
// correction typed right after a save or over a pick in their trees.
#include "equipment/registers/documents_window.h"
#include "equipment/registers/spare_parts_window.h"
#include "unsaved_work.h"

namespace unsavedwork {
namespace {

const QList<Query> kPumpWrites = {"SELECT * FROM 设备 WHERE 编号 = 'SB-01'",
                                  "SELECT * FROM 设备保养单位 WHERE 设备编号 = 'SB-01'",
                                  "SELECT * FROM 设备监控项目 WHERE 设备编号 = 'SB-01'"};

// From here on questions are answered No (notices OK), each box kept.
void AnswerNo(UnsavedWork& t) {
    platform::MsgBox::setResponder([&t](const platform::MsgRecord& box) {
        t.boxes << box;
        return box.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::No : platform::MsgAnswer::Ok;
    });
}

// The pump's name typed and, in the panel `opener` shows, `typed` typed over
// `box` of its first entry; then `leave` pressed, which asks about the entry
// (answered No when `keep`). `column` of `table` holding `typed` counts.
UnsavedCase ClosedPanelCase(const char* name, const char* opener, const char* box, const char* typed, const char* leave,
                            bool keep, const char* table, const char* column, const char* panelTitle,
                            QStringList shown) {
    return {name,
            kOfficeHead,
            [=](UnsavedWork& t) {
                t.viewPumpRecord(QStringLiteral("主泵"));
                testsupport::click(t.record, opener);
                testsupport::retype(t.record, box, QString::fromUtf8(typed));
                if (keep)
                    AnswerNo(t);
                const qsizetype before = t.boxes.size();
                testsupport::click(t.record, leave);
                ASSERT_EQ(t.boxes.size(), before + 1) << "leaving the entry asked nothing";
                EXPECT_TRUE(t.boxes.last().text.startsWith(QString::fromUtf8(panelTitle)))
                    << t.boxes.last().text.toStdString();
            },
            [](UnsavedWork& t) { testsupport::click(t.record, "Command1"); },
            [table, column, typed] {
                const QString holding = QStringLiteral("SELECT count(*) FROM %1 WHERE 设备编号 = ? AND %2 = ?")
                                            .arg(QString::fromUtf8(table), QString::fromUtf8(column));
                return QStringList{Text({"SELECT 名称 FROM 设备 WHERE 编号 = ?", {"SB-01"}}) + "|" +
                                   Text({holding, {"SB-01", QString::fromUtf8(typed)}})};
            },
            std::move(shown),
            kPumpWrites,
            {QString::fromUtf8(panelTitle)}};
}

const UnsavedCase kLedgerRecordCases[] = {
    // Kept when 退出 asked: the entry is still on screen, so 保存 refuses.
    ClosedPanelCase("SaveRecordAfterItsMonitoringPanelWasClosedOverAnEntryKept", "Command6", "Text5(1)", "0.2-0.7",
                    "Command12", true, "设备监控项目", "标准值", "设备、设施监控项目信息已修改", {"主泵|1"}),
    ClosedPanelCase("SaveRecordAfterItsContractorPanelWasClosedOverAnEntryKept", "Command5", "Text4(3)", "0755-1234",
                    "Image1", true, "设备保养单位", "联系方法", "保养单位信息已修改", {"主泵|1"}),
    // Dropped when the other panel's button asked: the record alone is stored.
    ClosedPanelCase("SaveRecordAfterTheOtherPanelHidAnEntryDropped", "Command6", "Text5(1)", "0.2-0.7", "Command5",
                    false, "设备监控项目", "标准值", "设备、设施监控项目信息已修改", {"主泵|0"}),
};
INSTANTIATE_TEST_SUITE_P(LedgerRecord, UnsavedWork, ::testing::ValuesIn(kLedgerRecordCases), CaseName);

// ---- 备品备件 and 资料档案 of 翠湖花园's pump SB-01

equipment::frm设备备品备件管理* SpareParts(UnsavedWork& t) {
    auto* w = t.open<equipment::frm设备备品备件管理>();
    testsupport::clickNode(w, "TreeView1", QStringLiteral("ESB-01"));
    return w;
}
equipment::frm设备资料档案* Documents(UnsavedWork& t) {
    auto* w = t.open<equipment::frm设备资料档案>();
    testsupport::clickNode(w, "TreeView1", QStringLiteral("ESB-01"));
    return w;
}
void SaveSparePart(UnsavedWork&) {
    testsupport::click(app::defaultInstance<equipment::frm设备备品备件管理>(), "Command2");
}
void SaveDocument(UnsavedWork&) { testsupport::click(app::defaultInstance<equipment::frm设备资料档案>(), "Command2"); }

const QList<Query> kSparePartWrites = {"SELECT * FROM 设备备品备件 ORDER BY ID"};
const QList<Query> kDocumentWrites = {"SELECT * FROM 设备资料档案 ORDER BY ID"};

// The spare parts named `name`: "piece|quantity|keeper".
Reading SparePart(const char* name) {
    const QString n = QString::fromUtf8(name);
    return [n] { return Texts({"SELECT 设备编号, 数量, 保管人 FROM 设备备品备件 WHERE 名称 = ? ORDER BY ID", {n}}); };
}
// The documents named `name`: "piece|remarks".
Reading Document(const char* name) {
    const QString n = QString::fromUtf8(name);
    return [n] { return Texts({"SELECT 设备编号, 备注 FROM 设备资料档案 WHERE 名称 = ? ORDER BY ID", {n}}); };
}

const UnsavedCase kRegisterCases[] = {
    {"SparePartCorrectedRightAfterItsSave",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = SpareParts(t);
         testsupport::click(w, "Command1");
         testsupport::retype(w, "Text1(0)", QStringLiteral("压力传感器"));
         testsupport::retype(w, "Text1(2)", "1");
         testsupport::retype(w, "Text1(3)", "80");
         testsupport::click(w, "Command2");
         ASSERT_EQ(SparePart("压力传感器")(), QStringList{"SB-01|1|<null>"}) << "the first save stored nothing";
         testsupport::retype(w, "Text1(2)", "4");
     },
     SaveSparePart,
     SparePart("压力传感器"),
     {"SB-01|4|<null>"},
     kSparePartWrites,
     {"备品备件"}},
    {"SparePartChosenCorrectedAndAnotherPiecePicked",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = SpareParts(t);
         testsupport::click(w, "MSFlexGrid1", 1, 1);
         testsupport::retype(w, "Text1(7)", QStringLiteral("王五"));
         testsupport::clickNode(w, "TreeView1", QStringLiteral("EDT-01"));
     },
     SaveSparePart,
     SparePart("机械密封"),
     {"SB-01|3|王五"},
     kSparePartWrites,
     {"备品备件"}},
    {"NewSparePartAfterTheDepartmentTreeWasReadAgain",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = SpareParts(t);
         testsupport::click(w, "Command1");
         testsupport::retype(w, "Text1(0)", QStringLiteral("压力传感器"));
         testsupport::clickNode(w, "TreeView2", QStringLiteral("$0201"));
     },
     SaveSparePart,
     SparePart("压力传感器"),
     {"no piece is shown: only a refusal stores what the screen shows"},
     kSparePartWrites,
     {"请选择设备"}},
    {"DocumentCorrectedRightAfterItsSave",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = Documents(t);
         testsupport::click(w, "Command1");
         testsupport::retype(w, "Text1(0)", QStringLiteral("变频柜使用说明书"));
         testsupport::retype(w, "Combo1", QStringLiteral("说明书"));
         testsupport::click(w, "Command2");
         ASSERT_EQ(Document("变频柜使用说明书")(), QStringList{"SB-01|<null>"}) << "the first save stored nothing";
         testsupport::retype(w, "Text1(5)", QStringLiteral("缺第3页"));
     },
     SaveDocument,
     Document("变频柜使用说明书"),
     {"SB-01|缺第3页"},
     kDocumentWrites,
     {"设备资料"}},
    // A new entry goes with the piece the tree shows when it is saved.
    {"NewDocumentTypedAndAnotherPiecePicked",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = Documents(t);
         testsupport::click(w, "Command1");
         testsupport::retype(w, "Text1(0)", QStringLiteral("变频柜使用说明书"));
         testsupport::retype(w, "Combo1", QStringLiteral("说明书"));
         testsupport::clickNode(w, "TreeView1", QStringLiteral("EDT-01"));
     },
     SaveDocument,
     Document("变频柜使用说明书"),
     {"DT-01|<null>"},
     kDocumentWrites,
     {"设备资料"}},
};
INSTANTIATE_TEST_SUITE_P(Registers, UnsavedWork, ::testing::ValuesIn(kRegisterCases), CaseName);

}  // namespace
}  // namespace unsavedwork
