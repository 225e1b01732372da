#pragma once
// The attachments of the order being closed (Picture13): survey and repair
// pictures the closer adds from picture files, opens in the desktop's viewer
// and deletes again. Each is a row of PG派工单附件 holding the whole file.
#include <QByteArray>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QString>

#include "db/result.h"

class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform {
class FlexGrid;
}

namespace repair {

// The 属性 texts of the two kinds of picture the closing adds.
inline const QString kSurveyPicture = QStringLiteral("销单 勘查图片");
inline const QString kRepairPicture = QStringLiteral("销单 维修图片");

// The file dialog's filter: picture files whatever the letter case of their extension.
QString AttachmentFileFilter();

// The chosen file's name without its folders ("/" or "\" ends a folder).
QString AttachmentFileName(const QString& path);
// 后缀: the text after the first "." of the file's name; empty (stored as
// Null) when the name has no "." or nothing follows it.
QString AttachmentSuffix(const QString& path);
// "维修单:" + number + " , 维修项目:" + repair item.
QString AttachmentInfoLine(const QString& orderNumber, const QString& repairItem);
// The delete question, naming the kind by the text after the first blank of 属性.
QString DeleteAttachmentQuestion(const QString& attribute);
// Whether the desktop's viewer may open an attachment of this name: pictures
// (.jpg, .jpeg, .bmp, .png in any letter case) only.
bool IsViewablePicture(const QString& fileName);
// Where an attachment named `name` is written to be opened: a plain file of
// the work folder's Temp; empty when the name leaves nothing usable.
QString AttachmentFilePath(const QString& name);

struct AttachmentRow {
    qint64 id = 0;
    QString attribute;  // 属性, "" for Null
    QString fileName;   // 文件名, "" for Null
    QString staffNo;    // CzyDH, "" for Null
};

struct NewAttachment {
    qint64 orderId = 0;
    QString attribute;
    QString fileName;
    QString suffix;  // empty: Null
    QByteArray content;
    QString staffNo;
    QDateTime addedAt;
};

// Stores an attachment; its new ID.
db::Result<qint64> StoreAttachment(const NewAttachment& attachment);
// Deletes attachment `id` only while it is still `staffNo`'s; the rows deleted (0 or 1).
db::Result<int> DeleteAttachment(qint64 id, const QString& staffNo);
// The stored bytes of attachment `id`; Null when it is gone or holds none.
db::Result<QVariant> ReadAttachmentContent(qint64 id);

class ClosingAttachmentsPanel : public QFrame {
public:
    explicit ClosingAttachmentsPanel(QWidget* parent = nullptr);

    // 维修附件 for the opened order: nothing without an order number;
    // otherwise the panel is centred in its parent, shown when hidden and
    // hidden when shown, and its list reloaded for `orderId` either way.
    void toggleFor(qint64 orderId, const QString& orderNumber, const QString& repairItem);
    // The order whose attachments are listed and receive new ones.
    qint64 orderId() const { return orderId_; }

    // Fills the list with the attachments of `orderId`; the last row is current.
    void LoadClosingAttachments(qint64 orderId);
    // Lets the user choose a picture file and stores it under the panel's order.
    void AddAttachmentPicture(const QString& attribute);
    void Command49_Click() { AddAttachmentPicture(kSurveyPicture); }
    void Command50_Click() { AddAttachmentPicture(kRepairPicture); }
    // 删除图片: the current row's attachment, when the user added it.
    void Command51_Click();
    void Command48_Click() { hide(); }
    // A click on "查看" opens the row's attachment; any click selects the row.
    void MSFlexGrid5_Click();
    void MSFlexGrid5_DblClick();

    QLineEdit* Text18 = nullptr;
    platform::FlexGrid* MSFlexGrid5 = nullptr;
    QPushButton* Command49 = nullptr;  // 添加勘查图片
    QPushButton* Command50 = nullptr;  // 添加维修图片
    QPushButton* Command51 = nullptr;  // 删除图片
    QPushButton* Command48 = nullptr;  // 关闭
    QToolButton* Image1_0 = nullptr;   // "Image1(0)": the close icon

private:
    // Connects the controls to their handlers.
    void wire();

    int attachmentRows() const;
    void appendRow(const AttachmentRow& row);
    void selectWholeRow();
    void openCurrent();

    qint64 orderId_ = 0;
};

}  // namespace repair
