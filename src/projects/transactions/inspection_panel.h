#pragma once
// The inspection panel of 工程项目事务处理 (Picture9(0), "巡检情况"): the
// inspection records the patrol client writes, a record's details with its
// media (Picture12(2)), and the handling of a finding (Picture12(3)): a
// rectification or stop-work notice (Picture12(4)), or a document to the
// superiors drafted in the document-drafts window (Picture12(5)).
#include <QFrame>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "app/unsaved_edits.h"
#include "projects/transactions/notice_fill.h"
#include "projects/transactions/site_store.h"
#include "projects/transactions/transaction_store.h"
#include "projects/transactions/transactions_labels.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace app {
struct DraftHandBack;
}

namespace platform {
class FlexGrid;
}

namespace projects {

class InspectionPanel : public QFrame {
public:
    // The panel acts on the project `opened` gives.
    explicit InspectionPanel(OpenedProject opened, QWidget* parent = nullptr);

    // Another project was opened: the details closed.
    void open();

    // The handling typed or the document handed back and not stored: the
    // notice's boxes while the notice panel is in front, a document number
    // held while the submission panel is.
    QString unsavedWork() const;
    // Stores it as the front panel's own save does.
    bool saveUnsavedWork();

    // 起草提交文件: the drafts window is wanted in `mode`; what it hands back
    // comes to DraftHandedBack.
    std::function<void(const QString& mode)> onDraftWanted;
    // A finding's handling was written.
    std::function<void(const HandlingSaved&)> onHandled;

    void 获取巡检情况();
    void 获取巡检详细信息(int index);
    void ToG9(int n, const QPixmap& picture);
    void MSFlexGrid6_Click();
    void MSFlexGrid6_DblClick();
    void MSFlexGrid9_DblClick();
    void 异常处置();
    void Option2_Click(int index);
    // A handling kind clicked: the kind shown is settled first.
    void Option2_Pick(int index);
    void Command12_Click(int index);
    // False when nothing was stored (said so).
    bool 保存异常处理信息(int kind);
    void 草稿箱添加附件();
    // What the drafts window hands back when it closes.
    void DraftHandedBack(const app::DraftHandBack& back);
    // The notice of the handling filled from its template, not yet in its
    // place; nothing with the reason in `refusal`.
    std::optional<FilledNotice> 异常Word文件生成(const QString& recordNumber, QString* refusal);

private:
    // The inspection records shown, entry n for grid row n (entry 0 empty).
    QList<InspectionRecord> InspectionRecords;
    // The media of the record whose details are open, medium n in cell n.
    QList<InspectionMedium> 检查记录附件信息;

    TransactionLabels Label1{};
    platform::FlexGrid* MSFlexGrid6 = nullptr;  // MSFlexGrid6(0)
    QFrame* Picture12_2 = nullptr;
    QFrame* Picture12_3 = nullptr;
    QFrame* Picture12_4 = nullptr;
    QFrame* Picture12_5 = nullptr;
    std::array<QLabel*, 3> Label3{};
    QPlainTextEdit* Text13 = nullptr;
    platform::FlexGrid* MSFlexGrid9 = nullptr;
    std::array<QRadioButton*, 3> Option2{};
    QLineEdit* Text14_1 = nullptr;
    QPlainTextEdit* Text14_0 = nullptr;
    std::array<QPushButton*, 6> Command12{};
    QCheckBox* Check3 = nullptr;

    void build();
    void buildHandlingPanel();
    void wire();
    // The handling settled before the details are hidden or replaced: true
    // when the caller may go on.
    bool mayLeaveHandling();
    // The entry of InspectionRecords whose details are open; 0 when none.
    int openedEntry() const;

    OpenedProject opened_;
    // The record whose details are open: a reload of the list (the patrol
    // client adds records at any time) leaves the handling on it.
    qint64 openedRecordId_ = 0;
    // The notice's template and content as the kind chosen filled them.
    app::UnsavedEdits noticeEdits_;
    // The document number the drafts window handed back, and whether it was sent.
    QString heldDocument_;
    bool documentSent_ = false;
    // The handling kind whose panel is shown.
    int shownKind_ = 0;
};

}  // namespace projects
