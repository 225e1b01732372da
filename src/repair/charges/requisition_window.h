#pragma once
// 维修材料领用单查询: the stock requisitions that closings posted for the
// user's department, narrowed by recipient or task order, and the printed
// requisition sheets of the ticked ones, each with a Codabar bar code of its
// serial. The window reads only.
//
// requisition_window.cpp builds the controls, wires them and holds the list
// and its ticks; requisition_sheet.cpp the sheet's preview and its printing.
// Its rules: requisition_rules.* (the statement, the texts, the sheet's layout).
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "app/child_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace platform {
class FlexGrid;
}

namespace repair {

// Columns of the list that the window and the sheet read.
enum RequisitionColumn { kRequisitionColTick = 1, kRequisitionColNumber = 6, kRequisitionColCollected = 9 };

struct DepartmentStaffEntry {
    QString 工号;
    QString 姓名;
};

// The sheet preview: a white picture that keeps what is drawn on it (the
// ruled lines and the bar code) while hidden or covered; labels and buttons
// are its children.
class RequisitionSheetPanel : public QWidget {
public:
    explicit RequisitionSheetPanel(QWidget* parent);
    // White with the ruled lines and the title's underline.
    void clearDrawing();
    QImage& canvas() { return canvas_; }
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage canvas_;
};

class frm维修材料领用单查询 : public app::ChildWindow {
public:
    explicit frm维修材料领用单查询(QWidget* parent = nullptr);
    ~frm维修材料领用单查询() override;

    void 读入领用人信息();
    void 查询();
    // Fills the sheet from the grid's current row and draws its bar code;
    // false when that requisition is no longer there (the user is told).
    bool 显示打印内容();
    // The filled sheet as one document on the chosen printer; false after a
    // failure, which is shown and leaves no page behind.
    bool PrintRequisitionSheet();

    // Whether a data row is ticked.
    bool ticked(int row) const;
    QString statusPanelText(int panel) const;
    QPrinter& printer();

    QList<DepartmentStaffEntry> DepartmentStaff;

    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLineEdit* Text2 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 2> Image1{};

    RequisitionSheetPanel* Picture3 = nullptr;
    std::array<QLabel*, 23> Label2{};
    QLabel* Label3 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command15 = nullptr;

protected:
    QSize sizeHint() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load() override;
    void wire();
    void buildSheetPanel();
    void setTicked(int row, bool on);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void Text1_Change();
    void List1_Click();
    void MSFlexGrid1_Click();
    void Picture1_Resize();

    std::array<QLabel*, 2> statusPanels_{};
    std::unique_ptr<QPrinter> printer_;
    bool printerChosen_ = false;
    QString printFile_;  // the PDF file chosen, before the numbering of a run
    int documentsInRun_ = 0;
    int previewedRow_ = 0;
    int ticksAtPreview_ = 0;
    QStringList sheetValues_;  // the values the sheet shows and prints, as read
};

// The second form of the window differs only in its design geometry.
using frm维修材料领用单查询New = frm维修材料领用单查询;

}  // namespace repair
