#include "app/account_picker_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"

namespace app {

using platform::MsgBox;
using platform::Twips;

namespace {

QPointer<frm财务科目浏览>& instance() {
    static QPointer<frm财务科目浏览> w;
    return w;
}

}  // namespace

frm财务科目浏览* frm财务科目浏览::Default(const AccountListSettings& listSettings) {
    QPointer<frm财务科目浏览>& w = instance();
    if (w && w->unloaded_)
        delete w.data();
    if (!w) {
        w = new frm财务科目浏览(listSettings, MDIForm1::current());
        w->Load();
    }
    return w;
}

void frm财务科目浏览::Unload() { delete instance().data(); }

std::optional<FinanceAccount> frm财务科目浏览::choose(const QString& mode, const FinanceAccount& preset) {
    QPointer<frm财务科目浏览> w = Default();
    w->Command1Tag = mode;
    w->preset_ = preset;
    // Material prices keep the boxes of the last use; the node, if any, fills them.
    if (mode != kAccountModeMaterialPrice) {
        w->Text1[0]->setText(preset.code);
        w->Text1[1]->setText(preset.name);
    }
    if (w->exec() != QDialog::Accepted || !w)
        return std::nullopt;
    return FinanceAccount{w->Text1[0]->text(), w->Text1[1]->text()};
}

frm财务科目浏览::frm财务科目浏览(const AccountListSettings& listSettings, QWidget* parent)
    : ChildDialog(parent), listSettings_(listSettings) {
    setObjectName(QStringLiteral("frm财务科目浏览"));
    setWindowTitle(QStringLiteral("财务科目浏览"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Twips::toPixelsX(6210), Twips::toPixelsY(6690));

    ImageList1 = style()->standardIcon(QStyle::SP_FileIcon);

    auto* layout = new QVBoxLayout(this);
    TreeView1 = named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    layout->addWidget(TreeView1, 1);

    auto* boxes = new QGridLayout;
    const std::array<QString, 2> captions{QStringLiteral("代码"), QStringLiteral("名称")};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), captions[i]);
        Text1[i] = named<QLineEdit>(this, QStringLiteral("Text1(%1)").arg(i));
        // The account comes from the tree; typed text would name no account.
        Text1[i]->setReadOnly(true);
        Label1[i]->setBuddy(Text1[i]);
        boxes->addWidget(Label1[i], i, 0);
        boxes->addWidget(Text1[i], i, 1);
    }
    layout->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("选择"));
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("退出"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    wire();
}

frm财务科目浏览::~frm财务科目浏览() = default;

void frm财务科目浏览::wire() {
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frm财务科目浏览::Form_Load() { LoadAccountTree(); }

void frm财务科目浏览::LoadAccountTree() {
    platform::WaitCursor wait;
    struct Account {
        QString code;
        QString name;
        QString parent;
    };
    QList<Account> accounts;
    // Read to the end first: building the tree runs queries of its own.
    const db::Statement statement = AccountListStatement(listSettings_, platform::Clock::now());
    const db::Status read = db::forEach(statement.sql, statement.args, [&accounts](const db::Rows& row) {
        accounts.append({row.text(0), row.text(1), row.text(2)});
    });
    for (const Account& a : accounts) {
        QSet<QString> path{a.code};
        if (!placeAccount(a.code, a.name, a.parent, path))
            return;  // the reason has been shown
    }
    if (!read)
        Inform(read.error().description);
}

bool frm财务科目浏览::placeAccount(const QString& code, const QString& name, const QString& parentCode,
                                   QSet<QString>& path) {
    const QString key = AccountNodeKey(code);
    // In already: as the ancestor of an account before it, or an earlier row with the same code.
    if (TreeView1->contains(key))
        return true;
    QString parentKey;
    const QString parent = parentCode.trimmed();
    if (!parent.isEmpty()) {
        if (TreeView1->contains(AccountNodeKey(parent))) {
            parentKey = AccountNodeKey(parent);
        } else {
            const Added up = addShangJi(parent, path);
            if (up.failed)
                return false;
            // No such parent in 财务科目: the account becomes a root node, as any
            // ancestor above did, so it hangs under its nearest existing ancestor.
            if (!up.code.isEmpty())
                parentKey = AccountNodeKey(up.code);
        }
    }
    if (TreeView1->contains(key))  // the parent codes looped back to this account
        return true;
    return TreeView1->addNode(key, parentKey, AccountText(code, name), ImageList1);
}

QString frm财务科目浏览::AddShangJi(const QString& code) {
    QSet<QString> path;
    return addShangJi(code, path).code;
}

frm财务科目浏览::Added frm财务科目浏览::addShangJi(const QString& code, QSet<QString>& path) {
    if (TreeView1->contains(AccountNodeKey(code)))
        return {code};
    // A code met again on the way up: the parent codes go round in a circle.
    if (path.contains(code))
        return {};
    path.insert(code);
    // Ended accounts count: an ended parent still holds its children in force.
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 科目代号, 科目名称, 上级科目代号 FROM 财务科目 WHERE 科目代号 = ?"), {code});
    if (!row) {
        MsgBox::plain(row.error().description);
        return {QString(), true};
    }
    if (row->empty())
        return {};
    const QString found = row->text(0);
    if (!placeAccount(found, row->text(1), row->text(2), path))
        return {QString(), true};
    return {found};
}

void frm财务科目浏览::TreeView1_NodeClick(const QString& key) {
    if (key.isEmpty() || TreeView1->selectedKey().isEmpty())
        return;
    if (!TreeView1->childKeys(key).isEmpty()) {
        // A summary account is no choice.
        Text1[0]->clear();
        Text1[1]->clear();
        return;
    }
    const FinanceAccount account = SplitAccountText(TreeView1->text(key));
    Text1[0]->setText(account.code);
    Text1[1]->setText(account.name);
}

void frm财务科目浏览::Form_Activate() {
    if (const auto pre = PreselectionFor(Command1Tag, preset_)) {
        const QString key = TreeView1->findText(pre->text);
        if (!key.isEmpty()) {
            TreeView1->selectNode(key);
            TreeView1->ensureNodeVisible(key);
            if (pre->fillBoxes)
                TreeView1_NodeClick(key);
        }
    }
    shownCode_ = Text1[0]->text();
    shownName_ = Text1[1]->text();
    shownKey_ = TreeView1->selectedKey();
}

void frm财务科目浏览::Command1_Click() {
    // Nothing chosen yet, or a summary account (its boxes are empty).
    if (TreeView1->selectedKey().isEmpty() || Text1[0]->text().isEmpty())
        return;
    accept();
}

void frm财务科目浏览::Command2_Click() { leaveWithoutChoice(); }

void frm财务科目浏览::reject() { leaveWithoutChoice(); }

void frm财务科目浏览::leaveWithoutChoice() {
    // The next use starts from what this one came with.
    Text1[0]->setText(shownCode_);
    Text1[1]->setText(shownName_);
    TreeView1->selectNode(shownKey_);
    done(QDialog::Rejected);
}

void frm财务科目浏览::closeEvent(QCloseEvent* event) {
    unloaded_ = true;
    ChildDialog::closeEvent(event);
}

}  // namespace app
