#pragma once
// The fixture of the unsaved-work tables. Every action that saves, books,
// closes, submits, dispatches or sends, pressed while its window holds work typed and not stored: a box typed
// over, a saved line edited, a line added and not saved, an editor still open,
// a step or an entry not confirmed. Each either stores what the screen showed
// (and books totals equal to the stored lines) or refuses with a box naming
// what is unsaved and writes nothing.
// Each table file adds its rows with INSTANTIATE_TEST_SUITE_P over
// UnsavedWork; the one test that runs every row lies in
// unsaved_work_actions_test.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/document_draft_link.h"
#include "app/label_array.h"
#include "app/window_registry.h"
#include "client/document_link.h"
#include "documents/drafts/drafts_window.h"
#include "equipment/ledger/record_dialog.h"
#include "equipment/orders/order_window.h"
#include "equipment/plans/plan_window.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/list_view.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "projects/application/application_labels.h"
#include "projects/application/application_window.h"
#include "projects/confirmation/confirmation_labels.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/transactions/transactions_labels.h"
#include "projects/transactions/transactions_window.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_list.h"
#include "repair/closing/closing_material.h"
#include "repair/closing/closing_window.h"
#include "repair/reception/reception_window.h"
#include "repair/visits/questionnaire.h"
#include "repair/visits/return_visit_window.h"
#include "repair/visits/visit_sheet.h"
#include "settings/labour_rate_window.h"
#include "settings/material_price_window.h"
#include "settings/visit_questions_window.h"
#include "support/window_test.h"

namespace unsavedwork {

using testsupport::rowsOf;

inline const QStringList kManager = {"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"};
inline const QStringList kReceptionist = {"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"};
inline const QStringList kDispatcher = {"1007", "孙丽", "0301", "维修服务中心", "030102", "调度员"};
inline const QStringList kOtherReceptionist = {"1005", "刘芳", "0202", "金桂苑管理处", "020202", "客服接待员"};
inline const QStringList kOfficeHead = {"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"};

class UnsavedWork;

// What the ledger's 查看 hands the record dialog for the demo pump SB-01.
inline equipment::EquipmentHandOver PumpHandOver() {
    equipment::EquipmentHandOver handOver;
    handOver.code = QStringLiteral("SB-01");
    handOver.categoryText = QStringLiteral("010201 水泵");
    handOver.categoryCode = QStringLiteral("010201");
    handOver.parentText = QStringLiteral("SB-01 生活水泵");
    handOver.department = QStringLiteral("0201");
    return handOver;
}

// A read of the database, rows as "a|b|…", in SQL both engines take: values
// bound, texts joined and numbers formatted here.
struct Query {
    Query(const char* text, QVariantList values = {}) : sql(QString::fromUtf8(text)), args(std::move(values)) {}
    Query(QString text, QVariantList values = {}) : sql(std::move(text)), args(std::move(values)) {}
    QString sql;
    QVariantList args;
};
using Reading = std::function<QStringList()>;

// One action pressed over one kind of unsaved work.
struct UnsavedCase {
    const char* name;
    QStringList login;
    // Opens the window and leaves the work unsaved, as a user does.
    std::function<void(UnsavedWork&)> work;
    // Presses the action; questions are answered Yes.
    std::function<void(UnsavedWork&)> action;
    // What is stored after the action, and the rows it gives when the action
    // took what the screen showed.
    Reading stored;
    QStringList shown;
    // What a refusal leaves as it was.
    QList<Query> kept;
    // A refusal's box names one of these.
    QStringList names;
};

inline void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << c.name; }

class UnsavedWork : public testsupport::WindowTest, public ::testing::WithParamInterface<UnsavedCase> {
protected:
    // The demo data's dates are relative to the day it is made: the clock
    // stands at that moment.
    UnsavedWork() : WindowTest(QString(), /*withDemo=*/true) {
        const QDateTime now = QDateTime::currentDateTime();
        clock.set(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    }
    void SetUp() override {
        login(GetParam().login);
        WindowTest::SetUp();
        // Questions Yes, notices OK; each box is kept.
        platform::MsgBox::setResponder([this](const platform::MsgRecord& box) {
            boxes << box;
            switch (box.buttons) {
            case platform::MsgButtons::Ok: return platform::MsgAnswer::Ok;
            case platform::MsgButtons::OkCancel: return platform::MsgAnswer::Ok;
            case platform::MsgButtons::YesNoCancel: return gateAnswer;
            default: return platform::MsgAnswer::Yes;
            }
        });
    }
    void TearDown() override {
        WindowTest::TearDown();
        app::DocumentDraftLink::install({});
        platform::AppPaths::setWorkFolder(QString());
    }

public:
    // The answer to the question before unsaved work is left: 是 unless a
    // row's work moves on from one record to another as a user who drops it.
    platform::MsgAnswer gateAnswer = platform::MsgAnswer::Yes;

    // Free functions of the table files drive windows through these.
    using WindowTest::button;
    using WindowTest::child;
    using WindowTest::clock;
    using WindowTest::database;
    using WindowTest::expectNoLockWhileABoxIsUp;
    using WindowTest::grid;
    using WindowTest::main;
    using WindowTest::open;

    // ---- 维修任务单销单
    repair::frm报修销单* closing = nullptr;

    // Opens the order from the closing window's list.
    void openOrder(const QString& number) {
        closing = open<repair::frm报修销单>();
        platform::FlexGrid* list = grid(closing, "MSFlexGrid1");
        const int row = repair::FindClosingRow(*list, number);
        ASSERT_GT(row, 0) << number.toStdString() << " is not in the closing list";
        testsupport::doubleClickCell(list, row, 1);
    }
    repair::ClosingLabourPanel* labour() { return child<repair::ClosingLabourPanel>(closing, "Picture3"); }
    repair::ClosingMaterialPanel* material() { return child<repair::ClosingMaterialPanel>(closing, "Picture5"); }
    void showLabour() { testsupport::click(closing, "Command14"); }
    void showMaterial() { testsupport::click(closing, "Command13"); }
    // The grid row whose column `col` reads `text`.
    static int rowOf(const platform::FlexGrid* grid, int col, const QString& text) {
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            if (grid->textMatrix(r, col) == text)
                return r;
        ADD_FAILURE() << "no row reads " << text.toStdString();
        return -1;
    }
    // Clicks the cell and types `text` over what its editor shows; Enter
    // puts the editor away.
    static void typeInCell(platform::FlexGrid* grid, QLineEdit* editor, int row, int col, const QString& text,
                           bool enter) {
        testsupport::clickCell(grid, row, col);
        ASSERT_TRUE(editor->isVisible()) << "no editor on " << row << "," << col;
        editor->selectAll();
        testsupport::typeText(editor, text);
        if (enter) {
            QTest::keyClick(editor, Qt::Key_Return);
            // The cell shows what was typed: the screen holds the work.
            EXPECT_TRUE(grid->textMatrix(row, col).startsWith(text))
                << row << "," << col << " shows " << grid->textMatrix(row, col).toStdString();
        }
        QApplication::processEvents();
    }
    void labourCell(const QString& item, int col, const QString& text, bool enter) {
        platform::FlexGrid* g = labour()->MSFlexGrid2;
        typeInCell(g, labour()->Text5, rowOf(g, repair::kLabourName, item), col, text, enter);
    }
    void materialCell(const QString& name, int col, const QString& text, bool enter) {
        platform::FlexGrid* g = material()->MSFlexGrid3;
        typeInCell(g, material()->Text6, rowOf(g, repair::kMatName, name), col, text, enter);
    }
    // A new labour line typed by hand, its item named and Enter pressed.
    void pendingLabourLine(const QString& item) {
        QTest::mouseClick(labour()->Command1, Qt::LeftButton);
        labour()->Text5->selectAll();
        testsupport::typeText(labour()->Text5, item);
        QTest::keyClick(labour()->Text5, Qt::Key_Return);
    }
    // A new line of the customer's own material with its quantity, each
    // cell confirmed with Enter.
    void pendingOwnMaterial(const QString& name, const QString& quantity) {
        repair::ClosingMaterialPanel* p = material();
        QTest::mouseClick(p->Command5, Qt::LeftButton);
        p->Text6->selectAll();
        testsupport::typeText(p->Text6, name);
        QTest::keyClick(p->Text6, Qt::Key_Return);
        const int last = p->MSFlexGrid3->rows() - 1;
        testsupport::clickCell(p->MSFlexGrid3, last, repair::kMatSource);
        QTest::mouseClick(p->Command23, Qt::LeftButton);
        testsupport::clickItem(p, "List1", repair::kCustomersOwn);
        typeInCell(p->MSFlexGrid3, p->Text6, last, repair::kMatQuantity, quantity, true);
        EXPECT_EQ(p->MSFlexGrid3->textMatrix(last, repair::kMatName), name);
        EXPECT_EQ(p->MSFlexGrid3->textMatrix(last, repair::kMatSource), repair::kCustomersOwn);
    }
    // A new line of material `code` from the picker, drawn from the
    // warehouse, its quantity confirmed with Enter.
    void pendingStockMaterial(const QString& code, const QString& warehouse, const QString& quantity) {
        repair::ClosingMaterialPanel* p = material();
        QTest::mouseClick(p->Command5, Qt::LeftButton);
        QTest::mouseClick(p->Command16, Qt::LeftButton);
        testsupport::clickNode(p->TreeView1, QStringLiteral("C") + code);
        QTest::mouseClick(p->Command20, Qt::LeftButton);
        const int last = p->MSFlexGrid3->rows() - 1;
        testsupport::clickCell(p->MSFlexGrid3, last, repair::kMatSource);
        QTest::mouseClick(p->Command23, Qt::LeftButton);
        testsupport::clickItem(p, "List1", repair::kFromStock);
        if (p->Combo4->isVisible())
            testsupport::choose(p, "Combo4", warehouse);
        typeInCell(p->MSFlexGrid3, p->Text6, last, repair::kMatQuantity, quantity, true);
        EXPECT_EQ(p->MSFlexGrid3->textMatrix(last, repair::kMatCode), code);
        EXPECT_EQ(p->MSFlexGrid3->textMatrix(last, repair::kMatSource), repair::kFromStock);
    }
    // 销单 as a finished repair the company pays for: times, funding and
    // rating, 确定销单, 继续销单.
    void closeOrder() {
        testsupport::click(closing, "Command26");
        const QDateTime now = platform::Clock::now();
        testsupport::retype(closing, "Text2(0)", now.addSecs(-7200).toString("yyyy-MM-dd HH:mm"));
        testsupport::retype(closing, "Text2(1)", now.addSecs(-3600).toString("yyyy-MM-dd HH:mm"));
        testsupport::click(closing, "Option1(3)");  // 物业公司承担
        testsupport::click(closing, "Option4(1)");  // 满意
        testsupport::click(closing, "Command3");
        if (child<QFrame>(closing, "Picture2")->isVisible())
            testsupport::click(closing, "Command65");
    }

    // ---- 立项申请
    projects::frm工程项目立项申请* application = nullptr;

    // 修改 on the project's row: its sheet opens.
    void editProject(const QString& number) {
        application = open<projects::frm工程项目立项申请>();
        platform::FlexGrid* list = grid(application, "MSFlexGrid1");
        int row = -1;
        for (int r = 1; r < list->rows() && row < 0; ++r)
            for (int c = 0; c < list->cols(); ++c)
                if (list->textMatrix(r, c) == number)
                    row = r;
        ASSERT_GT(row, 0) << number.toStdString() << " is not listed";
        testsupport::click(application, "MSFlexGrid1", row, 8);
        ASSERT_TRUE(child<QFrame>(application, "Picture3")->isVisible());
    }
    // 新立项申请 entered and saved by 确定: its sheet stays open on it.
    void confirmNewProject(const QString& name, const QString& term) {
        application = open<projects::frm工程项目立项申请>();
        clickLabel(projects::ApplicationLabel::NewApplication);
        ASSERT_TRUE(child<QFrame>(application, "Picture3")->isVisible());
        testsupport::retype(application, "Text1(3)", QStringLiteral("翠湖花园5栋"));
        testsupport::click(application, "Command1(0)");
        testsupport::clickItem(application, "List1", QStringLiteral("土建维修"));
        testsupport::retype(application, "Text1(5)", name);
        testsupport::retype(application, "Text1(6)", term);
        clickLabel(projects::ApplicationLabel::Confirm);
        ASSERT_EQ(rowsOf("SELECT 工程期限 FROM 零星工程立项记录 WHERE 工程名称 = ?", {name}), QStringList{term})
            << "not saved by 确定";
    }
    void clickLabel(projects::ApplicationLabel role) {
        testsupport::click(application, app::LabelName(int(role)).toUtf8().constData());
        QApplication::processEvents();
    }

    // ---- 工时收费标准设置
    settings::frm维修工时标准设置* rates = nullptr;

    void openRates(const QString& officeKey) {
        rates = open<settings::frm维修工时标准设置>();
        testsupport::clickNode(rates, "TreeView1", officeKey);
    }

    // ---- 报修接待及派工
    repair::frm报修接待* reception = nullptr;

    // The first order of the reception's list, its reporter typed over.
    void editFirstReport(const QString& reporter) {
        reception = open<repair::frm报修接待>();
        ASSERT_GT(grid(reception, "MSFlexGrid1")->rows(), 1) << "the reception lists no order";
        testsupport::doubleClick(reception, "MSFlexGrid1", 1, 2);
        testsupport::retype(reception, "Text7(2)", reporter);
    }

    // ---- 维修中心派工处理
    repair::frm报修派工* centre = nullptr;

    // The order waiting for the centre, opened with a worker and an appointment chosen.
    void prepareCentreDispatch(const QString& number) {
        centre = open<repair::frm报修派工>();
        platform::FlexGrid* list = grid(centre, "MSFlexGrid1");
        int row = -1;
        for (int r = 1; r < list->rows() && row < 0; ++r)
            if (list->textMatrix(r, 2) == number)
                row = r;
        ASSERT_GT(row, 0) << number.toStdString() << " is not listed";
        testsupport::doubleClickCell(list, row, 2);
        chooseWorkerAndAppointment(QStringLiteral("1004"));
    }

    // The order the centre dispatched, taken up from the load panel's row
    // of its workers for 重新派工 to `worker` with an appointment.
    void prepareReDispatch(const QString& workers, const QString& number, const QString& worker) {
        testsupport::click(centre, "Command9");
        platform::FlexGrid* load = grid(centre, "MSFlexGrid2");
        int row = rowOf(load, 1, workers);
        ASSERT_GT(row, 0) << "no load row " << workers.toStdString();
        testsupport::doubleClickCell(load, row, 1);
        platform::FlexGrid* taken = grid(centre, "MSFlexGrid3");
        row = rowOf(taken, 1, number);
        ASSERT_GT(row, 0) << number.toStdString() << " is not among the workers' orders";
        testsupport::clickCell(taken, row, 8);
        chooseWorkerAndAppointment(worker);
    }
    void chooseWorkerAndAppointment(const QString& worker) {
        testsupport::click(centre, "Command18");
        for (const QString& entry : testsupport::listTexts(child<QListWidget>(centre, "List3")))
            if (entry.startsWith(worker))
                testsupport::clickItem(centre, "List3", entry);
        testsupport::click(centre, "Command30");
        testsupport::click(centre, "Command10");
        QWidget* picker = child<QWidget>(centre, "Picture4");
        testsupport::retype(picker, "Text3", platform::Clock::now().addDays(1).toString("yyyy-MM-dd 09:00"));
        testsupport::click(picker, "Command7");
        testsupport::choose(centre, "Combo4", QStringLiteral("上午"));
    }

    // ---- 维修任务单回访
    repair::frm报修回访* visits = nullptr;

    // The first order of the visit list, its entry panel open, the free
    // answer of the questionnaire's last question typed in its editor.
    void typeFreeAnswer(const QString& answer) {
        visits = open<repair::frm报修回访>();
        platform::FlexGrid* list = grid(visits, "MSFlexGrid1");
        ASSERT_GT(list->rows(), 1) << "no order waits for its visit";
        testsupport::clickCell(list, 1, 1);
        testsupport::doubleClickCell(list, 1, 1);
        testsupport::click(visits->Picture1, "Command5");
        platform::FlexGrid* questionnaire = visits->MSFlexGrid2;
        const int last = questionnaire->rows() - 1;
        ASSERT_GT(last, 0) << "no question";
        testsupport::click(visits->Picture2, "MSFlexGrid2", last, repair::kQuestionAnswer);
        ASSERT_TRUE(visits->Text5->isVisible()) << "no free answer on the last question";
        testsupport::typeText(visits->Text5, answer);
    }

    // ---- 维修材料单价设置
    settings::frm有偿服务材料牌价设置* prices = nullptr;

    // The price of row `row` typed over in its editor, Enter not pressed.
    void retypePrice(int row, const QString& price) {
        prices = open<settings::frm有偿服务材料牌价设置>();
        typeInCell(grid(prices, "MSFlexGrid1"), child<QLineEdit>(prices, "Text1"), row, 7, price, false);
    }

    // ---- 维修服务回访内容设置
    settings::frm维修服务回访内容设置* questions = nullptr;

    // 修改 on the first question, its first option's editor open with `text` typed.
    void retypeFirstOption(const QString& text) {
        questions = open<settings::frm维修服务回访内容设置>();
        testsupport::clickCell(grid(questions, "MSFlexGrid1"), 1, 1);
        testsupport::click(questions, "Command3");
        typeInCell(grid(questions, "MSFlexGrid2"), child<QLineEdit>(questions, "Text2"), 1, 1, text, false);
    }

    // ---- 保养计划管理
    equipment::frm设备设施保养计划* plans = nullptr;

    // The department's plan of this month, its first line shown in the editor.
    void showMonthlyPlanLine(const QString& department) {
        plans = open<equipment::frm设备设施保养计划>();
        const QDate today = platform::Clock::today();
        testsupport::click(plans, "Option1(1)");
        testsupport::choose(plans, "Combo2", QStringLiteral("%1月").arg(today.month()));
        testsupport::retype(plans, "Text1", QString::number(today.year()));
        for (const QString& entry : testsupport::comboTexts(child<QComboBox>(plans, "Combo1")))
            if (entry.startsWith(department))
                testsupport::choose(plans, "Combo1", entry);
        ASSERT_GT(grid(plans, "MSFlexGrid1")->rows(), 1) << "no plan line";
        testsupport::click(plans, "MSFlexGrid1", 1, 1);
    }

    // ---- 保养单管理
    equipment::frm养护单管理* orders = nullptr;

    // Shows the sheet of the department's maintenance order through the list and 查看养护单.
    void viewMaintenanceOrder(const QString& department, const QString& number) {
        orders = open<equipment::frm养护单管理>();
        for (const QString& entry : testsupport::comboTexts(child<QComboBox>(orders, "Combo1")))
            if (entry.startsWith(department))
                testsupport::choose(orders, "Combo1", entry);
        auto* list = child<platform::ListView>(orders, "ListView1");
        int row = -1;
        for (int r = 0; r < list->rowCount() && row < 0; ++r)
            for (int c = 0; c < list->columnCount(); ++c)
                if (list->text(r, c) == number)
                    row = r;
        ASSERT_GE(row, 0) << number.toStdString() << " is not listed";
        list->scrollTo(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
        testsupport::click(orders, "Command9");
    }

    // ---- 文件起草, from 事务处理's 起草提交文件
    documents::frmXZ文件草稿箱New* drafts = nullptr;

    // A new 工程整改请示 titled `title`, its routing panel in front.
    void draftWithRouting(const QString& title) {
        platform::AppPaths::setWorkFolder(work.path());
        client::InstallDocumentLink();
        app::DocumentDraftLink::open(QStringLiteral("异常处理"), [](const app::DraftHandBack&) {});
        QApplication::processEvents();
        drafts = app::defaultInstance<documents::frmXZ文件草稿箱New>();
        ASSERT_NE(drafts, nullptr);
        testsupport::clickNode(drafts, "TreeView2", QStringLiteral("2 CK"));
        testsupport::click(drafts, "Label4(0)");
        testsupport::type(drafts, "Text2(0)", title);
        testsupport::click(drafts, "Label1(37)");
    }
    // The first step's panel opened by its card's 修改 and its 主送 ticked over.
    void changeFirstStep() {
        testsupport::click(drafts, "MSFlexGrid2", 0, 0);
        testsupport::click(drafts, "Picture17(0)");
        testsupport::click(drafts, "Check1");
    }
    // The add panel with the department's post picked and not added.
    void pickPost(const QString& department, const QString& post) {
        testsupport::click(drafts, "Label1(21)");
        testsupport::clickNode(drafts, "TreeView4", QStringLiteral("$") + department);
        testsupport::clickNode(drafts, "TreeView4", QStringLiteral("G") + post);
    }

    // ---- 工程项目事务处理's 其他记录
    projects::frm工程项目事务处理* transactions = nullptr;

    // The project's other records with a new last row, its name and
    // recorder typed.
    void newOtherRecord(const QString& project, const QString& name, const QString& person) {
        using namespace projects::transactions_labels;
        transactions = open<projects::frm工程项目事务处理>();
        testsupport::click(transactions, "Check1");  // every office's projects
        const int row = rowOf(grid(transactions, "MSFlexGrid1"), 2, project);
        ASSERT_GT(row, 0) << project.toStdString() << " is not listed";
        testsupport::click(transactions, "MSFlexGrid1", row, 10);
        transactionLabel(kRecordsTab);
        transactionLabel(kOtherSubTab);
        transactionLabel(kNewOtherRecord);
        platform::FlexGrid* records = grid(transactions, "MSFlexGrid6(3)");
        const int last = records->rows() - 1;
        testsupport::click(transactions, "MSFlexGrid6(3)", last, 3);
        testsupport::retype(transactions, "Text10", name);
        testsupport::click(transactions, "MSFlexGrid6(3)", last, 4);
        testsupport::retype(transactions, "Text10", person);
    }
    void transactionLabel(projects::TransactionLabel role) {
        testsupport::click(transactions, app::LabelName(int(role)).toUtf8().constData());
        QApplication::processEvents();
    }

    // ---- 项目确认
    projects::frm工程确认* confirmation = nullptr;

    // The project awaiting its sheet given one: 出资方, a budget of 500 and
    // all of it 业主自筹, saved; opened again and handed on by 打印输出 to
    // the print panel, with the shipped template.
    void printNewSheet(const QString& category, const QString& project, const QString& documentName) {
        using namespace projects::confirmation_labels;
        platform::AppPaths::setWorkFolder(work.path());
        confirmation = open<projects::frm工程确认>();
        testsupport::click(confirmation, "Command7");
        testsupport::clickItem(confirmation, "List4", category);
        const auto openProject = [&] {
            confirmationLabel(kAwaitingItem);
            platform::FlexGrid* list = grid(confirmation, "MSFlexGrid1");
            const int row = rowOf(list, 2, project);
            ASSERT_GT(row, 0) << project.toStdString() << " does not await its sheet";
            testsupport::doubleClickCell(list, row, 3);
        };
        openProject();
        testsupport::retype(confirmation, "Text2(0)", QStringLiteral("翠湖花园业委会"));
        testsupport::retype(confirmation, "Text2(5)", "500");
        testsupport::click(confirmation, "Command1(0)");
        testsupport::click(confirmation, "Command3");
        testsupport::clickItem(confirmation, "List2", QStringLiteral("业主自筹"));
        testsupport::click(confirmation, "MSFlexGrid6", 1, 3);
        auto* share = child<QLineEdit>(confirmation, "Text3");
        share->selectAll();
        testsupport::typeText(share, "100");
        QTest::keyClick(share, Qt::Key_Return);
        confirmationLabel(kSave);
        openProject();
        confirmationLabel(kPrint);
        ASSERT_TRUE(child<QWidget>(confirmation, "Picture10")->isVisible()) << "no print panel";
        testsupport::retype(confirmation, "Text6(0)", QStringLiteral(ESTATE_SOURCE_DIR "/data/工程确认单模板.docx"));
        testsupport::retype(confirmation, "Text6(1)", documentName);
    }
    void confirmationLabel(projects::ConfirmationLabel role) {
        testsupport::click(confirmation, app::LabelName(int(role)).toUtf8().constData());
        QApplication::processEvents();
    }

    // ---- 台帐管理's record dialog
    equipment::frm设备信息* record = nullptr;

    // The record of the demo pump SB-01 as 查看 shows it, its name typed
    // over. The ledger runs the dialog in a loop of its own; here it is only
    // shown, so that the table can press its buttons.
    void viewPumpRecord(const QString& name) {
        record = new equipment::frm设备信息(PumpHandOver(), main);
        record->Load();
        record->show();
        QApplication::processEvents();
        testsupport::retype(record, "Text3(1)", name);
    }

    QTemporaryDir work;
    QList<platform::MsgRecord> boxes;
};

inline QStringList Snapshot(const QList<Query>& queries) {
    QStringList rows;
    for (const Query& q : queries)
        rows << q.sql << rowsOf(q.sql, q.args);
    return rows;
}

// The texts of a one-column read.
inline QStringList Texts(const Query& q) { return rowsOf(q.sql, q.args); }
inline QString Text(const Query& q) { return Texts(q).join(QLatin1Char(',')); }
// The approval steps of a project category: "序:部门/岗位/决策,…".
inline Reading CategorySteps(const char* category) {
    const QString c = QString::fromUtf8(category);
    return [c] {
        QStringList steps;
        for (const QString& row : Texts({"SELECT 序, 部门, 岗位, 决策 FROM 零星工程立项审批环节设置 WHERE 类别 = ?"
                                         " ORDER BY 序",
                                         {c}}))
            steps << row.section('|', 0, 0) + ":" + row.section('|', 1).replace('|', '/');
        return QStringList{steps.join(',')};
    };
}
// A number as "%.2f" and as "%g" print it.
inline QString Fixed2(const QString& number) { return QString::number(number.toDouble(), 'f', 2); }
inline QString Plain(const QString& number) { return QString::number(number.toDouble(), 'g', 12); }
// The sum of amounts to the cent.
inline QString Sum2(const QStringList& amounts) {
    qint64 cents = 0;
    for (const QString& a : amounts)
        cents += qRound64(a.toDouble() * 100);
    return QString::number(cents / 100.0, 'f', 2);
}
inline QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// A read of one row: its columns.
inline QStringList Columns(const Query& q) {
    const QStringList rows = rowsOf(q.sql, q.args);
    return rows.size() == 1 ? rows.first().split(QLatin1Char('|')) : QStringList();
}
// The order's level and whether it is dispatched, "level|flag".
inline QStringList LevelDispatched(const QString& order) {
    QStringList rows;
    for (const QString& row : Texts({"SELECT 维修等级, 派工日期 FROM PG派工单 WHERE 编号 = ?", {order}}))
        rows << row.section('|', 0, 0) + "|" + Flag(row.section('|', 1) != "<null>");
    return rows;
}
// Whether the order's material summary holds `text`.
inline QString SummaryHolds(const QString& order, const QString& text) {
    return Flag(Text({"SELECT 材料消耗 FROM PG派工单 WHERE 编号 = ?", {order}}).contains(text));
}

// What a closing of `order` books, "是否销单|人工费 is its lines' sum|材料费 is
// its lines' sum|`more`".
inline Reading Booked(const char* number, std::function<QString(const QString&)> more = {}) {
    const QString order = QString::fromUtf8(number);
    return [order, more] {
        const QStringList head = Columns(
            {"SELECT coalesce(是否销单, 0), coalesce(人工费, 0), coalesce(材料费, 0) FROM PG派工单 WHERE 编号 = ?",
             {order}});
        if (head.size() != 3)
            return QStringList{QStringLiteral("no order ") + order};
        const QString labour = Sum2(Texts({"SELECT 人工费 FROM PG维修人工费清单 WHERE 任务单编号 = ?", {order}}));
        const QString material = Sum2(Texts({"SELECT 金额 FROM PG维修材料清单 WHERE 派工单编号 = ?", {order}}));
        return QStringList{QStringList{head[0], Flag(Fixed2(head[1]) == labour), Flag(Fixed2(head[2]) == material),
                                       more ? more(order) : QStringLiteral("-")}
                               .join(QLatin1Char('|'))};
    };
}

// What a closing and the charge panels book: the order's closing columns,
// its lines, the stock it draws. A stopped closing keeps the panel's boxes
// and the summary of the stored lines, as at any stop.
inline QList<Query> ClosingWrites(const char* number) {
    const QString n = QString::fromUtf8(number);
    return {
        {"SELECT 是否销单, 人工费, 材料费, 消单人, 销单日期, WYZJ_ID FROM PG派工单 WHERE 编号 = ?", {n}},
        {"SELECT * FROM PG维修人工费清单 WHERE 任务单编号 = ? ORDER BY ID", {n}},
        {"SELECT * FROM PG维修材料清单 WHERE 派工单编号 = ? ORDER BY ID", {n}},
        {"SELECT count(*) FROM KC领用单"},
        {"SELECT sum(领用) FROM KC入库单详细"},
    };
}

inline void CloseLabour(UnsavedWork& t) { QTest::mouseClick(t.labour()->Command4, Qt::LeftButton); }
inline void CloseMaterial(UnsavedWork& t) { QTest::mouseClick(t.material()->Command12, Qt::LeftButton); }
inline void CloseOrder(UnsavedWork& t) { t.closeOrder(); }
inline void SaveLabour(UnsavedWork& t) { QTest::mouseClick(t.labour()->Command19, Qt::LeftButton); }
inline void SaveMaterial(UnsavedWork& t) { QTest::mouseClick(t.material()->Command17, Qt::LeftButton); }

inline std::string CaseName(const ::testing::TestParamInfo<UnsavedCase>& info) { return info.param.name; }

}  // namespace unsavedwork
