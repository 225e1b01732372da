#pragma once
// 设备信息: the modal dialog in which one equipment record is entered, shown
// and edited. The ledger opens it through EditEquipmentRecord with the
// category, the parent piece and the department, and puts the outcome into
// its own tree.
//
// record_dialog.cpp builds the dialog; record_save.cpp fills and saves it;
// record_copy.cpp makes numbered copies of the piece shown. The panels of
// its monitoring items and contractors are classes of their own.
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class MonthDropDown;
}

namespace equipment {

class MaintenanceUnitPanel;
class MonitoringItemPanel;
struct CodeSegment;

// What the ledger hands over.
struct EquipmentHandOver {
    bool adding = false;
    QString code;          // view: the selected node's code (a category's when a category is selected)
    QString categoryText;  // Text1: the category node's text
    QString categoryCode;  // its Tag
    QString parentText;    // Text2: add: the parent piece; view: the piece itself
    QString parentCode;    // its Tag: add: the parent's code; view: the piece's parent
    QString department;    // the department chosen in the ledger
};

// What the dialog did; nothing when it was left without a save.
struct EquipmentOutcome {
    enum class Kind { Added, Saved, Copied };
    Kind kind = Kind::Saved;
    QString code;
    QString name;
};

// The roles of the Text3 boxes, by their number.
enum RecordBox {
    kCodeBox = 0,
    kNameBox,
    kModelBox,
    kSpecBox,
    kBrandBox,
    kPriceBox,
    kPlaceBox,
    kWarrantyBox,
    kLifeBox,
    kIntervalBox,
    kStartBox,
    kTechBox,
    kNoteBox,
    kRecordBoxes
};

class frm设备信息 : public app::ChildDialog {
public:
    // Shows the dialog modally for the hand-over; its outcome once it closes.
    static std::optional<EquipmentOutcome> EditEquipmentRecord(const EquipmentHandOver& handOver,
                                                               QWidget* parent = nullptr);

    explicit frm设备信息(const EquipmentHandOver& handOver, QWidget* parent = nullptr);
    ~frm设备信息() override;

    void ShouInformation();
    // 保存: stores the record and closes the dialog.
    void SaveEquipment();
    // Checks and stores the record as 保存 does, the dialog left open: true
    // once stored.
    bool StoreEquipment();
    void LoadOwnersCommitteeList();
    void Command15_Click(int index);
    void Command5_Click();
    void Command6_Click();
    void Command13_Click();
    // Splits the code at the run of digits selected in Text2 into Text20 .. Text22.
    void PickCodeSegment();
    // Adds up to `count` copies of the piece `source`, numbered on from the
    // picked run; tells how it ended.
    void CopyEquipment(const QString& source, const CodeSegment& segment, qint64 count);

    // The text of Text3(i), single- or multi-line.
    QString boxText(int i) const;
    void setBoxText(int i, const QString& text);

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    std::array<QWidget*, kRecordBoxes> Text3{};  // QLineEdit, but QPlainTextEdit for the two long texts
    std::array<QLineEdit*, 13> TextB{};          // Text6 .. Text18 at 0 .. 12
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    std::array<QToolButton*, 7> Command15{};  // 5 and 6 sit on the contractor panel
    platform::MonthDropDown* MonthView1 = nullptr;
    QPushButton* Command1 = nullptr;        // 保存
    QPushButton* Command2 = nullptr;        // 退出
    QPushButton* Command5 = nullptr;        // 保养单位
    QPushButton* Command6 = nullptr;        // 监控项目设置
    QGroupBox* Frame1 = nullptr;            // 批量复制设备
    std::array<QLineEdit*, 4> CopyBoxes{};  // Text19 .. Text22
    QPushButton* Command13 = nullptr;       // 复制
    app::LoginStatusBar* StatusBar1 = nullptr;
    MaintenanceUnitPanel* Picture1 = nullptr;
    MonitoringItemPanel* Picture2 = nullptr;

    void setVisible(bool visible) override;
    // 退出 and Escape leave the dialog through the gate.
    void reject() override;

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void wire();
    void buildFields(QGridLayout* grid);
    // Shows `panel` over the field rows below `above`, the other panel hidden.
    void showPanelBelow(QWidget* panel, QWidget* above);
    QLineEdit* textB(int number) const { return TextB[size_t(number - 6)]; }

    EquipmentHandOver handOver_;
    std::optional<EquipmentOutcome> outcome_;
    QLineEdit* calendarBox_ = nullptr;  // the box the calendar writes into
    bool activated_ = false;
    bool onScreen_ = false;    // activation waits for it
    app::UnsavedEdits typed_;  // the record's boxes as last shown or stored
};

}  // namespace equipment
