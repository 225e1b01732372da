#pragma once
// The other-records panel of 工程项目事务处理 (Picture9(3), "其他记录"): the
// construction records of the opened project, entered in their grid with a
// file each (Picture11 on the file cell, Picture12(0) to choose or open it).
#include <QByteArray>
#include <QFrame>
#include <QString>
#include <array>
#include <optional>

#include "projects/transactions/transaction_store.h"
#include "projects/transactions/transactions_labels.h"

class QLineEdit;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace projects {

class OtherRecordsPanel : public QFrame {
public:
    // The panel acts on the project `opened` gives.
    explicit OtherRecordsPanel(OpenedProject opened, QWidget* parent = nullptr);

    // Fills the grid with the records of the opened project; the editor and
    // the file panels hidden.
    void open();

    // A new record with a name, recorder or file typed or chosen, not saved.
    QString unsavedWork() const;
    bool saveUnsavedWork() { return 保存其他记录(); }

    void 添加其他记录();
    // False when the new record was refused (said so) or nothing was written.
    bool 保存其他记录();
    // The whole file, or nothing after telling the user it is missing.
    std::optional<QByteArray> FileToByte(const QString& path);
    // The stored file written into the Temp folder; "" when there is none.
    QString 下载记录原件(const QString& fileName, qint64 recordId);
    void 记录原件选择();
    void 记录原件();  // Label1(63)
    void Command11_Click(int index);
    void MSFlexGrid6_Click();
    void Text10_Change();
    void Text10_KeyPress(int key);

private:
    TransactionLabels Label1{};
    platform::FlexGrid* MSFlexGrid6 = nullptr;  // MSFlexGrid6(3)
    QLineEdit* Text10 = nullptr;                // the cell editor
    QFrame* Picture11 = nullptr;                // the file cell's link
    QFrame* Picture12_0 = nullptr;              // the file panel
    QLineEdit* Text11 = nullptr;
    std::array<QPushButton*, 3> Command11{};

    void build();
    void wire();
    void placeRecordEditor();
    // A path in the file panel, open to choose the new row's file, goes into
    // that row's file cell, as 确定 puts it there.
    void takeChosenPath();

    OpenedProject opened_;
    // The record whose stored file the file panel opens.
    qint64 fileRecordId_ = 0;
    // The grid row the file panel chooses a file for.
    int fileRow_ = 0;
};

}  // namespace projects
