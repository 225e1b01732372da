// The pieces of the opened project's work in 工程项目事务处理 left typed and
// not stored: the construction unit, a new or a saved contract, a plan
// without contract, the receivable ledger, the start-work notice, its
// receipt and the start day. Another project opened, the work panel's ×,
// 新合同信息, the other of 签订/不签订施工合同, 退出 and the title bar's × ask
// first: 是 stores exactly what the screen shows and goes on (a contract or
// a plan stored decides the project, so the choice stays), 否 writes nothing
// and goes on, 取消 keeps the panel, the choice and the typing. Nothing
// typed, or right after the piece's own save, asks nothing; a project opened
// again shows what is stored.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <tuple>

#include "app/window_registry.h"
#include "db/query.h"
#include "site_records_fixture.h"

namespace {

using platform::MsgAnswer;
using testsupport::click;
using testsupport::Leave;
using testsupport::rowsOf;
using testsupport::Shown;
using testsupport::SiteRecordsWindow;
using namespace projects::transactions_labels;

enum class Piece { Unit, NewContract, SavedContract, Plan, Ledger, Notice, Receipt, Start };
// OtherChoice: 不签订施工合同 over a contract typed, 签订施工合同 over a plan.
enum class Act { AnotherProject, PanelClosed, NewContract, OtherChoice, Exit, WindowClosed };

struct PieceLeft {
    const char* name;
    Piece piece;
    Act act;
};
using PieceRow = std::tuple<PieceLeft, Leave>;
void PrintTo(const PieceRow& row, std::ostream* os) { *os << std::get<0>(row).name; }

// What each piece is, where it is typed and how its own save stores it.
struct PieceFacts {
    const char* project;  // the project it is typed on
    const char* other;    // the project opened over it
    const char* question;
    const char* box;  // the box that shows the typing; "" for a grid's cell
    const char* typed;
    const char* untyped;  // what the box shows of the piece as stored before
    QString stored;       // what the tables hold of it
    QStringList before;
    QStringList saved;
};

const QString kContracts = QStringLiteral(
    "SELECT 合同编号, 对方单位, 合同类型, 合同名称, 合同签订日期, 合同生效日期, coalesce(主要条款, '-'), 签约人,"
    " 对方签约人, 对应部门, 合同金额 FROM 合同信息 ORDER BY 合同编号");
const QString kHt41 = QStringLiteral(
    "HT-00000041|宏达建筑|T1|丙工程施工合同|2026-02-16 00:00:00|2026-02-17 00:00:00|-|张伟|李四|D1|1600");

PieceFacts FactsOf(Piece piece) {
    switch (piece) {
    case Piece::Unit:
        return {"P-1",
                "P-3",
                "施工单位已修改，是否保存？",
                "Text2(0)",
                "宏达建筑",
                "",
                QStringLiteral("SELECT 立项编号, coalesce(施工单位, '-'), coalesce(签合同, 9) FROM 零星工程立项记录"
                               " WHERE 立项编号 = 'P-1'"),
                {"P-1|-|9"},
                {"P-1|宏达建筑|9"}};
    case Piece::NewContract:
        return {
            "P-1",
            "P-3",
            "合同信息已修改，是否保存？",
            "Text2(2)",
            "外墙合同",
            "",
            kContracts + QStringLiteral(";SELECT coalesce(施工合同编号, '-'), coalesce(签合同, 9), coalesce(进度, '-')"
                                        " FROM 零星工程立项记录 WHERE 立项编号 = 'P-1'"),
            {kHt41, "-|9|出资方已确认"},
            {"00000042|宏达建筑|T1|外墙合同|2026-03-18 00:00:00|2026-03-19 00:00:00|-|张伟|李四|D1|90", kHt41,
             "00000042|1|施工队伍确定，合同签署"}};
    case Piece::SavedContract:
        return {"P-3",
                "P-1",
                "合同信息已修改，是否保存？",
                "Text2(2)",
                "丙工程施工合同（补）",
                "丙工程施工合同",
                kContracts,
                {kHt41},
                {"HT-00000041|宏达建筑|T1|丙工程施工合同（补）|2026-02-16 00:00:00|2026-02-20 00:00:00|-|张伟|李四|D1|"
                 "1500"}};
    case Piece::Plan:
        return {"P-1",
                "P-3",
                "付款计划已修改，是否保存？",
                "",
                "中期进度款",
                "",
                QStringLiteral("SELECT 工程编号, 付款日期, 付款条件, 付款金额 FROM 零星工程付款计划表;"
                               "SELECT coalesce(签合同, 9) FROM 零星工程立项记录 WHERE 立项编号 = 'P-1'"),
                {"9"},
                {"P-1|2026-03-20 00:00:00|中期进度款|40", "0"}};
    case Piece::Ledger:
        return {"P-1",
                "P-3",
                "应收及应分摊台账已修改，是否保存？",
                "",
                "物业公司",
                "",
                QStringLiteral("SELECT 工程项目编号, 管理处, 部门, 台账资金, 对方单位, 是否分摊, 金额"
                               " FROM 零星工程应收应分摊台账"),
                {},
                {"P-1|01|D1|业主自筹|物业公司|1|85"}};
    case Piece::Notice:
        return {"P-3",
                "P-1",
                "开工通知单已修改，是否保存？",
                "Text12(7)",
                "围挡先行",
                "",
                QStringLiteral("SELECT 编号, 工程编号, coalesce(开工日期, '-'), 施工期限, coalesce(签发人, '-'),"
                               " coalesce(备注, '-') FROM 零星工程开工通知"),
                {},
                {"KT-(2026)00000001|P-3|2026-03-20 00:00:00|2026-03-20|2026-04-20|-|围挡先行"}};
    case Piece::Receipt:
        return {"P-3",
                "P-1",
                "回执信息已修改，是否保存？",
                "Text12(12)",
                "周工",
                "",
                QStringLiteral(
                    "SELECT coalesce(日期, '-'), coalesce(期限, '-'), coalesce(负责人, '-'), coalesce(联系方式, '-')"
                    " FROM 零星工程开工通知"),
                {"-|-|-|-"},
                {"2026-03-21 00:00:00|2026-03-21|2026-05-01|周工|139"}};
    case Piece::Start:
        return {"P-3",
                "P-1",
                "开工确认日期已修改，是否保存？",
                "Text12(15)",
                "2026-03-22",
                "",
                QStringLiteral("SELECT coalesce(确认日期, '-') FROM 零星工程开工通知;SELECT coalesce(开工日期, '-'),"
                               " 进度 FROM 零星工程立项记录 WHERE 立项编号 = 'P-3'"),
                {"-", "-|施工队伍确定，合同签署"},
                {"2026-03-22 00:00:00", "2026-03-22 00:00:00|2026-03-22 开始施工"}};
    }
    return {};
}

class PieceGate : public SiteRecordsWindow, public ::testing::WithParamInterface<PieceRow> {
protected:
    void SetUp() override {
        SiteRecordsWindow::SetUp();
        // HT-00000041 whole, so that its own save takes it as it stands.
        ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 合同信息 SET 合同签订日期 = '2026-02-16 00:00:00',"
                                               " 合同生效日期 = '2026-02-17 00:00:00', 签约人 = ?, 对方签约人 = ?"
                                               " WHERE 合同编号 = 'HT-00000041'"),
                                {QStringLiteral("张伟"), QStringLiteral("李四")}));
        const Piece piece = std::get<0>(GetParam()).piece;
        // The unit chosen before the contract is typed.
        if (piece == Piece::NewContract) {
            ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 施工单位 = ? WHERE 立项编号 = 'P-1'"),
                                    {QStringLiteral("宏达建筑")}));
        }
        // An issued notice waiting for its receipt and its start.
        if (piece == Piece::Receipt || piece == Piece::Start) {
            ASSERT_TRUE(db::execute(
                QStringLiteral("INSERT INTO 零星工程开工通知 (编号, 工程编号, 开工日期, 施工期限, 签发部门, 签发人,"
                               " 签发日期, 名称, 内容) VALUES ('KT-(2026)00000001', 'P-3', '2026-03-20 00:00:00',"
                               " '2026-03-20|2026-04-20', 'D1', ?, '2026-03-18 00:00:00', 'a.docx', ?)"),
                {QStringLiteral("李娜"), QByteArray(1, '\x01')}));
        }
    }

    // Every statement of `sql` (separated by ";"), its rows one after another.
    static QStringList Stored(const QString& sql) {
        QStringList rows;
        for (const QString& statement : sql.split(u';'))
            rows << rowsOf(statement);
        return rows;
    }
    // The window opened, the piece's project on the piece's panel.
    void openOn(Piece piece, const PieceFacts& f) {
        openWindow();
        openProject(w, QString::fromUtf8(f.project));
        switch (piece) {
        case Piece::NewContract: click(w, "Option1(0)"); break;
        case Piece::Plan:
            click(w, "Option1(1)");
            clickLabel(w, kNewPlan);
            break;
        case Piece::Notice:
        case Piece::Receipt:
        case Piece::Start: clickLabel(w, kStartNoticeTab); break;
        default: break;
        }
    }
    void typeInto(Piece piece) {
        switch (piece) {
        case Piece::Unit: retype(w, "Text2(0)", QStringLiteral("宏达建筑")); break;
        case Piece::NewContract:
            testsupport::choose(w, "Combo2", QStringLiteral("施工合同"));
            retype(w, "Text2(2)", QStringLiteral("外墙合同"));
            retype(w, "Text2(4)", QStringLiteral("2026-03-19"));
            retype(w, "Text2(6)", QStringLiteral("张伟"));
            retype(w, "Text2(7)", QStringLiteral("李四"));
            click(w, "Command1(3)");
            testsupport::clickNode(w, "TreeView1", QStringLiteral("$D1"));
            retype(w, "Text2(9)", QStringLiteral("90"));
            break;
        case Piece::SavedContract:
            retype(w, "Text2(2)", QStringLiteral("丙工程施工合同（补）"));
            retype(w, "Text2(4)", QStringLiteral("2026-02-20"));
            retype(w, "Text2(9)", QStringLiteral("1500"));
            break;
        case Piece::Plan: typePlanRow(QStringLiteral("40")); break;
        case Piece::Ledger:
            click(w, "MSFlexGrid3", 1, 2);
            retype(w, "Text15", QStringLiteral("物业公司"));
            click(w, "MSFlexGrid3", 1, 3);
            break;
        case Piece::Notice:
            retype(w, "Text12(2)", QStringLiteral("2026-03-20"));
            retype(w, "Text12(3)", QStringLiteral("2026-03-20"));
            retype(w, "Text12(4)", QStringLiteral("2026-04-20"));
            retype(w, "Text12(7)", QStringLiteral("围挡先行"));
            break;
        case Piece::Receipt:
            click(w, "Command10(6)");
            testsupport::clickDay(w, "MonthView2", QDate(2026, 3, 21));
            retype(w, "Text12(10)", QStringLiteral("2026-03-21"));
            retype(w, "Text12(11)", QStringLiteral("2026-05-01"));
            retype(w, "Text12(12)", QStringLiteral("周工"));
            retype(w, "Text12(13)", QStringLiteral("139"));
            break;
        case Piece::Start: retype(w, "Text12(15)", QStringLiteral("2026-03-22")); break;
        }
    }
    // The messages of the piece's own save: its report, or its question answered 是.
    void expectSaveBoxes(Piece piece) {
        if (piece == Piece::NewContract || piece == Piece::SavedContract)
            messages.expect(QStringLiteral("合同信息保存完成"));
        else if (piece == Piece::Start)
            messages.expect(QStringLiteral("确定在2026-03-22开始施工?"), MsgAnswer::Yes);
    }
    // The piece's own save.
    void saveOwn(Piece piece) {
        expectSaveBoxes(piece);
        switch (piece) {
        case Piece::Unit: clickLabel(w, kTeamConfirm); break;
        case Piece::NewContract:
        case Piece::SavedContract: clickLabel(w, kSaveContract); break;
        case Piece::Plan: clickLabel(w, kSavePlan); break;
        case Piece::Ledger: clickLabel(w, kSaveLedger); break;
        case Piece::Notice: click(w, "Command10(0)"); break;
        case Piece::Receipt: click(w, "Command10(9)"); break;
        case Piece::Start: click(w, "Command10(13)"); break;
        }
    }
    // What the piece's box (or the plan's condition, the ledger's unit) shows.
    QString shownTyping(Piece piece, const PieceFacts& f) {
        if (!QString::fromUtf8(f.box).isEmpty())
            return text(w, f.box);
        platform::FlexGrid* cells = grid(w, piece == Piece::Plan ? "MSFlexGrid2" : "MSFlexGrid3");
        return cells->rows() > 1 ? cells->textMatrix(1, 2) : QString();
    }
    // The choice shown, as "签订" or "不签订" with "(locked)" once a save decided it.
    QString choice() {
        const QString shown = child<QRadioButton>(w, "Option1(0)")->isChecked()   ? QStringLiteral("签订")
                              : child<QRadioButton>(w, "Option1(1)")->isChecked() ? QStringLiteral("不签订")
                                                                                  : QStringLiteral("-");
        return child<QRadioButton>(w, "Option1(0)")->isEnabled() ? shown : shown + QStringLiteral("(locked)");
    }
};

TEST_P(PieceGate, AsksBeforeThePieceIsHiddenReplacedOrClosed) {
    const auto& [c, how] = GetParam();
    const PieceFacts f = FactsOf(c.piece);
    ASSERT_EQ(Stored(f.stored), f.before);
    openOn(c.piece, f);
    if (how != Leave::NothingTyped)
        typeInto(c.piece);
    if (how == Leave::RightAfterSave)
        saveOwn(c.piece);
    ASSERT_TRUE(messages.done());

    if (testsupport::Asked(how)) {
        messages.expect(QString::fromUtf8(f.question), testsupport::AnswerOf(how));
        if (how == Leave::Yes)
            expectSaveBoxes(c.piece);
    }
    const QString own = QString::fromUtf8(f.project);
    switch (c.act) {
    case Act::AnotherProject: openProject(w, QString::fromUtf8(f.other)); break;
    case Act::PanelClosed: click(w, "Image1"); break;
    case Act::NewContract: clickLabel(w, kNewContract); break;
    case Act::OtherChoice: click(w, c.piece == Piece::Plan ? "Option1(0)" : "Option1(1)"); break;
    case Act::Exit: exitWindow(w); break;
    case Act::WindowClosed:
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        testsupport::settle();
        break;
    }
    EXPECT_TRUE(messages.done());
    const bool saved = how == Leave::Yes || how == Leave::RightAfterSave;
    EXPECT_EQ(Stored(f.stored), saved ? f.saved : f.before);

    if (how == Leave::Cancel) {
        ASSERT_TRUE(app::isLoaded<projects::frm工程项目事务处理>());
        ASSERT_TRUE(Shown(w, "Picture3"));
        EXPECT_EQ(labelText(w, kProjectCaption).left(4), QStringLiteral("【") + own);
        EXPECT_EQ(grid(w, "MSFlexGrid1")->row(), rowOf(w, own));
        EXPECT_EQ(shownTyping(c.piece, f), QString::fromUtf8(f.typed));
        if (c.act == Act::OtherChoice) {
            EXPECT_EQ(choice(), c.piece == Piece::Plan ? "不签订" : "签订");
        }
        return;
    }
    switch (c.act) {
    case Act::AnotherProject:
        EXPECT_EQ(labelText(w, kProjectCaption).left(4), QStringLiteral("【") + QString::fromUtf8(f.other));
        break;
    case Act::PanelClosed: EXPECT_FALSE(Shown(w, "Picture3")); break;
    case Act::NewContract:
        EXPECT_EQ(text(w, "Text2(1)"), "<保存时自动生成>");
        EXPECT_EQ(text(w, "Text2(2)"), "");
        break;
    case Act::OtherChoice:
        // A save decides the project as it was typed; otherwise the other
        // choice is taken, and the first one shows nothing of the typing.
        if (saved) {
            EXPECT_EQ(choice(), c.piece == Piece::Plan ? "不签订(locked)" : "签订(locked)");
            break;
        }
        EXPECT_EQ(choice(), c.piece == Piece::Plan ? "签订" : "不签订");
        click(w, c.piece == Piece::Plan ? "Option1(1)" : "Option1(0)");
        EXPECT_EQ(shownTyping(c.piece, f), QString::fromUtf8(f.untyped));
        break;
    case Act::Exit:
    case Act::WindowClosed: EXPECT_FALSE(app::isLoaded<projects::frm工程项目事务处理>()); return;
    }
    if (c.act == Act::NewContract)
        return;
    // Opened again, the project shows what is stored, and asks nothing; a
    // contract dropped leaves the decision open.
    openProject(w, own);
    if (c.piece == Piece::Notice || c.piece == Piece::Receipt || c.piece == Piece::Start)
        clickLabel(w, kStartNoticeTab);
    EXPECT_EQ(shownTyping(c.piece, f), QString::fromUtf8(saved ? f.typed : f.untyped));
    if (c.piece == Piece::NewContract || c.piece == Piece::Plan) {
        EXPECT_EQ(child<QRadioButton>(w, "Option1(1)")->isEnabled(), !saved);
    }
}

const PieceLeft kPieceCases[] = {
    {"UnitAnotherProject", Piece::Unit, Act::AnotherProject},
    {"UnitPanelClosed", Piece::Unit, Act::PanelClosed},
    {"UnitWindowClosed", Piece::Unit, Act::WindowClosed},
    {"NewContractAnotherProject", Piece::NewContract, Act::AnotherProject},
    {"NewContractPanelClosed", Piece::NewContract, Act::PanelClosed},
    {"NewContractNewContract", Piece::NewContract, Act::NewContract},
    {"NewContractOtherChoice", Piece::NewContract, Act::OtherChoice},
    {"NewContractExit", Piece::NewContract, Act::Exit},
    {"SavedContractAnotherProject", Piece::SavedContract, Act::AnotherProject},
    {"SavedContractPanelClosed", Piece::SavedContract, Act::PanelClosed},
    {"SavedContractWindowClosed", Piece::SavedContract, Act::WindowClosed},
    {"PlanOtherChoice", Piece::Plan, Act::OtherChoice},
    {"LedgerAnotherProject", Piece::Ledger, Act::AnotherProject},
    {"LedgerPanelClosed", Piece::Ledger, Act::PanelClosed},
    {"LedgerExit", Piece::Ledger, Act::Exit},
    {"NoticeAnotherProject", Piece::Notice, Act::AnotherProject},
    {"NoticePanelClosed", Piece::Notice, Act::PanelClosed},
    {"NoticeWindowClosed", Piece::Notice, Act::WindowClosed},
    {"ReceiptAnotherProject", Piece::Receipt, Act::AnotherProject},
    {"ReceiptPanelClosed", Piece::Receipt, Act::PanelClosed},
    {"ReceiptExit", Piece::Receipt, Act::Exit},
    {"StartAnotherProject", Piece::Start, Act::AnotherProject},
    {"StartPanelClosed", Piece::Start, Act::PanelClosed},
    {"StartWindowClosed", Piece::Start, Act::WindowClosed},
};

std::string PieceName(const ::testing::TestParamInfo<PieceRow>& p) {
    return std::string(std::get<0>(p.param).name) + "_" + testsupport::LeaveName(std::get<1>(p.param));
}

INSTANTIATE_TEST_SUITE_P(Actions, PieceGate,
                         ::testing::Combine(::testing::ValuesIn(kPieceCases), testsupport::kEveryLeave), PieceName);

}  // namespace
