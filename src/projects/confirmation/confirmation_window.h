#pragma once
// 工程确认: the approved small engineering projects of one category in four
// lists by their confirmation state, with the panels where the funder's
// confirmation sheet is drawn up, issued and answered.
//
// confirmation_window.cpp builds the frame and the list panels, places the
// panels and wires the window; the handlers live in confirmation_frame.cpp
// (the load, the category, the lists and their grids, the labels) and
// confirmation_search.cpp (the application sheet and the search of the
// lists). Each dialog panel is its own class, opened with the project it
// shows, telling the window how it ended:
//   ApplicationSheetView        Picture14, the project's application sheet
//   confirmation_sheet_panel.*  Picture3, the sheet and its funding lines
//   sheet_print_panel.*         Picture10, the sheet issued as a document
//   sheet_processing_panel.*    Picture11, the funder's answer
//   revocation_panel.*          Picture9, a project revoked
// confirmation_labels.* names the Label1 array; the rules beside them:
// confirmation_lists.*, sheet_store.*, funding_lines.*, sheet_document.*,
// confirmation_document.*, funds_freeze.*, confirmation_answer.*,
// signed_pictures.*.
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/write_outcome.h"
#include "projects/confirmation/confirmation_labels.h"
#include "projects/confirmation/confirmation_lists.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QToolButton;

namespace platform {
class FlexGrid;
}

namespace projects {

class ApplicationSheetView;
class ConfirmationSheetPanel;
class RevocationPanel;
class SheetPrintPanel;
class SheetProcessingPanel;

// The list grids' 工程地点 column takes the width the others leave, never
// less than that many twips.
inline constexpr int kWideningColumn = 4;
inline constexpr int kListAddressColumnMinimum = 1200;

class frm工程确认 : public app::ChildWindow {
public:
    explicit frm工程确认(QWidget* parent = nullptr);
    ~frm工程确认() override;

    // ---- load, lists and labels (confirmation_frame.cpp)
    void 获取工程类别();
    void 获取约定();
    // Each reloads its list for the category in Text10, its count and grid.
    void 获取待确认项目();
    void 获取确认中项目();
    void 获取已确认项目();
    void 获取未确认项目();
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
    // Writes out and opens the stored document of the confirming grid's
    // current project.
    void 确认单打印();
    // The lists read again after a panel's write, the panel closed; a write
    // another user was first to is told.
    void afterIssue(app::WriteOutcome outcome);
    void afterAnswer(app::WriteOutcome outcome);
    void afterRevocation(app::WriteOutcome outcome);

    // The panels' work typed and not stored, named by panel; each panel's
    // own save takes its part, the first refusal stops.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // ---- application sheet and search (confirmation_search.cpp)
    // Shows the application sheet of the project `projectNumber`; nothing
    // when there is no such project.
    void 申请单内容(const QString& projectNumber);
    // The search of list panel 0..3 (Command8..Command11) and its reset.
    void Search_Click(int panel);
    void Search_Change(int panel);

    QList<OfficeName> OfficeNames;
    ConfirmationLists lists;
    QString DefaultAgreementText;  // 约定 of a new sheet
    // Per list panel: the grid row the next search starts from.
    std::array<int, 4> SearchFrom{1, 1, 1, 1};

    // ---- controls
    ConfirmationLabels Label1{};
    std::array<QFrame*, 3> Picture1{};  // top, bottom and left bars
    QStackedWidget* ListPanels = nullptr;
    QFrame* Picture2 = nullptr;
    QFrame* Picture4 = nullptr;
    QFrame* Picture5 = nullptr;
    QFrame* Picture6 = nullptr;
    QFrame* Picture13 = nullptr;                // the category pop-up
    ApplicationSheetView* Picture14 = nullptr;  // the application sheet
    std::array<QLabel*, 5> Image1{};
    QLineEdit* Text10 = nullptr;
    QToolButton* Command7 = nullptr;
    QListWidget* List4 = nullptr;
    // The search boxes and buttons of the four list panels, in panel order
    // (Text1/Command8, Text11/Command9, Text12/Command10, Text13/Command11).
    std::array<QLineEdit*, 4> SearchBox{};
    std::array<QPushButton*, 4> SearchButton{};
    std::array<QFrame*, 4> Shape{};  // the frames around the list grids
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    platform::FlexGrid* MSFlexGrid4 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    ConfirmationSheetPanel* Picture3 = nullptr;
    RevocationPanel* Picture9 = nullptr;
    SheetPrintPanel* Picture10 = nullptr;
    SheetProcessingPanel* Picture11 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void LoadOfficeNames();
    void buildTopBar();
    void buildNavigation();
    void buildListPanels();
    void wire();
    void placeFloatingPanels();
    // Fits list panel 0..3's frame, grid and search line to its size.
    void fitListPanel(int panel);
    void fitListGrid(platform::FlexGrid* grid);
    // Shows the list panel of that navigation label.
    void showList(int labelIndex);
    // Fills `list` into `grid` and `entries`, writes the count into Label1(countLabel).
    void loadList(ConfirmationList list, platform::FlexGrid* grid, ConfirmationEntries& entries,
                  ConfirmationLabel countLabel);
    // The grid's current entry row, or 0 when the row shows no project.
    int projectRow(platform::FlexGrid* grid, const ConfirmationEntries& entries) const;
    // The project of the grid's current row, for a panel to open over the
    // others: their work is asked about once first (`kept` keeps its own).
    // The project is found again after, as a save may read the list anew;
    // nothing when the user stays or the project left the list.
    std::optional<ConfirmationListEntry> entryThroughGate(platform::FlexGrid* grid, const ConfirmationEntries& entries,
                                                          const app::UnsavedWorkHolder* kept = nullptr);
    // The sheet panel opened on `entry`; the print panel of the sheet left goes.
    void openSheet(const ConfirmationListEntry& entry, bool edit);
};

}  // namespace projects
