/*
 * Reads the pictures and the signature of a task order from the database, writes them to files and
 * shows them. The table kKinds ties each kind of picture to its file name, title and category. In
 * OrderPicturePanel, setOrder has to come before load, which fills the title and the picture; a
 * double click then finds the kind again from the title and opens its file. SignatureEnlargement
 * reads the file that LoadSignature wrote, so that call has to come first.
 */
#include "repair/order_picture_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/panel_look.h"
#include "app/picture_file.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "platform/twips.h"

namespace repair {

using platform::Twips;

namespace {

const QString kTitle = QStringLiteral("维修任务单相关图片");
const QString kNoPicture = QStringLiteral("无维修相关图片！");

// The file name serves both writing and opening a picture, and the mark must occur in the row's
// own title and in no other, since PictureOfTitle takes the first match.
struct PictureKind {
    OrderPicture picture;
    const char* file;
    const char* title;
    const char* titleMark;  // what a title holding it is recognised by
    const char* category;   // 图片类别 of a closing picture
};

// Both fault titles contain 故障现象, so their marks are the person instead. The category is null for
// the reporter's picture, which ReadOrderPicture takes from another table without using it.
const PictureKind kKinds[] = {
    {OrderPicture::ReporterFault, "报修人故障现象.jpg", "【故障现象(报修人)】", "报修人", nullptr},
    {OrderPicture::RepairerFault, "维修人故障现象.jpg", "【故障现象(维修人)】", "维修人", "故障现象"},
    {OrderPicture::RepairProcess, "维修过程.jpg", "【维修过程】", "维修过程", "维修过程"},
};

// Falls back to the first row, so the reference is valid even for a value not in the table.
const PictureKind& kindOf(OrderPicture picture) {
    for (const PictureKind& k : kKinds)
        if (k.picture == picture)
            return k;
    return kKinds[0];
}

// The first row's column, Null when there is no row.
db::Result<QVariant> firstColumn(const QString& sql, const QVariantList& args) {
    const auto row = db::firstRow(sql, args);
    if (!row)
        return row.error();
    // No row and a Null column look the same to the callers: no picture. Only a failed query is an
    // error.
    return row->empty() ? QVariant() : row->value(0);
}

}  // namespace

QString PictureFileName(OrderPicture picture) { return QString::fromUtf8(kindOf(picture).file); }

QString PictureTitle(OrderPicture picture) { return kTitle + QString::fromUtf8(kindOf(picture).title); }

// The bare title the panel starts with holds no mark and gives nullopt.
std::optional<OrderPicture> PictureOfTitle(const QString& title) {
    for (const PictureKind& k : kKinds)
        if (title.contains(QString::fromUtf8(k.titleMark)))
            return k.picture;
    return std::nullopt;
}

// The reporter's picture is found by the order's ID, the closing pictures by its number and
// category, so both keys must belong to the same order. Where several rows match, the one with the
// lowest ID is shown.
db::Result<QVariant> ReadOrderPicture(OrderPicture picture, qint64 id, const QString& number) {
    if (picture == OrderPicture::ReporterFault)
        return firstColumn(QStringLiteral("SELECT J图片 FROM PG派工单附件 WHERE PG派工单ID = ? ORDER BY ID"), {id});
    return firstColumn(
        QStringLiteral("SELECT 图片 FROM PG销单过程图片 WHERE 维修单编号 = ? AND 图片类别 = ? ORDER BY ID"),
        {number, QString::fromUtf8(kindOf(picture).category)});
}

// Also leaves the signature in kSignatureFile, from which Image4_Click loads the enlargement. The
// file name is the same for every order, so loading another signature reuses it.
db::Result<QPixmap> LoadSignature(const QString& number) {
    const auto column = firstColumn(QStringLiteral("SELECT 签字笔迹 FROM PG派工单 WHERE 编号 = ?"), {number});
    if (!column)
        return column.error();
    return app::WritePictureFile(*column, kSignatureFile).picture;
}

// ---------------------------------------------------------------------------

SignatureEnlargement::SignatureEnlargement(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture1"));
    app::SetUpFloatingPanel(this);
    Label = app::named<QLabel>(this, QStringLiteral("Label"));
    Label->setText(QStringLiteral("笔迹原图"));
    Image5 = app::named<QLabel>(this, QStringLiteral("Image5"));
    Image5->setScaledContents(true);
    Image5->setMinimumSize(Twips::toPixelsX(3000), Twips::toPixelsY(1500));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    QWidget* titleRow = app::PanelTitleRow(this, Label);
    close_ = app::AddTitleButton(titleRow, QStringLiteral("Image2(4)"));
    layout->addWidget(titleRow);
    layout->addWidget(Image5, 1);
    resize(Twips::toPixelsX(4500), Twips::toPixelsY(2400));
    wire();
}

void SignatureEnlargement::wire() { connect(close_, &QToolButton::clicked, this, &QWidget::hide); }

// Works as a switch: one click on the thumbnail shows the enlargement, the next hides it, and an
// empty thumbnail always hides it. The panel's parent must be an ancestor of Image4, as mapTo
// requires.
void SignatureEnlargement::Image4_Click(const QLabel* Image4) {
    if (Image4->pixmap().isNull()) {
        hide();
        return;
    }
    // Taken from the file and not from the thumbnail, so the file must still hold the signature
    // the thumbnail shows.
    Image5->setPixmap(QPixmap(app::PictureFilePath(kSignatureFile)));
    const QPoint thumbnail = Image4->mapTo(parentWidget(), QPoint(0, 0));
    // Puts the panel's bottom edge 15 twips above the thumbnail. For a thumbnail at y 300 and a
    // panel 160 high, the top is 140 less that gap.
    move(thumbnail.x(), thumbnail.y() - height() - Twips::toPixelsY(15));
    setVisible(!isVisible());
    raise();
}

// ---------------------------------------------------------------------------

OrderPicturePanel::OrderPicturePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture14"));
    app::SetUpFloatingPanel(this);
    Label5_32 = app::named<QLabel>(this, QStringLiteral("Label5(32)"));
    Label5_32->setText(kTitle);
    Command12 = app::NewButton(this, QStringLiteral("Command12"), QStringLiteral("故障现象(报修人)"));
    Command13 = app::NewButton(this, QStringLiteral("Command13"), QStringLiteral("故障现象(维修工)"));
    Command16 = app::NewButton(this, QStringLiteral("Command16"), QStringLiteral("维修过程"));
    Image6 = app::named<QLabel>(this, QStringLiteral("Image6"));
    Image6->setScaledContents(true);
    Image6->setToolTip(QStringLiteral("双击查看原图"));
    // QLabel has no signal for a double click, so eventFilter catches it.
    Image6->installEventFilter(this);
    Label17 = app::named<QLabel>(this, QStringLiteral("Label17"));
    Label17->setText(kNoPicture);
    Label17->setStyleSheet(QStringLiteral("color: red;"));
    Label17->hide();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command12, Command13, Command16})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // The notice shows in the middle of the empty picture area.
    auto* area = new QGridLayout;
    area->addWidget(Image6, 0, 0);
    area->addWidget(Label17, 0, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    // The picture ends 105 twips above the panel's bottom, frame included.
    layout->setContentsMargins(2, 2, 2, qMax(0, Twips::toPixelsY(105) - frameWidth()));
    QWidget* titleRow = app::PanelTitleRow(this, Label5_32);
    close_ = app::AddTitleButton(titleRow, QStringLiteral("Image2(5)"));
    layout->addWidget(titleRow);
    layout->addLayout(buttons);
    layout->addLayout(area, 1);
    resize(Twips::toPixelsX(7200), Twips::toPixelsY(6000));
    wire();
}

void OrderPicturePanel::wire() {
    connect(close_, &QToolButton::clicked, this, &QWidget::hide);
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
}

// Only remembers the order; a picture already on show stays until the next load.
void OrderPicturePanel::setOrder(qint64 id, const QString& number) {
    orderId_ = id;
    orderNumber_ = number;
}

// Takes position and height from the caller but keeps the panel's own width, then acts as if
// Command12 had been pressed.
void OrderPicturePanel::ShowAt(int left, int top, int height) {
    setGeometry(left, top, width(), height);
    show();
    raise();
    Command12_Click();
}

// Clearing the picture also disarms the double click, which does nothing while Image6 is empty.
void OrderPicturePanel::showNoPicture() {
    Image6->clear();
    Label17->show();
}

// The title changes before the query, so it names the requested kind even when reading fails. The
// notice is hidden first because an earlier load may have left it up. Every way out either
// replaces the old picture or clears it.
void OrderPicturePanel::load(OrderPicture picture) {
    Label17->hide();
    Label5_32->setText(PictureTitle(picture));
    const auto column = ReadOrderPicture(picture, orderId_, orderNumber_);
    if (!column) {
        // Comes before the message, so the previous picture is gone while the error is shown.
        showNoPicture();
        app::ShowSystemError(column.error());
        return;
    }
    const app::PictureFile file = app::WritePictureFile(*column, PictureFileName(picture));
    // A null picture covers both an order without one and a file that could not be written; only
    // the second adds a message to the notice.
    if (file.picture.isNull()) {
        showNoPicture();
        if (file.writeFailed)
            app::Inform(QStringLiteral("图片文件不能写入：") + app::PictureFilePath(PictureFileName(picture)));
        return;
    }
    Image6->setPixmap(file.picture);
}

void OrderPicturePanel::Image6_DblClick() {
    if (Image6->pixmap().isNull())
        return;
    // The title tells which file belongs to the picture on show, since load sets both; no separate
    // field has to be kept in step.
    if (const auto picture = PictureOfTitle(Label5_32->text()))
        app::OpenForUser(app::PictureFilePath(PictureFileName(*picture)), QStringLiteral("图片文件"));
}

// Returning true ends the handling of the double click here; other events take their normal
// course.
bool OrderPicturePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image6 && event->type() == QEvent::MouseButtonDblClick) {
        Image6_DblClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace repair
