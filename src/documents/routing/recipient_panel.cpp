/*
 * Shows a document's recipient in three read-only boxes and lets the user pick another from a
 * department tree. LoadDepartments fills the tree with departments, a first click on one adds its
 * posts through AddPostNodes, and a click on a post writes the boxes. 获取收件岗位 writes the same boxes
 * from a stored post code. The post code and the English name have no box and live in postCode_
 * and englishName_, so code that changes the boxes has to change these two as well. Chosen puts
 * both halves together for the window.
 */
#include "documents/routing/recipient_panel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>

#include "documents/routing/routing_panels.h"
#include "platform/msg_box.h"
#include "platform/popup_place.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace documents {

using namespace recipient_labels;
using platform::Twips;

// The arrow is placed by the geometry of `beside`, so both need the same parent and the box must
// have its final place first. Without a box the caller places the arrow.
QToolButton* BoxArrow(QWidget* parent, int index, QLineEdit* beside) {
    auto* arrow = app::named<QToolButton>(parent, app::ArrayItemName("Picture8", index));
    arrow->setArrowType(Qt::DownArrow);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setAutoRaise(true);
    // Drawn on the white box, not in the header's caption colour.
    QPalette p = arrow->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        p.setColor(role, Qt::white);
    arrow->setPalette(p);
    // An auto-raise button paints no background of its own at rest, so the white set above needs
    // this fill to show.
    arrow->setAutoFillBackground(true);
    if (beside) {
        const QRect r = beside->geometry();
        // QRect::right() is the last pixel inside, hence the + 1. A box from x 50 to 249 with an
        // arrow 15 wide gives 249 - 15 + 1 = 235, and the arrow ends at 249 too. One pixel is left
        // free at top and bottom.
        arrow->setGeometry(r.right() - Twips::toPixelsX(225) + 1, r.top() + 1, Twips::toPixelsX(225), r.height() - 2);
        arrow->raise();
    }
    return arrow;
}

RecipientPanel::RecipientPanel(QWidget* window) : QFrame(window), window_(window) {
    setObjectName(QStringLiteral("Picture21"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    resize(Twips::toPixelsX(4095), Twips::toPixelsY(2175));
    app::Caption(Label1, this, kRecipientTitle, QStringLiteral("收件人设置"), 120, 90, 1500);
    const QStringList captions = {QStringLiteral("部门"), QStringLiteral("岗位"), QStringLiteral("姓名")};
    // The names and array slots run from 3 to 5, so Text1[0] to Text1[2] are not filled here.
    for (int i = 0; i < 3; ++i) {
        app::Caption(this, app::ArrayItemName("Label5", i + 3), captions[i], 120, 450 + i * 390, 500);
        Text1[std::size_t(i + 3)] = app::named<QLineEdit>(this, app::ArrayItemName("Text1", i + 3));
        // The recipient is the post picked or read, stored by its code: the
        // boxes show it and take no typing.
        Text1[std::size_t(i + 3)]->setReadOnly(true);
        Twips::place(Text1[std::size_t(i + 3)], 700, 420 + i * 390, 3200, 300);
    }
    // Comes after the loop, because BoxArrow reads the place of Text1[3].
    Picture8_9 = BoxArrow(this, 9, Text1[3]);
    app::Link(Label1, this, kRecipientOk, QStringLiteral("确定"), 1500, 1650, 500);
    app::Link(Label1, this, kRecipientBack, QStringLiteral("返回"), 2300, 1650, 500);
    app::Link(Label1, this, kRecipientClear, QStringLiteral("清除"), 3100, 1650, 500);
    hide();
    platform::KeepInsideHolder(this);

    // Taller than the panel: it hangs in the window, above the department's box.
    TreeView6 = app::named<platform::KeyedTree>(window, QStringLiteral("TreeView6"));
    TreeView6->setHeaderHidden(true);
    // Posts and holders show whole; a wide one scrolls sideways.
    TreeView6->header()->setStretchLastSection(false);
    TreeView6->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeView6->resize(Twips::toPixelsX(3345), Twips::toPixelsY(4635));
    TreeView6->hide();
    platform::KeepInsideHolder(TreeView6);

    const std::initializer_list<RecipientLabel> links = {kRecipientOk, kRecipientBack, kRecipientClear};
    app::ConnectActions(Label1, links, this, [this](RecipientLabel index) { Label1_Click(index); });
    // The window gives the links their hover look.
    for (RecipientLabel index : links)
        Label1[index]->installEventFilter(window_);
    connect(Picture8_9, &QToolButton::clicked, this, [this] { Picture8_Click(); });
    connect(TreeView6, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView6_NodeClick(key); });
}

void RecipientPanel::LoadDepartments(const QList<app::DepartmentRow>& departments) {
    TreeView6->clear();
    // A mark left from the old tree would keep a department's posts from being read into the new
    // one.
    loadedDepartments_.clear();
    englishNames_.clear();
    AddDepartmentNodes(*TreeView6, departments);
}

void RecipientPanel::获取收件岗位(const QString& postCode) {
    const db::Result<std::optional<RecipientPost>> recipient = ReadRecipientPost(postCode);
    // A failed read leaves the recipient shown before in place, boxes and code alike.
    if (!recipient) {
        platform::MsgBox::information(recipient.error().description);
        return;
    }
    if (!*recipient)
        return;
    Text1[3]->setText((*recipient)->department);
    Text1[4]->setText((*recipient)->post.name);
    postCode_ = postCode;
    Text1[5]->setText((*recipient)->post.holder);
    englishName_ = (*recipient)->post.englishName;
}

void RecipientPanel::Clear() {
    for (int i = 3; i <= 5; ++i)
        Text1[std::size_t(i)]->clear();
    // Chosen hands these back beside the box texts, so emptied boxes alone would still give the
    // old post's code.
    postCode_.clear();
    englishName_.clear();
}

Recipient RecipientPanel::Chosen() const {
    // The values follow the order of Recipient's fields, and all five are strings, so a swapped
    // pair would still compile.
    return {Text1[3]->text(), Text1[4]->text(), Text1[5]->text(), postCode_, englishName_};
}

void RecipientPanel::Label1_Click(RecipientLabel index) {
    switch (index) {
    case kRecipientOk:
    // Both links just close the panel, as a click in the tree has already written the pick.
    case kRecipientBack: hide(); break;
    case kRecipientClear: Clear(); break;
    default: break;
    }
}

void RecipientPanel::Picture8_Click() {
    if (TreeView6->isVisible()) {
        TreeView6->hide();
        return;
    }
    // Above the department's box, right edges lined up.
    const QPoint corner = Text1[3]->mapTo(window_, QPoint(Text1[3]->width(), 0));
    // The tree's bottom right corner lands on the box's top right one: with the corner at (400,
    // 500), a tree of 220 by 300 moves to (180, 200).
    TreeView6->move(corner.x() - TreeView6->width(), corner.y() - TreeView6->height());
    TreeView6->show();
    TreeView6->raise();
}

void RecipientPanel::TreeView6_NodeClick(const QString& key) {
    if (key.startsWith(u'$')) {
        if (!loadedDepartments_.contains(key)) {
            // A failed read leaves the department unmarked, and the next click reads again.
            if (AddPostNodes(*TreeView6, key, englishNames_))
                loadedDepartments_.insert(key);
            TreeView6->setExpanded(key, true);
        }
        return;
    }
    if (!key.startsWith(u'G'))
        return;
    const PostText post = SplitPostText(TreeView6->text(key));
    // A department's text is its code, a blank and its name, so the post splitter serves to drop
    // the code.
    Text1[3]->setText(SplitPostText(TreeView6->text(TreeView6->parentKey(key))).name);
    Text1[4]->setText(post.name);
    postCode_ = post.code;
    Text1[5]->setText(post.holder);
    // A key without an entry gives an empty name, so the last holder's name does not stay behind.
    englishName_ = englishNames_.value(key);
    TreeView6->hide();
}

}  // namespace documents
