#pragma once
// The pictures of a task order: the reporter's fault photo among the order's
// attachments, the repairer's fault and repair photos among the closing
// pictures, and the reporter's signature in the order itself. A stored
// picture is never shown straight from the database: it is written to its
// file in the work folder first, the file the shell opens on a double click.
#include <QFrame>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/result.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace repair {

enum class OrderPicture { ReporterFault, RepairerFault, RepairProcess };

// The fixed file name of each picture ("报修人故障现象.jpg", …, "签字笔迹.jpg").
QString PictureFileName(OrderPicture picture);
inline const QString kSignatureFile = QStringLiteral("签字笔迹.jpg");
// The panel's title while it shows the picture: "维修任务单相关图片【…】".
QString PictureTitle(OrderPicture picture);
// The picture a title names, tested in the order reporter, repairer, process;
// nothing for a title that names none.
std::optional<OrderPicture> PictureOfTitle(const QString& title);

// The stored bytes of the order's picture: the first attachment of order `id`,
// or the first closing picture of its kind for order `number`; Null when there is none.
db::Result<QVariant> ReadOrderPicture(OrderPicture picture, qint64 id, const QString& number);

// The reporter's signature of order `number`, written to kSignatureFile; a
// null picture when the order has none (the old file stays).
db::Result<QPixmap> LoadSignature(const QString& number);

// Picture1: the signature's enlargement "笔迹原图" above its thumbnail.
class SignatureEnlargement : public QFrame {
public:
    explicit SignatureEnlargement(QWidget* parent = nullptr);

    // A click on the thumbnail `Image4` (a child of this panel's parent or of
    // a widget inside it): an empty thumbnail hides the panel; otherwise the
    // signature file is loaded again, the panel placed with its left edge on
    // the thumbnail's and its bottom 15 twips above the thumbnail's top, shown
    // when it was hidden and hidden when it was shown.
    void Image4_Click(const QLabel* Image4);

    QLabel* Label = nullptr;  // 笔迹原图
    QLabel* Image5 = nullptr;

private:
    void wire();

    QToolButton* close_ = nullptr;  // "Image2(4)"
};

// Picture14: one picture of an order at a time, chosen by three buttons.
class OrderPicturePanel : public QFrame {
public:
    explicit OrderPicturePanel(QWidget* parent = nullptr);

    // The order whose pictures the buttons read: its ID for the reporter's
    // photo, its number for the repairer's. Kept until set again.
    void setOrder(qint64 id, const QString& number);
    qint64 orderId() const { return orderId_; }
    const QString& orderNumber() const { return orderNumber_; }

    // 相关图片: the panel at `left`, `top` with `height` (the width stays), in
    // front, showing the reporter's photo; the picture reaches to 105 twips
    // above the panel's bottom.
    void ShowAt(int left, int top, int height);

    void Command12_Click() { load(OrderPicture::ReporterFault); }
    void Command13_Click() { load(OrderPicture::RepairerFault); }
    void Command16_Click() { load(OrderPicture::RepairProcess); }
    // Opens the shown picture's file, chosen by the title, with the shell;
    // nothing while no picture is shown.
    void Image6_DblClick();

    QLabel* Label5_32 = nullptr;  // "Label5(32)": the title
    QLabel* Image6 = nullptr;
    QLabel* Label17 = nullptr;  // 无维修相关图片！
    QPushButton* Command12 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command16 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    void load(OrderPicture picture);
    void showNoPicture();

    QToolButton* close_ = nullptr;  // "Image2(5)"

    qint64 orderId_ = 0;
    QString orderNumber_;
};

}  // namespace repair
