#pragma once
// The recipient panel of 新建文件 (Picture21): the post a document is shown
// as addressed to, with its department and holder, picked in the department
// tree TreeView6 or read with a stored document.
#include <QFrame>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>

#include "app/department_tree.h"
#include "app/label_array.h"

class QLineEdit;
class QToolButton;

namespace platform {
class KeyedTree;
}  // namespace platform

namespace documents {

namespace recipient_labels {

// The panel's members of the window's label array Label1.
enum RecipientLabel : int {
    kRecipientTitle = 51,
    kRecipientOk = 52,
    kRecipientBack = 53,
    kRecipientClear = 54,
    kRecipientLabelCount
};

}  // namespace recipient_labels

using recipient_labels::RecipientLabel;

// The recipient as the panel shows it: what it hands back.
struct Recipient {
    QString department;   // Text1(3): the department's name
    QString post;         // Text1(4): the post's name
    QString holder;       // Text1(5)
    QString postCode;     // the post picked or read, stored with the document
    QString englishName;  // the holder's English name
};

// The drop-down arrow on the right end of the white box `beside`, named
// Picture8(`index`): the pickers of the header and the recipient's tree.
QToolButton* BoxArrow(QWidget* parent, int index, QLineEdit* beside);

class RecipientPanel : public QFrame {
public:
    // The panel on `window`, which holds the tree over it and gives the links
    // their hover look; hidden.
    explicit RecipientPanel(QWidget* window);

    // The departments the tree offers; their posts are read on a
    // department's first click.
    void LoadDepartments(const QList<app::DepartmentRow>& departments);
    // The stored recipient post `postCode` with its department and holder;
    // a post no longer found changes nothing.
    void 获取收件岗位(const QString& postCode);
    // Empties the boxes and forgets the post.
    void Clear();
    // What the boxes show, with the post last picked or read.
    Recipient Chosen() const;

    app::LabelArray<RecipientLabel, recipient_labels::kRecipientLabelCount> Label1;
    // Text1(3) to Text1(5): the department, post and name.
    std::array<QLineEdit*, 6> Text1{};
    // Picture8(9): opens the tree above the department's box.
    QToolButton* Picture8_9 = nullptr;
    platform::KeyedTree* TreeView6 = nullptr;

private:
    void Label1_Click(RecipientLabel index);
    void Picture8_Click();
    void TreeView6_NodeClick(const QString& key);

    QWidget* window_;
    QString postCode_;     // Text1(4)'s Tag
    QString englishName_;  // Text1(5)'s Tag
    QSet<QString> loadedDepartments_;
    QHash<QString, QString> englishNames_;  // by post node
};

}  // namespace documents
