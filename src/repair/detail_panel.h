#pragma once
// The floating detail panels of the repair lists: one record in read-only
// boxes beside their captions, two to a row, under a blue title row with a
// close icon, and a row of buttons at the bottom. The contact-sheet window
// shows the originating order and the contact sheet in two of them; each
// window fills the boxes with its own statement.
#include <QFrame>
#include <QList>
#include <QString>
#include <QVariant>

#include "output/contact_sheet_page_window.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace repair {

// A box of a panel: its index in the box array, its caption, and whether it
// takes a row of its own.
struct DetailField {
    int index;
    const char* caption;
    bool wide;
};

class DetailPanel : public QFrame {
public:
    // A hidden, draggable panel of `window` named `name`; its boxes are named
    // `boxName`(index), one per field (indices 0..fields-1), in the order given.
    DetailPanel(QWidget* window, const QString& name, const QString& titleName, const QString& title,
                const QString& closeName, const QString& boxName, const QList<DetailField>& fields);

    // A button at the end of the bottom row.
    QPushButton* addButton(const QString& name, const QString& caption);
    // Every box empty and locked.
    void clearBoxes();
    // Shows the panel in front of everything.
    void bringUp();

    QLabel* title = nullptr;
    QToolButton* closeIcon = nullptr;
    QList<QLineEdit*> boxes;  // by index

private:
    QHBoxLayout* buttons_ = nullptr;
};

// An order's workers as the panels show them: their names (WorkerNames), and
// " (由报修人指定)" when the reporter chose them; empty for no workers.
QString PanelWorkers(const QVariant& workers, const QVariant& chosenByReporter);

// The boxes Text3(0..18) of a contact-sheet panel as the printed page takes them.
output::ContactSheetPrint SheetPrintOf(const QList<QLineEdit*>& text3);

}  // namespace repair
