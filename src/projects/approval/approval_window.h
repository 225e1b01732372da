#pragma once
// 工程立项审批: the approval records that fall to the user, pending and
// decided, the sheet that shows one of them and the decisions taken on it.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "projects/approval/approval_records.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTextEdit;

namespace platform {
class FlexGrid;
}  // namespace platform

namespace projects {

class frm工程立项审批 : public app::ChildWindow {
public:
    explicit frm工程立项审批(QWidget* parent = nullptr);
    ~frm工程立项审批() override;

    // The user's own posts, then the posts delegating approval to them today.
    void 获取审批岗位();
    // Every office, ended ones too, by code; a failure shows its box and the
    // offices read so far stay.
    void LoadAllOffices();
    void 获取工程类别();
    // Whether the category of pending entry `index` decides in parallel.
    bool 获取审批方式(int index) const;
    // Rereads both lists, their counts and grids.
    void 审批表列表();
    void 新审批列表();
    void 已审批列表();
    // The identity line when the post's holder is someone else ("" for the
    // user's own post); keeps the holder's staff number in Label22Tag.
    QString 获取审批岗位名称(const QString& department, const QString& post);

    // Decisions on the pending entry at the current row of MSFlexGrid1.
    void 审批同意();
    void 审批不同意();
    void 保存意见();

    void Label1_Click(int index);
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid3_Click();
    void MSFlexGrid3_DblClick();

    QStringList ApproverPosts;  // own posts first, then delegated ones
    QList<ApprovalListEntry> PendingApprovals;
    QList<ApprovalListEntry> DecidedApprovals;
    bool OpinionModified = false;
    QList<CategoryMode> CategoryModes;
    QList<app::ManagedOffice> Offices;  // by GYD_DH
    QString Picture3Tag;                // "审批" or "已审批" while the sheet shows
    QString Label22Tag;                 // the holder's staff number beside an identity line

    std::array<QFrame*, 3> Picture1{};
    QStackedWidget* ListPanels = nullptr;
    QFrame* Picture2 = nullptr;
    QFrame* Picture4 = nullptr;
    QFrame* Picture3 = nullptr;  // the sheet panel
    std::array<QLabel*, 40> Label1{};
    std::array<QLabel*, 4> Image1{};
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    QTextEdit* Text2 = nullptr;  // the opinion, on the sheet

    // -- sheet panel --
    // Opens the pending record of MSFlexGrid1's row `row` as the approval sheet.
    void 立项内容(int row);
    // Opens the decided record of MSFlexGrid3's row `row` as the read-only sheet.
    void 已审批立项内容(int row);
    // Fills the approval status of every step of the project and shows it over the sheet.
    void 审批情况列表(const QString& projectNumber);
    // Lists the project's attachments: those without step first, then by step.
    void 附件列表(const QString& projectNumber);
    // Lets the approver pick a file and stores it under the open record's step.
    void 添加附件();
    void 附件保存(const QString& path);
    void MSFlexGrid2_Click();
    void MSFlexGrid2_DblClick();

    QString Label29Tag;          // the project on the sheet
    QString MSFlexGrid1Tag;      // the step of the pending record on the sheet
    QList<bool> FileInTemp;      // per attachment row: written out since the listing
    QString LastAttachmentPath;  // the file dialog offers it again
    std::array<QPlainTextEdit*, 10> Text1{};
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QFrame* Picture9 = nullptr;  // the approval status
    platform::FlexGrid* MSFlexGrid6 = nullptr;

private:
    void fillSheet(const platform::FlexGrid* grid, int row, const ApprovalListEntry& e);
    // Shows the sheet in its mode: deciding, with the attachment and decision actions, or read-only.
    void showSheet(bool approving);
    int appendAttachmentRow(const QString& name, const QString& kind, const QString& step, qint64 id);
    // Centres the status panel and widens the attachment names.
    void placeSheetPanels();

public:
    // -- end of sheet panel --

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void buildBars();
    void buildListPanels();
    void buildSheetBase();
    void wire();
    // Creates the sheet panel's controls and connects them.
    void wireSheet();
    void fitListGrid(platform::FlexGrid* grid);
    void fillListGrid(platform::FlexGrid* grid, const QList<ApprovalListEntry>& entries, const QString& action);
    QString officeName(const QString& code) const;
    // The pending entry at the current row of MSFlexGrid1; null without one.
    const ApprovalListEntry* selectedPending() const;
    void decide(bool approve);
    // A clickable label `Label1(index)` that the dispatcher answers.
    QLabel* actionLabel(QWidget* parent, int index, const QString& caption);
};

}  // namespace projects
