#include "platform/msg_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <algorithm>

namespace platform {

namespace {
MsgResponder& responder() {
    static MsgResponder r;
    return r;
}
QPointer<QWidget>& parentWidget() {
    static QPointer<QWidget> p;
    return p;
}

QMessageBox::Icon toQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

// The window manager writes the title in its own font, often bold and larger
// than the program's, between the window's icon and its three buttons. Qt
// sizes a box for its text and leaves too little room for a title longer
// than a short text.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    font.setPointSizeF(std::max<qreal>(font.pointSizeF(), 11));
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 10;
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 4 * bar;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
}  // namespace

QString programTitle() { return QStringLiteral("Vantrel"); }

// The program reaches its users as a file named after the program; the name the
// build gives its binary (estate-client, a test program's) is no name they know.
QString programFileTitle() { return programTitle(); }

MsgAnswer MsgBox::show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    const MsgRecord record{text, title.isEmpty() ? programTitle() : title, icon, buttons, Qt::PlainText};
    if (responder())
        return responder()(record);

    QMessageBox box(toQt(icon), record.title, text, toQt(buttons), parentWidget());
    box.setTextFormat(record.format);
    makeRoomForTitle(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default:
        // Closing the box with Esc or the title bar: the safe answer.
        return buttons == MsgButtons::Ok      ? MsgAnswer::Ok
               : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                              : MsgAnswer::Cancel;
    }
}

void MsgBox::information(const QString& text, const QString& title) {
    show(text, MsgButtons::Ok, MsgIcon::Information, title);
}

void MsgBox::plain(const QString& text, const QString& title) { show(text, MsgButtons::Ok, MsgIcon::None, title); }

bool MsgBox::question(const QString& text, const QString& title, MsgIcon icon) {
    return show(text, MsgButtons::YesNo, icon, title) == MsgAnswer::Yes;
}

void MsgBox::setParentWidget(QWidget* parent) { parentWidget() = parent; }

void MsgBox::setResponder(MsgResponder r) { responder() = std::move(r); }

}  // namespace platform
