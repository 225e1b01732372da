#pragma once
// The frame the record dialog's two list panels share: a list of the rows
// of the equipment shown, boxes of the selected row, 新增/取消, 删除, 确定,
// 退出 and a closing picture. Edit mode shows and saves the selected row;
// new mode (新增 reads 取消) saves a new one. The derived panel knows its
// table and boxes.
#include <QFrame>
#include <QString>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "db/result.h"
#include "equipment/ledger/item_store.h"

class QGridLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace equipment {

// Object names of a panel's controls, in the order of EntryPanel's members.
struct EntryPanelNames {
    const char* panel;
    const char* list;
    const char* add;
    const char* remove;
    const char* save;
    const char* close;
    const char* image;
};

class EntryPanel : public QFrame {
public:
    // Empties the list and reads the rows of `code` into it (none for a blank
    // code); selects the first or the last entry, or enters new mode.
    void open(const QString& code);
    // While the panel holds an entry typed or changed and not saved with 确定,
    // the message that names it; empty otherwise.
    QString unconfirmedEntry() const;
    // Whether the entry in the boxes may be left (the panel closed or hidden,
    // the list read again): nothing unconfirmed, or the user lets the typing
    // go when asked, after which it counts as dropped.
    bool mayLeaveEntry();
    // What the panel's entries are called, e.g. "保养单位信息".
    const QString& title() const { return title_; }
    // Saves the entry in the boxes as 确定 does: true once nothing is left
    // unconfirmed (a refusal shows its message).
    bool confirmEntry();
    // The entry in the boxes is let go: they count as confirmed.
    void dropEntry() { typed_.markSaved(); }

    QListWidget* list = nullptr;
    QPushButton* addButton = nullptr;     // 新增 / 取消
    QPushButton* deleteButton = nullptr;  // 删除
    QPushButton* saveButton = nullptr;    // 确定
    QPushButton* closeButton = nullptr;   // 退出
    QToolButton* closeImage = nullptr;

protected:
    enum class Opening { First, Last };
    EntryPanel(QWidget* dialog, const EntryPanelNames& names, const QString& title, Opening opening);
    // The grid under the title row for the boxes; the list stands left of it
    // and the buttons below it.
    QGridLayout* fields() const { return fields_; }
    // The equipment whose rows are listed.
    const QString& code() const { return code_; }
    // Connects the panel's own controls and watches `boxes`, those of an
    // entry; the derived constructor calls it last.
    void wire(QList<QWidget*> boxes);

    virtual db::Result<QList<PanelEntry>> readEntries(const QString& code) = 0;
    // Fills the boxes from the row `id`; false when the row is gone.
    virtual db::Result<bool> showRow(qint64 id) = 0;
    virtual void clearBoxes() = 0;
    virtual QWidget* firstBox() const = 0;
    // Checks the boxes before a save: the entry text of what they hold, or
    // nothing when a check refused them (its message shown).
    virtual std::optional<QString> checkedEntry() = 0;
    // Writes the boxes into the row `id`; the rows changed.
    virtual db::Result<int> updateRow(qint64 id) = 0;
    // Writes the boxes into a new row of `code`; its ID.
    virtual db::Result<qint64> addRow(const QString& code) = 0;
    virtual db::Result<int> deleteRow(qint64 id) = 0;
    virtual QString deleteQuestion() const = 0;

private:
    void List_Click();
    void Close_Click();
    void showSelected();
    void enterNewMode();
    void New_Click();
    void Save_Click();
    void Delete_Click();

    QGridLayout* fields_ = nullptr;
    app::AddMode addMode_;
    app::UnsavedEdits typed_;  // the boxes as last shown or saved
    Opening opening_;
    QString code_;                      // the equipment whose rows are listed
    QListWidgetItem* shown_ = nullptr;  // the entry the boxes were last filled from
    QString title_;
};

}  // namespace equipment
