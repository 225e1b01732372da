// The department and post pickers: three trees with the same departments,
// the posts of a department read on its first click in each tree. The
// recipient panel's tree is filled the same way.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include "documents/routing/routing_panels.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"

namespace documents {

namespace {

// A key is one mark and a code: '$' before a department's code, 'G' before a post's. key.mid(1)
// gives the code back, so "$03" leads to department 03.
bool IsDepartment(const QString& key) { return key.startsWith(u'$'); }
bool IsPost(const QString& key) { return key.startsWith(u'G'); }

}  // namespace

void ShowCheckBoxes(platform::KeyedTree& tree, bool on) {
    tree.setCheckBoxes(on);
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A state is set just on items that have none, so turning the boxes on twice keeps the
            // ticks already made.
            if (item->data(0, Qt::CheckStateRole).isNull())
                item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // Qt draws a box as long as this role holds a value, whatever the flags say, so the
            // value itself is removed. The ticks go with it.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

void AddDepartmentNodes(platform::KeyedTree& tree, const QList<app::DepartmentRow>& departments) {
    const app::DepartmentPictures pictures{QApplication::style()->standardIcon(QStyle::SP_DirIcon),
                                           QApplication::style()->standardIcon(QStyle::SP_DirIcon)};
    for (const app::DepartmentRow& row : departments) {
        if (!row.parent.isEmpty())
            continue;
        tree.addNode(u'$' + row.code, QString(), row.code + u' ' + row.name, pictures.top);
        app::AddDepartmentChildren(tree, departments, row.code, pictures);
    }
}

// False means the read failed and its message was shown. A department without posts gives true, so
// the callers mark it as read and don't ask for its posts again.
bool AddPostNodes(platform::KeyedTree& tree, const QString& key, QHash<QString, QString>& englishNames) {
    const db::Result<QList<PostRow>> posts = ReadDepartmentPosts(key.mid(1));
    if (!posts) {
        platform::MsgBox::information(posts.error().description);
        return false;
    }
    static const QIcon postIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const PostRow& post : *posts) {
        const QString postKey = u'G' + post.code;
        // A post already in the tree stays as it is.
        if (tree.contains(postKey) ||
            !tree.addNode(postKey, key, PostNodeText(post.code, post.name, post.holder), postIcon))
            continue;
        // The node's text carries code, name and holder but not the English name, which is kept
        // beside the tree under the node's key.
        englishNames.insert(postKey, post.englishName);
    }
    return true;
}

// The callers use the result without a null check, so a new PostTree value needs its case here.
platform::KeyedTree* RoutingPanel::treeOf(PostTree tree) const {
    switch (tree) {
    case PostTree::TreeView1: return TreeView1;
    case PostTree::TreeView4: return TreeView4;
    case PostTree::TreeView5: return TreeView5;
    }
    return nullptr;
}

bool RoutingPanel::LoadDepartmentTree() {
    const app::DepartmentPictures pictures{QApplication::style()->standardIcon(QStyle::SP_DirIcon),
                                           QApplication::style()->standardIcon(QStyle::SP_DirIcon)};
    const PostTree trees[] = {PostTree::TreeView1, PostTree::TreeView4, PostTree::TreeView5};
    for (PostTree tree : trees) {
        // Nodes and marks are emptied together: a department still marked as read would not get
        // its posts again in the rebuilt tree.
        treeOf(tree)->clear();
        loadedDepartments_[std::size_t(tree)].clear();
        postTags_[std::size_t(tree)].clear();
    }
    if (const db::Status read = app::LoadDepartmentTree(*TreeView1, DepartmentList, app::DepartmentsByPosition,
                                                        pictures);
        !read) {
        platform::MsgBox::information(read.error().description);
        return false;
    }
    // These two are built from DepartmentList after the load above has succeeded; when it fails
    // they stay empty.
    for (PostTree tree : {PostTree::TreeView4, PostTree::TreeView5})
        AddDepartmentNodes(*treeOf(tree), DepartmentList);
    return true;
}

void RoutingPanel::添加岗位信息(const QString& key, PostTree tree) {
    if (!AddPostNodes(*treeOf(tree), key, postTags_[std::size_t(tree)]))
        return;
    // Marked after a successful read, so a failed one is tried again on the next click.
    loadedDepartments_[std::size_t(tree)].insert(key);
}

void RoutingPanel::TreeView_NodeClick(PostTree tree, const QString& key) {
    platform::KeyedTree* view = treeOf(tree);
    if (IsDepartment(key)) {
        if (!loadedDepartments_[std::size_t(tree)].contains(key)) {
            // The posts about to be added come without ticks, so a tick left on the department
            // would not match them.
            if (view->checkBoxes())
                view->setChecked(key, false);
            添加岗位信息(key, tree);
            view->setExpanded(key, true);
        }
        return;
    }
    if (!IsPost(key))
        return;
    const QString departmentText = view->text(view->parentKey(key));
    const QString nodeText = view->text(key);
    const QString englishName = postTags_[std::size_t(tree)].value(key);
    switch (tree) {
    case PostTree::TreeView4: {
        if (TreeView4->checkBoxes())
            return;
        Text12[0]->setText(departmentText);
        const qsizetype bracket = nodeText.indexOf(u'[');
        // A node "12 Clerk[X]" shows here as "12 Clerk"; the holder waits in pickedHolder_ until
        // the step is added.
        Text12[1]->setText(bracket < 0 ? nodeText : nodeText.left(bracket));
        pickedHolder_ = SplitPostText(nodeText).holder;
        pickedEnglishName_ = englishName;
        break;
    }
    case PostTree::TreeView5:
        Text1[0]->setText(departmentText);
        // The whole text goes in, bracket included, because 修改流转环节 splits code, name and holder
        // out of this box again.
        Text1[1]->setText(nodeText);
        stepEnglishName_ = englishName;
        TreeView5->hide();
        break;
    case PostTree::TreeView1: break;
    }
}

void RoutingPanel::TreeView4_NodeCheck(const QString& key) {
    // The posts are read before the tick is passed down, or there would be no nodes to take it.
    if (IsDepartment(key) && !loadedDepartments_[4].contains(key))
        添加岗位信息(key, PostTree::TreeView4);
    岗位选择(key, PostTree::TreeView4);
    添加下级节点岗位(key, PostTree::TreeView4);
}

// Copies the node's box to the posts directly under it. Departments below are left to 添加下级节点岗位.
void RoutingPanel::岗位选择(const QString& key, PostTree tree) {
    platform::KeyedTree* view = treeOf(tree);
    const bool checked = view->isChecked(key);
    for (const QString& child : view->childKeys(key))
        if (IsPost(child))
            view->setChecked(child, checked);
}

// Walks down through the departments under the node, reading posts not yet read, so one tick high
// in the tree can cause many reads. It ends where a department has no departments below it.
void RoutingPanel::添加下级节点岗位(const QString& key, PostTree tree) {
    platform::KeyedTree* view = treeOf(tree);
    const bool checked = view->isChecked(key);
    for (const QString& child : view->childKeys(key)) {
        if (!IsDepartment(child))
            continue;
        // Set before the calls below, since both take the state to pass on from the child's own
        // box.
        view->setChecked(child, checked);
        if (!loadedDepartments_[std::size_t(tree)].contains(child))
            添加岗位信息(child, tree);
        岗位选择(child, tree);
        添加下级节点岗位(child, tree);
    }
}

}  // namespace documents
