#pragma once
// The sheet panel of 工程确认 (Picture3, "工 程 确 认 单"): the confirmation
// sheet of one project with its funding lines, drawn up, checked and saved
// while the project awaits its sheet, read-only after.
#include <QFrame>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "app/unsaved_edits.h"
#include "app/unsaved_work.h"
#include "projects/confirmation/confirmation_labels.h"
#include "projects/confirmation/confirmation_lists.h"
#include "projects/confirmation/funding_lines.h"
#include "projects/confirmation/sheet_print_panel.h"
#include "projects/confirmation/sheet_store.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FlexGrid;
}

namespace projects {

// The number line of a sheet not saved yet.
inline const QString kNewSheetNumber = QStringLiteral("编号:【保存时自动生成】");

class ConfirmationSheetPanel : public QFrame, public app::UnsavedWorkHolder {
public:
    explicit ConfirmationSheetPanel(QWidget* parent = nullptr);

    // The size the panel is drawn in; a narrow window shows less of it.
    static QSize designSize();

    // Shows the sheet of `entry`'s project, or a new one with
    // `defaultAgreement`. With `edit` the sheet's own actions show and the
    // project's channel choices are read; without, nothing takes typing.
    void open(const ConfirmationListEntry& entry, bool edit, const QString& defaultAgreement);
    const SheetKey& key() const { return key_; }

    // Label1(49): the application sheet of the project shown.
    std::function<void(const QString& project)> onApplicationWanted;
    // Label1(80): the sheet, saved, goes to the print panel.
    std::function<void(const SheetPrintJob& job)> onPrintWanted;
    // The project was issued or revoked by another user: nothing was saved.
    std::function<void()> onTakenMeanwhile;

    void Label1_Click(int index);
    // 保存: the checks, then the sheet created or rewritten; true once stored.
    bool save();
    // Creates the sheet of the project shown, with its lines, and numbers it;
    // false when nothing of the panel was stored.
    bool 新确认单();
    // Rewrites the sheet shown and its lines; false when nothing was written.
    bool 保存确认单(bool showMessage);
    // Loads the project's sheet, or a new one with the default agreement.
    void 确认单内容(const QString& projectNo);
    void 清空控件();
    // The channel choices of the project.
    void 获取资金渠道(const ConfirmationListEntry& entry);
    // Loads the lines of the sheet `number` into the funding grid.
    void 资金情况(const QString& number);
    void 计算();
    // Whether a line other than `row` (grid row) has exactly that channel.
    bool 有重复(const QString& text, int row) const;
    // The checks before the sheet is written; shows the first that fails.
    bool 数据完整性核对();
    // Label1(80) 打印输出: the sheet saved silently and handed on.
    void 打印输出();
    // The checks, the sheet saved silently and what the print panel issues of
    // it; nothing when a check refused it or it was not saved (said so).
    std::optional<SheetPrintJob> savedPrintJob();
    // Whether the boxes or lines differ from the sheet last handed on.
    bool changedSincePrint() const;
    // The funding grid's lines as one text.
    QString Str资金渠道() const;
    void Command1_Click(int index);
    void Command2_Click(int index);
    void List1_Click(int index);
    void Command3_Click();
    void List2_Click();
    void MSFlexGrid6_Click();
    void Text3_Change();
    void Text4_Change();

    ConfirmationLabels Label1{};
    std::array<QLineEdit*, 6> Text2{};       // Text2(4) is the agreement box below
    QPlainTextEdit* AgreementBox = nullptr;  // Text2(4): 约定, several lines
    std::array<QToolButton*, 3> Command2{};  // the pop-ups of Text2(1..3)
    std::array<QListWidget*, 3> List1{};
    std::array<QPushButton*, 2> Command1{};     // 添加渠道, 删除渠道
    platform::FlexGrid* MSFlexGrid6 = nullptr;  // the funding lines
    QLineEdit* Text3 = nullptr;                 // ratio or amount of the current line
    QLineEdit* Text4 = nullptr;                 // channel of the current line
    QToolButton* Command3 = nullptr;
    QListWidget* List2 = nullptr;     // the channel choices
    QLabel* Picture8 = nullptr;       // marks the current line
    QStringList ChannelAccountTexts;  // by the index of List2

    // The sheet typed and not saved, while it may be written: 保存 takes it.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override { return save(); }
    void DropUnsavedWork() override { hide(); }

private:
    void build();
    void wire();
    SheetTexts sheetTexts() const;
    int fundingLineCount() const;
    bool lineIsProportional(int row) const;
    int editMark(int row) const;
    void setLineState(int row, bool proportional, int mark);
    FundingLines fundingLines() const;
    // Writes the amounts back; a line the checks dropped leaves the grid.
    void showAmounts(const FundingLines& lines);
    void hideFundingEditors();
    // The lines as the store compares them: every value but the edit mark.
    FundingLines lineValues() const;
    // What the panel shows counts as stored (after a fill or a save).
    void markStored();
    void addFundingLine();
    void deleteFundingLine();

    ConfirmationListEntry entry_;  // the project shown
    SheetKey key_;                 // its sheet, once saved
    QString defaultAgreement_;
    SheetTexts printedTexts_;  // the sheet last handed on, as its panel held it
    FundingLines printedLines_;
    bool editing_ = false;      // opened to write, from the awaiting list
    app::UnsavedEdits edits_;   // the boxes as last filled or saved
    FundingLines storedLines_;  // the lines as last filled or saved
};

}  // namespace projects
