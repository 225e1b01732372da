// A closing planned from values alone: the questions in their order, the
// refusal of a fee without a funding source, and what each route writes.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "repair/closing/closing_commit.h"

namespace {

using repair::ClosingInputs;
using repair::ClosingPlan;
using repair::ClosingQuestion;
using repair::ClosingWrite;

// An order with everything filled in, closed by 王秀英.
ClosingInputs Order() {
    // The cases start from this order and change just the fields they are about. It raises one
    // question, whether the repair is complete, and then stops at the check, because
    // `requisitions` and `receivable` are not set here.
    ClosingInputs in;
    in.fields.number = QStringLiteral("00000101");
    in.fields.completion = QStringLiteral("2026-03-18 10:00");
    in.fields.unfinishedReason = QStringLiteral("等待材料");
    in.fields.materials = QStringLiteral("角阀[2.00]");
    in.fields.labourFee = QStringLiteral("40.00");
    in.fields.funding = QStringLiteral("产权单位承担");
    // A separate value from the labour fee: a labour fee of nothing raises a question, while this
    // one decides whether a funding source is needed.
    in.repairFee = QStringLiteral("46.00");
    in.routeReason = QStringLiteral("缺配件");
    in.sheet.orderNumber = in.fields.number;
    in.receiver.staffName = QStringLiteral("王秀英");
    in.staffNo = QStringLiteral("1003");
    return in;
}

// The writes of a plan in their order, "!" after a statement whose zero rows mean the order was taken.
QString Steps(const ClosingPlan& plan) {
    QStringList steps;
    for (const repair::ClosingStep& step : plan.steps) {
        const char* name = "";
        switch (step.write) {
        case ClosingWrite::Requisitions: name = "requisitions"; break;
        case ClosingWrite::Receivable: name = "receivable"; break;
        case ClosingWrite::Closing: name = "closing"; break;
        case ClosingWrite::FieldsWithoutCompletion: name = "fields"; break;
        case ClosingWrite::FollowUpOrder: name = "follow-up"; break;
        case ClosingWrite::UnfinishedClosing: name = "unfinished"; break;
        case ClosingWrite::ContactSheet: name = "sheet"; break;
        case ClosingWrite::WriteOff: name = "write-off"; break;
        }
        // The parentheses matter, as `+` binds tighter than `?:`. A guarded Closing gives
        // "closing!", an unguarded FollowUpOrder "follow-up".
        steps << QString::fromUtf8(name) + (step.closes ? QStringLiteral("!") : QString());
    }
    return steps.join(QLatin1Char(' '));
}

// Plans as the window does, answering every question Yes and supplying the
// checks when asked for them: the first line of each question asked, then
// how it ended.
QString Walk(ClosingInputs in) {
    QStringList seen;
    // Each round plans again from the inputs as they now stand. The longest walk below takes five
    // rounds, three questions, check and write, so ten leave room; a question repeated despite its
    // answer ends in a mismatch instead of an endless loop.
    for (int guard = 0; guard < 10; ++guard) {
        const ClosingPlan plan = repair::PlanClosing(in);
        switch (plan.next) {
        case ClosingPlan::Ask:
            seen << repair::ClosingQuestionText(plan.question).section(QStringLiteral("\r\n"), 0, 0);
            in.confirmed << plan.question;
            // `continue` goes on to the next round of the loop, while the `break` of a case leaves
            // only the switch and reaches the `break` below it, which ends the walk.
            continue;
        case ClosingPlan::Refuse: seen << QStringLiteral("refused: ") + plan.refusal; break;
        case ClosingPlan::Check:
            seen << QStringLiteral("check");
            // Empty plans are enough: setting both moves the planning on from Check to Write,
            // whatever they contain.
            in.requisitions = repair::RequisitionPlan{};
            in.receivable = repair::ReceivablePlan{};
            continue;
        case ClosingPlan::Write: seen << QStringLiteral("write"); break;
        }
        break;
    }
    return seen.join(QStringLiteral(" / "));
}

TEST(ClosingPlan, AsksItsQuestionsInOrderAndRefusesAFeeWithoutAFundingSource) {
    const struct {
        const char* name;
        std::function<void(ClosingInputs&)> edit;
        const char* walk;
    } cases[] = {
        {"all filled in", [](ClosingInputs&) {}, "本维修任务是否完成? / check / write"},
        {"no materials, no labour",
         [](ClosingInputs& in) {
             // Materials are asked about before labour, and a labour fee of 0.00 counts as none.
             in.fields.materials.clear();
             in.fields.labourFee = QStringLiteral("0.00");
         },
         "本维修任务是否完成? / 确认本次维修没有材料消耗? / 确认本次维修没有人工费? / check / write"},
        {"labour that is not a number", [](ClosingInputs& in) { in.fields.labourFee = QStringLiteral("abc"); },
         "本维修任务是否完成? / 确认本次维修没有人工费? / check / write"},
        {"a fee without a funding source, after the questions",
         [](ClosingInputs& in) {
             // The empty materials still raise their question first. The refusal comes afterwards
             // and before any check, so an order refused here has not reached the stage of
             // requisitions and receivable.
             in.fields.materials.clear();
             in.fields.funding.clear();
         },
         "本维修任务是否完成? / 确认本次维修没有材料消耗? / refused: 请确定经费来源"},
        {"no fee needs no funding source",
         [](ClosingInputs& in) {
             // With 46.00 the empty funding source would be refused as above; at 0.00 the plan
             // goes on to the check.
             in.fields.funding.clear();
             in.repairFee = QStringLiteral("0.00");
         },
         "本维修任务是否完成? / check / write"},
        {"a paid service without a charge item",
         [](ClosingInputs& in) {
             in.fields.funding = QStringLiteral("有偿服务");
             in.fields.paidService = true;
         },
         "本维修任务是否完成? / 有偿服务的对应收费项目在系统中未设置，将不能生产应收帐和记录发票信息，是否继续？ / check / write"},
        {"a paid service with its charge item",
         [](ClosingInputs& in) {
             in.fields.funding = QStringLiteral("有偿服务");
             in.fields.paidService = true;
             in.chargeItemFound = true;
         },
         "本维修任务是否完成? / check / write"},
        {"a paid service without a fee",
         [](ClosingInputs& in) {
             // No charge item is found here either, but a fee of 0 leaves nothing to charge, so
             // the question about it is left out.
             in.fields.paidService = true;
             in.repairFee = QStringLiteral("0");
         },
         "本维修任务是否完成? / check / write"},
        {"no completion time: nothing asked, nothing checked",
         [](ClosingInputs& in) {
             // The same gaps would raise the materials question and the funding refusal if a
             // completion time were given. Without one the plan is Write in the first round.
             in.fields.completion.clear();
             in.fields.materials.clear();
             in.fields.funding.clear();
             in.fields.unfinished = true;
         },
         "write"},
    };
    for (const auto& c : cases) {
        ClosingInputs in = Order();
        c.edit(in);
        EXPECT_EQ(Walk(in), QString::fromUtf8(c.walk)) << c.name;
    }
}

TEST(ClosingPlan, EachRouteWritesItsStepsAndOnlyTheFirstClosingStatementIsGuarded) {
    const struct {
        const char* name;
        // Two independent flags: `completed` keeps the completion time, `unfinished` makes the
        // order take its route. With both true the full closing comes first and the route's steps
        // follow.
        bool completed;
        bool unfinished;
        int route;
        const char* steps;
        // The contact sheet and plan routes write the same steps, so the step list alone cannot
        // tell them apart.
        bool toPlan;
    } cases[] = {
        {"finished", true, false, repair::kRouteFollowUp, "requisitions receivable closing!", false},
        {"follow-up order", false, true, repair::kRouteFollowUp, "fields! follow-up unfinished!", false},
        {"contact sheet", false, true, repair::kRouteContactSheet, "fields! follow-up unfinished! sheet", false},
        {"plan", false, true, repair::kRoutePlan, "fields! follow-up unfinished! sheet", true},
        {"write-off", false, true, repair::kRouteWriteOff, "fields! write-off!", false},
        // With a completion time the order is closed in full first; the route follows unguarded.
        {"follow-up order of a completed closing", true, true, repair::kRouteFollowUp,
         "requisitions receivable closing! follow-up unfinished", false},
        {"plan of a completed closing", true, true, repair::kRoutePlan,
         "requisitions receivable closing! follow-up unfinished sheet", true},
        {"write-off of a completed closing", true, true, repair::kRouteWriteOff,
         "requisitions receivable closing! write-off", false},
        // A route is only taken by an unfinished order.
        {"finished with a route chosen", true, false, repair::kRouteWriteOff, "requisitions receivable closing!",
         false},
    };
    for (const auto& c : cases) {
        ClosingInputs in = Order();
        // An empty completion time is what puts "fields!" at the head of the plan in place of
        // "requisitions receivable closing!".
        if (!c.completed)
            in.fields.completion.clear();
        in.fields.unfinished = c.unfinished;
        in.route = c.route;
        // The one question this order raises, answered in advance; with both checks supplied as
        // well, a single call reaches Write.
        in.confirmed = {ClosingQuestion::Completed};
        // One blank line and invoice 77 serve as marks to look for in the finished plan.
        in.requisitions = repair::RequisitionPlan{repair::RequisitionLine{}};
        in.receivable = repair::ReceivablePlan{};
        in.receivable->invoiceId = 77;
        const ClosingPlan plan = repair::PlanClosing(in);
        ASSERT_EQ(plan.next, ClosingPlan::Write) << c.name;
        EXPECT_EQ(Steps(plan), QString::fromUtf8(c.steps)) << c.name;
        EXPECT_EQ(plan.toPlan, c.toPlan) << c.name;
        // The plan carries what its steps write.
        EXPECT_EQ(plan.fields.number, "00000101") << c.name;
        EXPECT_EQ(plan.unfinished, c.unfinished) << c.name;
        EXPECT_EQ(plan.route, c.route) << c.name;
        EXPECT_EQ(plan.routeReason, "缺配件") << c.name;
        EXPECT_EQ(plan.sheet.orderNumber, "00000101") << c.name;
        EXPECT_EQ(plan.receiver.staffName, "王秀英") << c.name;
        EXPECT_EQ(plan.staffNo, "1003") << c.name;
        // Without a completion time the plan has no requisitions or receivable step, so the two
        // results are not compared.
        if (c.completed) {
            EXPECT_EQ(plan.requisitions.size(), 1) << c.name;
            EXPECT_EQ(plan.receivable.invoiceId, 77) << c.name;
        }
    }
}

}  // namespace
