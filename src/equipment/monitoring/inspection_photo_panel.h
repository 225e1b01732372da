#pragma once
// Picture3 "巡检图片": the first photo of an inspection record, stretched
// over Image3, in a panel the user drags about. The photo is written to its
// file in the work folder first; a click on it opens that file.
#include <QFrame>

#include "db/result.h"

class QLabel;
class QToolButton;

namespace platform {
class ActionLabel;
class DraggablePanel;
}  // namespace platform

namespace equipment {

inline const QString kInspectionPhotoFile = QStringLiteral("巡检图片.jpg");

class InspectionPhotoPanel : public QFrame {
public:
    explicit InspectionPhotoPanel(QWidget* parent);

    // Shows the record's first attachment in the middle of the window; a
    // record without one leaves the panel as it is. Bytes that are no
    // picture are neither written nor shown: the photo stays empty.
    db::Status ShowRecord(qint64 recordId);
    bool hasPicture() const { return hasPicture_; }

    platform::ActionLabel* Image3 = nullptr;
    QLabel* Label1 = nullptr;       // the hint
    QToolButton* Image2 = nullptr;  // "Image2(0)": closes the panel

private:
    void wire();
    void Image3_Click();

    platform::DraggablePanel* drag_ = nullptr;
    bool hasPicture_ = false;
};

}  // namespace equipment
