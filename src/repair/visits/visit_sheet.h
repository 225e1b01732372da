#pragma once
// The visit sheet ("任务单及维修信息", the window's Picture1): one dispatched, closed and
// not yet visited order in read-only boxes, with the reporter's signature.
#include <QFrame>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "db/result.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform {
class ActionLabel;
}

namespace repair {

inline constexpr int kVisitSheetBoxes = 38;

// What the sheet shows of an order.
struct VisitSheetOrder {
    std::array<QString, kVisitSheetBoxes> boxes;  // Text8(0) … Text8(37); box 28 stays empty
    QString houseNature;                          // Label6(2)
    bool selfPaid = false;                        // Check5
    QVariant signature;                           // 签字笔迹 as stored
};

// The order `number` while it waits for its visit; nothing otherwise.
db::Result<std::optional<VisitSheetOrder>> ReadVisitSheet(const QString& number);

class VisitSheet : public QFrame {
public:
    explicit VisitSheet(QWidget* parent = nullptr);

    // Empties every box and locks it; the caption, the tick and the signature stay.
    void ClearVisitSheet();
    // Fills the sheet from the order; an order no longer waiting leaves it as it is.
    void ShowVisitSheet(const QString& number);

    std::array<QLineEdit*, kVisitSheetBoxes> Text8{};
    std::array<QLabel*, 3> Label6{};
    QCheckBox* Check5 = nullptr;
    platform::ActionLabel* Image3 = nullptr;  // the signature's thumbnail; a click enlarges it
    QPushButton* Command14 = nullptr;         // 维修图片
    QPushButton* Command5 = nullptr;          // 回访记录
    QPushButton* Command6 = nullptr;          // 关闭
    QToolButton* Image2_1 = nullptr;          // "Image2(1)": close
    QWidget* TitleRow = nullptr;              // dragging it moves the sheet
};

}  // namespace repair
