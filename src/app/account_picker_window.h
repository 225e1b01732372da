#pragma once
// The finance-account picker: the accounts of 财务科目 as a tree, each under
// its parent account, from which the user chooses a leaf account.
//
// Callers call choose() with their mode and the account they hold; the caller
// writes the account handed back into its own controls.
//
// The buttons only hide the window, so the tree, the selection and the boxes
// are kept for the next use; the close box unloads it, and the next use loads
// a new one, which reads the accounts again.
#include <QIcon>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

#include "app/account_picker_rules.h"
#include "app/child_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class KeyedTree;
}  // namespace platform

namespace app {

class frm财务科目浏览 : public ChildDialog {
public:
    // The single instance, loaded on first use with the given account-list
    // settings; later calls return it as it is.
    static frm财务科目浏览* Default(const AccountListSettings& listSettings = {});
    // Unloads the instance, if any.
    static void Unload();
    // Shows the picker modally in `mode` (see kAccountMode... in
    // account_picker_rules.h) on the account the caller holds: in mode
    // "有偿服务材料毛利" it selects that account's node, in the other modes the
    // boxes show it too. The account chosen with 选择; nothing when left with
    // 退出, Esc or the close box.
    static std::optional<FinanceAccount> choose(const QString& mode, const FinanceAccount& preset = {});

    explicit frm财务科目浏览(const AccountListSettings& listSettings, QWidget* parent = nullptr);
    ~frm财务科目浏览() override;

    // Adds the node of the account with this code, after the nodes of those of
    // its ancestors that are not in the tree yet; gives the account's code, or
    // the empty text when 财务科目 has no such account. Parent codes that lead
    // nowhere (missing or looping) end at a root node.
    QString AddShangJi(const QString& code);

    void TreeView1_NodeClick(const QString& key);
    void Command1_Click();
    void Command2_Click();
    void reject() override;

    platform::KeyedTree* TreeView1 = nullptr;
    std::array<QLineEdit*, 2> Text1{};
    std::array<QLabel*, 2> Label1{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QIcon ImageList1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Added {
        QString code;  // the account's code; empty when 财务科目 has no such account
        bool failed = false;
    };

    void wire();
    void Form_Load() override;
    void Form_Activate() override;
    void LoadAccountTree();
    Added addShangJi(const QString& code, QSet<QString>& path);
    bool placeAccount(const QString& code, const QString& name, const QString& parentCode, QSet<QString>& path);
    void leaveWithoutChoice();

    AccountListSettings listSettings_;
    bool unloaded_ = false;
    // The caller's mode and account, for this use.
    QString Command1Tag;
    FinanceAccount preset_;
    // What the boxes and the tree held once shown: 退出 puts it back.
    QString shownCode_;
    QString shownName_;
    QString shownKey_;
};

}  // namespace app
