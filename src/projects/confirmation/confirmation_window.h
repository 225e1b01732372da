#pragma once
// 工程确认: the approved small engineering projects of one category in four
// lists by their confirmation state, with the sheet panel where the funder's
// confirmation is drawn up and the read-only application sheet.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "projects/confirmation/confirmation_lists.h"
#include "projects/confirmation/sheet_records.h"

class QCalendarWidget;
class QDate;
class QFrame;
class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QToolButton;

namespace platform {
class FlexGrid;
}

namespace projects {

// The list grids' 工程地点 column takes the width the others leave, never
// less than that many twips.
inline constexpr int kWideningColumn = 4;
inline constexpr int kListAddressColumnMinimum = 1200;

// The property that keeps the size a dialog panel is drawn in; a narrow
// window shows less of it.
inline const char* const kDesignSize = "designSize";

// The number line of a sheet panel whose sheet is not saved yet.
inline const QString kNewSheetNumber = QStringLiteral("编号:【保存时自动生成】");

class frm工程确认 : public app::ChildWindow {
public:
    explicit frm工程确认(QWidget* parent = nullptr);
    ~frm工程确认() override;

    void 获取工程类别();
    void 获取约定();
    // Each reloads its list for the category in Text10, its count and grid.
    void 获取待确认项目();
    void 获取确认中项目();
    void 获取已确认项目();
    void 获取未确认项目();
    void 待确认列表();
    void 确认中列表();
    void 已确认列表();
    void 未确认列表();

    // Shows the application sheet of the project `projectNumber`; nothing
    // when there is no such project.
    void 申请单内容(const QString& projectNumber);
    void 附件列表(const QString& projectNumber);

    void Command7_Click();
    void List4_Click();
    void Label1_Click(int index);
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid2_Click();
    void MSFlexGrid2_DblClick();
    void MSFlexGrid3_Click();
    void MSFlexGrid3_DblClick();
    void MSFlexGrid4_Click();
    void MSFlexGrid4_DblClick();
    void MSFlexGrid8_Click();
    // The search of list panel 0..3 (Command8..Command11) and its reset.
    void Search_Click(int panel);
    void Search_Change(int panel);

    QList<OfficeName> OfficeNames;
    ConfirmationLists lists;
    QString DefaultAgreementText;  // 约定 of a new sheet

    std::array<QFrame*, 3> Picture1{};  // top, bottom and left bars
    QStackedWidget* ListPanels = nullptr;
    QFrame* Picture2 = nullptr;
    QFrame* Picture3 = nullptr;  // the sheet panel
    QFrame* Picture4 = nullptr;
    QFrame* Picture5 = nullptr;
    QFrame* Picture6 = nullptr;
    QFrame* Picture13 = nullptr;  // the category pop-up
    QFrame* Picture14 = nullptr;  // the application sheet
    std::array<QLabel*, 121> Label1{};
    std::array<QLabel*, 5> Image1{};
    QLineEdit* Text10 = nullptr;
    QToolButton* Command7 = nullptr;
    QListWidget* List4 = nullptr;
    // The search boxes and buttons of the four list panels, in panel order
    // (Text1/Command8, Text11/Command9, Text12/Command10, Text13/Command11).
    std::array<QLineEdit*, 4> SearchBox{};
    std::array<QPushButton*, 4> SearchButton{};
    std::array<QFrame*, 4> Shape{};  // the frames around the list grids
    std::array<QPlainTextEdit*, 10> Text20{};
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    platform::FlexGrid* MSFlexGrid4 = nullptr;
    platform::FlexGrid* MSFlexGrid8 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QString Picture3Tag;  // "待确认|" or "已确认|" and the list index

    // -- revocation panel --
    QFrame* Picture9 = nullptr;
    QPlainTextEdit* Text5 = nullptr;  // the reason
    QString Picture9Tag;              // the project to revoke
    void 工程撤销处理();
    void buildRevocationPanel();

    // -- print panel --
    QFrame* Picture10 = nullptr;
    std::array<QLineEdit*, 2> Text6{};       // the template, the document's name
    std::array<QPushButton*, 5> Command5{};  // 退出, 确定, 搜索合同文件, 搜索合同模版文件, 保存…
    QLabel* Label2 = nullptr;
    void buildPrintPanel();
    // Label1(80) 打印输出: the sheet saved silently, the print panel opened.
    void 打印输出();
    void 读入模板默认路径();
    void 保存模板路径();
    // Makes the document from the template, fills, protects and stores it in
    // the sheet; false, after saying why, when it was not made.
    bool Word文件生成();
    // The funding grid's lines as one text.
    QString Str资金渠道() const;
    // Stores the work folder's file `fileName` in the sheet `sheetNo`.
    bool 保存确认单文件(const QString& sheetNo, const QString& fileName);
    // Writes out and opens the stored document of the confirming grid's
    // current project.
    void 确认单打印();
    void Command5_Click(int index);
    // 确定: the document, then the funds freeze and the issue date together.
    void 确认单出具();
    // The awaiting entry of the sheet shown; null when it awaits no more.
    const ConfirmationListEntry* sheetEntry() const;
    // After an issue, or when another user was first: the lists read again,
    // the panels closed.
    void leaveIssue(bool issued);
    // -- end of print panel --

    // -- sheet panel --
    // Creates the sheet of the project shown, with its lines, and numbers it.
    void 新确认单();
    // Rewrites the sheet shown and its lines; false when nothing was written.
    bool 保存确认单(bool showMessage);
    // Loads the project's sheet, or a new one with the default agreement.
    void 确认单内容(const QString& projectNo);
    void 清空控件();
    // The channel choices of the project in that row of the awaiting grid.
    void 获取资金渠道(int row);
    // Loads the lines of the sheet `number` into the funding grid.
    void 资金情况(const QString& number);
    void 计算();
    // Whether a line other than `row` (grid row) has exactly that channel.
    bool 有重复(const QString& text, int row) const;
    // The checks before the sheet is written; shows the first that fails.
    bool 数据完整性核对();
    void Command1_Click(int index);
    void Command2_Click(int index);
    void List1_Click(int index);
    void Command3_Click();
    void List2_Click();
    void MSFlexGrid6_Click();
    void Text3_Change();
    void Text4_Change();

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
    QString Label26Tag;               // the number of the sheet loaded

private:
    void buildSheetPanel();
    SheetTexts sheetTexts() const;
    int fundingLineCount() const;
    bool lineIsProportional(int row) const;
    int editMark(int row) const;
    void setLineState(int row, bool proportional, int mark);
    FundingLines fundingLines() const;
    // Writes the amounts back; a line the checks dropped leaves the grid.
    void showAmounts(const FundingLines& lines);
    void hideFundingEditors();
    void addFundingLine();
    void deleteFundingLine();

public:
    // -- end of sheet panel --

    // -- processing panel --
    QFrame* Picture11 = nullptr;
    void buildProcessingPanel();
    // Fills the panel for entry `listIndex` of the confirming list: the
    // issued sheet and its pictures; an answer begun for another sheet is
    // cleared.
    void 获取确认单内容(int listIndex);
    // Records the funder's answer; false, with nothing written, when a check
    // failed or the write failed; true when it was written or another user
    // had answered meanwhile (the panel then closes).
    bool 确认完成处理();
    // Picks a picture, stores it with the project and adds it to the strip.
    void 添加图片附件();
    // Removes nothing: stored pictures stay with the project.
    void 删除图片附件();
    void Command4_Click(int index);
    void Image3_Click(int index);
    void Command6_Click();
    void MonthView1_DateClick(const QDate& day);

    platform::FlexGrid* MSFlexGrid7 = nullptr;  // the pictures, one column each
    // Per strip column: the attachment ID of a picture added while the panel
    // is open, 0 for one loaded with the sheet.
    QList<qint64> MSFlexGrid7ColData;
    std::array<QPushButton*, 2> Command4{};   // 添加, 删除
    std::array<QToolButton*, 2> Image3{};     // 确认, 未确认
    QFrame* Shape2 = nullptr;                 // Shape2(47): the frame around the chosen answer
    QString Shape2Tag = QStringLiteral("0");  // "0" 确认, "1" 未确认
    QLineEdit* Text8 = nullptr;               // the date of the answer
    QToolButton* Command6 = nullptr;
    QCalendarWidget* MonthView1 = nullptr;
    QLineEdit* Text7 = nullptr;       // the signer
    QPlainTextEdit* Text9 = nullptr;  // the funder's opinion
    QString ProcessingSheetNumber;    // the sheet the answer boxes were filled for

private:
    // Puts `picture` into a new strip column; `name` goes into the hidden
    // row, `id` into the column data.
    void addStripPicture(const QImage& picture, const QString& name, qint64 id);
    void clearAnswer();

public:
    // -- end of processing panel --

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // An action label of the Label1 array, dispatched by Label1_Click.
    QLabel* actionLabel(QWidget* parent, int index, const QString& caption);

private:
    void Form_Load() override;
    void Form_Activate() override;
    void LoadOfficeNames();
    void buildTopBar();
    void buildNavigation();
    void buildListPanels();
    void buildSheetFrame();
    void buildApplicationPanel();
    void wire();
    void wireSheet();
    void placeFloatingPanels();
    void fitListPanel(int panel);
    void fitListGrid(platform::FlexGrid* grid);
    // Shows the list panel of that navigation label (30, 31, 36, 38).
    void showList(int labelIndex);
    // Loads `list` into `entries`, writes the count into Label1(countLabel).
    bool loadList(ConfirmationList list, QList<ConfirmationListEntry>& entries, int countLabel);
    // The grid's current entry row, or 0 when the row shows no project.
    int projectRow(platform::FlexGrid* grid, const QList<ConfirmationListEntry>& entries) const;
    void openSheet(const ConfirmationListEntry& entry, bool edit, const QString& tag);
};

}  // namespace projects
