#include "settings/area_settings_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/login_status_bar.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "settings/area_scope.h"
#include "settings/staff_assignment_routines.h"
#include "settings/window_frame.h"

namespace settings {

using platform::MsgBox;
using platform::Twips;

namespace {

const QString kAdd = QStringLiteral("新增");
const QString kCancelAdd = QStringLiteral("取消新增");
const QString kGenerated = QStringLiteral("<保存时自动生成>");
const QString kTitle = QStringLiteral("系统提示");

void inform(const QString& text) {
    MsgBox::show(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitle);
}

}  // namespace

QString FormatAreaCode(qint64 serial) { return QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0')); }

db::Result<AreaNumber> NextAreaNumber() {
    db::Result<QVariant> max = db::scalar(QStringLiteral("SELECT max(流水号) AS LSH FROM 区域设置"));
    if (!max)
        return max.error();
    AreaNumber next;
    next.serial = max->isNull() ? 1 : max->toLongLong() + 1;
    for (;;) {
        next.code = FormatAreaCode(next.serial);
        db::Result<bool> taken = db::exists(
            QStringLiteral("SELECT 区域编号 FROM 区域设置 WHERE 区域编号 = ?"
                           " UNION ALL SELECT 区域码 FROM 区域对应管理处 WHERE 区域码 = ?"
                           " UNION ALL SELECT 区域号 FROM 区域管理人员 WHERE 区域号 = ?"
                           " UNION ALL SELECT 区域号 FROM PG区域维修人员 WHERE 区域号 = ?"),
            {next.code, next.code, next.code, next.code});
        if (!taken)
            return taken.error();
        if (!*taken)
            return next;
        ++next.serial;
    }
}

frm区域设置::frm区域设置(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm区域设置"));
    setWindowTitle(QStringLiteral("区域设置"));
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    setFixedSize(Twips::toPixelsX(8625), Twips::toPixelsY(5235));

    auto label = [this](int index, const QString& text) {
        Label1[index] = new QLabel(text, this);
        Label1[index]->setObjectName(QStringLiteral("Label1(%1)").arg(index));
        return Label1[index];
    };
    auto heading = [](QLabel* l, const char* colour) {
        QFont f(QStringLiteral("微软雅黑"));
        f.setPointSizeF(10.5);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color:%1").arg(QLatin1String(colour)));
    };
    heading(label(0, QStringLiteral("区域列表")), "#000080");
    heading(label(4, QStringLiteral("区域设置")), "#800000");
    const QFont songti(QStringLiteral("宋体"), 9);
    label(1, QStringLiteral("区域编号"))->setFont(songti);
    label(2, QStringLiteral("区域名称"))->setFont(songti);
    label(3, QStringLiteral("区域说明"))->setFont(songti);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QPlainTextEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text3->setTabChangesFocus(true);

    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), kAdd);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("保存"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("删除"));
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("退出"));
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    StatusBar1 = new app::LoginStatusBar(this);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1[0]);
    left->addWidget(List1, 1);
    auto* boxes = new QGridLayout;
    boxes->addWidget(Label1[1], 0, 0);
    boxes->addWidget(Text1, 0, 1);
    boxes->addWidget(Label1[2], 1, 0);
    boxes->addWidget(Text2, 1, 1);
    boxes->addWidget(Label1[3], 2, 0, Qt::AlignTop);
    boxes->addWidget(Text3, 2, 1);
    boxes->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(Label1[4]);
    right->addLayout(boxes, 1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    wire();
}

void frm区域设置::wire() {
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frm区域设置::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
}

void frm区域设置::Form_Load() {
    UseFixedFrame(this);
    app::CenterInMdiClient(this);
    StatusBar1->showLogin();
    iniText();
    LoadAreaList();
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    else
        enterAddMode();
}

bool frm区域设置::adding() const { return Command1->text() == kCancelAdd; }

void frm区域设置::enterAddMode() {
    Command1->setText(kCancelAdd);
    Command2->setEnabled(true);
    Command3->setEnabled(false);
    Text1->setText(kGenerated);
}

qint64 frm区域设置::selectedId() const {
    const QListWidgetItem* item = List1->currentItem();
    return item && List1->currentRow() >= 0 ? item->data(Qt::UserRole).toLongLong() : -1;
}

void frm区域设置::iniText() {
    Text1->clear();
    Text2->clear();
    Text3->clear();
    shownId_ = -1;
}

void frm区域设置::LoadAreaList() {
    const QSignalBlocker quiet(List1);
    List1->clear();
    ForEachArea([this](const QString& text, qint64 id) {
        auto* item = new QListWidgetItem(text, List1);
        item->setData(Qt::UserRole, id);
    });
    List1->setCurrentRow(-1);
}

void frm区域设置::List1_Click() {
    const qint64 id = selectedId();
    if (id < 0)
        return;
    iniText();
    Command1->setText(kAdd);
    db::Result<db::Rows> rows = db::select(
        QStringLiteral("SELECT 区域编号, 区域名称, 区域说明 FROM 区域设置 WHERE ID = ? ORDER BY 区域编号"), {id});
    if (!rows)
        return ShowSystemError(rows.error());
    if (!rows->next()) {
        if (rows->error())
            return ShowSystemError(*rows->error());
        // Deleted at another station meanwhile: nothing to show or change.
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        return;
    }
    Text1->setText(rows->text(0));
    Text2->setText(rows->text(1));
    Text3->setPlainText(rows->text(2));
    shownId_ = id;
    Command2->setEnabled(true);
    Command3->setEnabled(true);
}

void frm区域设置::Command1_Click() {
    if (!adding()) {
        Command1->setText(kCancelAdd);
        Text1->setText(kGenerated);
        Text2->clear();
        Text2->setFocus();
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        return;
    }
    Command1->setText(kAdd);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    List1_Click();
}

void frm区域设置::Command2_Click() {
    const QString name = Text2->text();
    if (name.trimmed().isEmpty()) {
        inform(QStringLiteral("请输入区域名称!"));
        Text2->setFocus();
        return;
    }
    if (adding()) {
        db::Result<bool> duplicate = db::exists(QStringLiteral("SELECT ID FROM 区域设置 WHERE 区域名称 = ?"), {name});
        if (!duplicate)
            return ShowSystemError(duplicate.error());
        if (*duplicate) {
            inform(QStringLiteral("区域名称不能重复,请重新输入!"));
            Text2->setFocus();
            return;
        }
        db::Result<AreaNumber> number = NextAreaNumber();
        if (!number)
            return ShowSystemError(number.error());
        Text1->setText(number->code);
        db::Result<qint64> id = db::insert(
            QStringLiteral("INSERT INTO 区域设置 (区域编号, 区域名称, 区域说明, 流水号) VALUES (?, ?, ?, ?)"),
            {number->code, name, TextOrNull(Text3->toPlainText().trimmed()), number->serial});
        if (!id)
            return ShowSystemError(id.error());
        shownId_ = *id;
    } else if (List1->currentRow() >= 0 && shownId_ >= 0) {
        db::Result<int> changed = db::execute(
            QStringLiteral("UPDATE 区域设置 SET 区域名称 = ?, 区域说明 = ? WHERE ID = ?"),
            {name, Text3->toPlainText(), shownId_});
        if (!changed)
            return ShowSystemError(changed.error());
        if (*changed == 0)
            inform(QStringLiteral("该区域已被删除!"));
    }
    LoadAreaList();
    Command1->setText(kAdd);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
}

void frm区域设置::Command3_Click() {
    const qint64 id = selectedId();
    if (List1->count() == 0 || id < 0)
        return;
    if (!MsgBox::question(QStringLiteral("确认要删除名称为【") + Text2->text() + QStringLiteral("】的区域吗?"), kTitle,
                          platform::MsgIcon::Exclamation))
        return;
    db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 区域设置 WHERE ID = ?"), {id});
    if (!deleted)
        return ShowSystemError(deleted.error());
    iniText();
    LoadAreaList();
    if (List1->count() > 0) {
        List1->setCurrentRow(0);
        Command3->setEnabled(false);
    } else {
        enterAddMode();
    }
}

void frm区域设置::Command4_Click() { CloseWindow(this); }

}  // namespace settings
