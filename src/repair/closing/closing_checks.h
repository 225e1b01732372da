#pragma once
// The closing panel without the window: what it shows of an order when it
// opens, the funding and fee boxes after that loading, the checks of 确定销单
// and the checks of a time picked for the arrival or completion box.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "db/result.h"

namespace repair {

// The rating options Option4(0..3) and the funding options Option1(0..3), by index.
inline const QStringList kClosingRatings = {"很满意", "满意", "不满意", "很不满意"};
inline const QStringList kFundingSources = {"有偿服务", "产权单位承担", "维修基金或小区创收", "物业公司承担"};
constexpr int kPaidService = 0;   // Option1(0) 有偿服务
constexpr int kCompanyBorne = 3;  // Option1(3) 物业公司承担

// An order's closing values as the panel shows them.
struct ClosingRecord {
    QString arrival;               // Text2(0): 维修开始时间, else now; "yyyy-MM-dd HH:mm"
    QString completion;            // Text2(1): 维修结束时间, empty when Null
    QString fault;                 // Text2(2): 故障现象
    QString repairs;               // Text2(3): 维修情况
    QString materials;             // Text2(4): 材料消耗
    QString unfinishedReason;      // Text2(5): 未完成原因
    QString signer;                // Text2(6): 签字人
    QString suggestion;            // Text2(7): 建议
    QString invoiceNumbers;        // Text2(8): 发票号码
    QString workerCodes;           // ChosenWorkerCodes: 维修人, empty for an order without one
    QString workerNames;           // ChosenWorkerNames, shown in Text2(9)
    bool feeCollected = false;     // Check1 as stored (收款确认)
    bool reporterSigned = false;   // Check4 (是否签字)
    int rating = -1;               // Option4 whose caption equals 评价; -1 none
    int funding = -1;              // Option1 chosen from 费用自理 and 经费来源; -1 none
    bool paidServiceOpen = false;  // 报修部位 Null or "自用部位": Option1(0) is enabled
    bool warranty = false;         // Check3 (保修)
};

// The panel's values of the order numbered `number`; nothing when there is
// no such order. The repairers are the order's own: none for an order
// without 维修人, so nothing carries over from the order shown before.
db::Result<std::optional<ClosingRecord>> ReadClosingRecord(const QString& number);
// The texts of the boxes Text2(0) to Text2(9), by index.
QStringList ClosingBoxTexts(const ClosingRecord& record);

// What the panel held before the loading, where the loading keeps it.
struct FundingBefore {
    bool paidServiceEnabled = true;  // Option1(0) enabled
    bool warrantyTicked = false;     // Check3
    bool ownerReport = false;        // the order frame's source (Text1(10)) reads "业户报修"
};

// The funding options and the fee-collected box after the loading.
struct FundingAfter {
    int funding = -1;  // the chosen Option1; -1 none
    bool paidServiceEnabled = true;
    bool warranty = false;             // Check3
    bool feeCollected = false;         // Check1
    bool feeCollectedEnabled = false;  // Check1 enabled
};

// 有偿服务 is enabled for an own-use location and keeps its state otherwise,
// except that unticking 保修 on an owner's report enables it again; a
// warranty order disables and unchooses it; 确认已收费 is open (and keeps its
// stored value) only while 有偿服务 is chosen.
FundingAfter FundingAfterLoad(const ClosingRecord& record, const FundingBefore& before);

// The panel's values that 确定销单 checks.
struct ClosingCheckInputs {
    bool unfinished = false;      // Check2 未完成
    QString arrival;              // Text2(0)
    QString completion;           // Text2(1)
    QString unfinishedReason;     // Text2(5)
    bool reporterSigned = false;  // Check4 有报修人签字
    QString signer;               // Text2(6)
    QString workerNames;          // Text2(9)
    QString closer;               // Combo1 销单人
    QString repairFee;            // Text9(2) 维修费用
};

// A refused closing: the message (information icon, "系统提示") and the
// control that takes the focus ("" for none).
struct ClosingRefusal {
    QString message;
    QString focus;
    bool operator==(const ClosingRefusal&) const = default;
};

// The first check of 确定销单 that `in` fails, in the panel's order; nothing
// when all pass. The zero-fee setting is read each time its check is reached.
db::Result<std::optional<ClosingRefusal>> CheckClosing(const ClosingCheckInputs& in);

// The refusal of a finished closing without a fee while the setting asks for one.
QString ZeroFeeMessage();

// What the window's 销单结果 answers, whatever it is given.
QString ClosingResult(const QVariant& ignored = {});

}  // namespace repair
