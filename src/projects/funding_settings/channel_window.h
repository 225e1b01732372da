#pragma once
// 工程项目资金渠道设置: the list of funding channels, where one is added,
// renamed or deleted. Other tables hold a channel by its name, so a rename or
// a delete here leaves them as they are.
#include <QString>

#include "app/child_window.h"

class QLineEdit;
class QPushButton;

namespace platform {
class FlexGrid;
}  // namespace platform

namespace projects {

// Columns of the channel grid.
enum ChannelColumn { kChannelSerial = 0, kChannelName, kChannelId };

// The message of a name that another listed channel has already.
QString ChannelExistsMessage(const QString& name);

class frm工程项目资金渠道设置 : public app::ChildWindow {
public:
    explicit frm工程项目资金渠道设置(QWidget* parent = nullptr);

    void 获取资金渠道();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void MSFlexGrid1_Click();

    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

    // A name typed in the editor, for a new channel or over the chosen one.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

private:
    void Form_Load() override;
    void wire();
    void openEditor(int row, const QString& text);
    void backToIdle();
    // Whether `name` is held by a listed channel other than the row being edited.
    bool nameTaken(const QString& name) const;
    // A name typed over the chosen channel goes through the gate before the
    // editor leaves it; false while it is kept unsaved.
    bool leaveRename();
    // The grid's highlight back on the row the editor lies on.
    void keepChosenRowSelected();

    app::AddMode addMode_;
    // The row chosen for a rename or a delete, and its key.
    int chosenRow_ = -1;
    qint64 chosenId_ = 0;
};

}  // namespace projects
