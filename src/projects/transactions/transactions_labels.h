/*
 * Gives names to the numbers of the window's label array, so that the dispatcher and the panels
 * can address a label by its role. The values are the array's own indices and therefore fixed,
 * gaps included. The aliases at the end tie the array type to this enum and its size.
 */
#pragma once
// The label array of 工程项目事务处理 ("Label1(n)"): tabs, sub-tabs and most
// action buttons of the window are its members; the enum names the role of
// each number the window uses.
#include "app/label_array.h"

namespace projects {
namespace transactions_labels {

enum TransactionLabel : int {
    kWindowTitle = 0,
    kProjectCount = 1,
    kExit = 2,
    kWorkHeading = 3,
    kTeamTab = 4,
    kListTitle = 5,
    kPaymentTab = 6,
    kRecordsTab = 7,
    kSettlementTab = 8,
    kReceivableTab = 9,
    kStartNoticeTab = 10,
    kPatrolTab = 11,
    kCompletionTab = 12,
    kContractAttachAdd = 19,
    kContractAttachDelete = 20,
    kNewContract = 21,
    kSaveContract = 22,
    kPaymentPlan = 24,
    kDeletePlan = 27,
    kSavePlan = 28,
    kNewPlan = 29,
    kBackToContract = 36,
    kSaveLedger = 37,
    kApplicationTab = 50,
    kConfirmationTab = 51,
    // The four sub-tabs must stay consecutive from here: chooseSubTab subtracts this value to get
    // the number of the marker and panel.
    kNewPayment = 55,
    kConfirmPayment = 56,
    kPaymentDetails = 57,
    kDetailsTotal = 58,
    kInspectionSubTab = 59,
    kBudgetSubTab = 60,
    kAcceptanceSubTab = 61,
    kOtherSubTab = 62,
    kRecordFileLink = 63,
    kRecordFileHeading = 64,
    kCloseInspection = 67,
    kSaveAdjustment = 70,
    kNewAdjustment = 71,
    kRefreshInspections = 79,
    kNoticeTitle = 80,
    kHandleFinding = 81,
    kNewAcceptance = 82,
    kSaveAcceptance = 83,
    kNewOtherRecord = 85,
    kSaveOtherRecord = 86,
    kPatrolTitle = 103,
    kTeamConfirm = 104,
    kPatrolSize = 107,
    kDraftStatus = 109,
    kApplicationBack = 120,
    kUnitCaption = 121,
    kApplicationNumber = 124,
    kSheetAddress = 127,
    kSheetNumber = 129,
    kSheetProject = 130,
    kSheetName = 131,
    kSheetExit = 132,
    kBudgetCapitals = 138,
    kProjectCaption = 255,
    // Must stay last and directly after the highest number: 255 + 1 gives 256, the size under
    // which index 255 still fits.
    kTransactionLabelCount
};

}  // namespace transactions_labels

using transactions_labels::TransactionLabel;
using TransactionLabels = app::LabelArray<TransactionLabel, transactions_labels::kTransactionLabelCount>;

}  // namespace projects
