/*
 * Draws the login dialog, checks the name and password, and fills the shared Login() with the post
 * the user works in. cmdOK_Click goes straight to finishLogin for the super user; for others it
 * reads the posts held and passes through List1_DblClick, by itself when there is one post and by
 * the user's double-click when there are several. finishLogin then follows Tag: empty means
 * start-up and opens the main window, anything else ends the modal dialog for its caller. Login()
 * has to be filled before finishLogin, because the main window reads it while loading.
 */
#include "app/login_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "app/child_window.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/startup.h"
#include "db/query.h"
#include "platform/msg_box.h"
#include "platform/settings.h"
#include "platform/twips.h"

namespace app {

using platform::MsgBox;
using platform::Twips;

namespace {

// The dialog made last. The QPointer turns null when that dialog is destroyed, so closeIfLoaded
// never follows a dangling pointer.
QPointer<frmLogin>& loadedWindow() {
    static QPointer<frmLogin> w;
    return w;
}

}  // namespace

// Reuses the open main window or makes one, which deletes itself on close. Making one runs its
// Form_Load, which sets the menu permissions from Login() and calls closeIfLoaded.
void ShowMainWindow() {
    MDIForm1* main = MDIForm1::current();
    if (!main)
        main = new MDIForm1();
    // Without a window manager maximising does nothing: take the screen anyway.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    main->raise();
    main->activateWindow();
}

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
    loadedWindow() = this;
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Orlimar系统"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(Twips::toPixelsX(5115), Twips::toPixelsY(3420));

    auto edit = [this](const QString& name, QRect where) {
        auto* e = named<QLineEdit>(this, name);
        e->setFrame(false);
        e->setStyleSheet(QStringLiteral("background: white;"));
        e->setGeometry(where);
        e->installEventFilter(this);
        return e;
    };
    // Qt's default tab order is the order of creation, and the Enter key follows it too: user
    // name, password, then the buttons.
    TxtUser = edit(QStringLiteral("TxtUser"), Twips::rect(2070, 1050, 1755, 254));
    txtPassword = edit(QStringLiteral("txtPassword"), Twips::rect(2070, 1440, 1755, 254));
    txtPassword->setEchoMode(QLineEdit::Password);

    auto button = [this](const QString& name, const QString& caption, QRect where) {
        QPushButton* b = NewButton(this, name, caption);
        b->setGeometry(where);
        return b;
    };
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("登录"), Twips::rect(2130, 1860, 746, 300));
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("取消"), Twips::rect(3060, 1860, 746, 300));

    List1 = named<QListWidget>(this, QStringLiteral("List1"));
    List1->hide();

    Label2 = named<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("请您选择要登录的岗位"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setStyleSheet(QStringLiteral("color: #ff8000; background: transparent;"));
    Label2->hide();
    // Measures cmdOK, List1 and the text and font of Label2, so it runs after all three are set
    // up.
    placePostChoice();

    Label1 = named<QLabel>(this, QStringLiteral("Label1"));
    Twips::place(Label1, 4260, 600, 750, 300);
    Label1->setStyleSheet(QStringLiteral("color: #0000ff; background: transparent;"));

    wire();

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmLogin::wire() {
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
}

frmLogin::~frmLogin() = default;

void frmLogin::placePostChoice() {
    // The post list goes under the buttons, which it must not cover, down to
    // the bottom edge. The prompt sits at its left, as wide as its text needs
    // with this platform's font, at least its designed width.
    constexpr int gap = 6;
    // bottom() is the last row inside the button, hence the + 1: a button ending on row 119 puts
    // the list at 126.
    const int listTop = cmdOK->geometry().bottom() + 1 + gap;
    const QRect designed = Twips::rect(2040, 1710, 2895, 930);
    List1->setGeometry(designed.left(), listTop, designed.width(), height() - gap - listTop);

    const int right = List1->geometry().left() - gap;
    int width = Twips::toPixelsX(885);
    // Widens the prompt leftwards a pixel at a time until its wrapped text is no taller than the
    // list, or until 6 pixels are left at the window's edge. With right at 130, the width stops at
    // 124 at the latest.
    while (right - width > gap && Label2->heightForWidth(width) > List1->height())
        ++width;
    Label2->setGeometry(right - width, listTop, width, Label2->heightForWidth(width));
}

void frmLogin::closeIfLoaded() {
    // A re-login dialog closes itself once a post is chosen.
    if (frmLogin* w = loadedWindow(); w && w->Tag.isEmpty())
        w->close();
}

bool frmLogin::Form_Load(const QString& commandLine) {
    if (DecideStartup(commandLine) == StartupDecision::ShowMainWindow) {
        ShowMainWindow();
        return true;
    }
    Label1->setText(VersionLabelText());
    return false;
}

void frmLogin::paintEvent(QPaintEvent*) {
    // The window's picture: heading, field labels and a small logo.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xdc, 0xe9, 0xf7));
    g.setColorAt(1, QColor(0x9d, 0xbd, 0xe3));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x1d, 0x4f, 0x91));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size; without the - 1
    // the right and bottom lines would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    p.setBrush(QColor(0x1d, 0x4f, 0x91));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(Twips::toPixelsX(300), Twips::toPixelsY(330), 36, 36));
    p.setPen(Qt::white);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.drawText(QRect(Twips::toPixelsX(300), Twips::toPixelsY(330), 36, 36), Qt::AlignCenter, QStringLiteral("维"));

    p.setPen(QColor(0x1d, 0x4f, 0x91));
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(Twips::rect(1000, 300, 3000, 500), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("系统登录"));
    f.setBold(false);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x20, 0x20));
    // Same top and height as the edit boxes made in the constructor. The captions end at 2000
    // twips, 70 short of the boxes at 2070, so move both together.
    p.drawText(Twips::rect(1000, 1050, 1000, 254), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("用户名称"));
    p.drawText(Twips::rect(1000, 1440, 1000, 254), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("用户密码"));
}

// Watches the two edit boxes. Enter moves the focus on and goes no further, so it cannot also
// press a default button. Returning to the user name hides the post list, which was read for the
// name entered before.
bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Like Tab, so the button that gets the focus shows its focus mark.
            setAttribute(Qt::WA_KeyboardFocusChange);
            focusNextChild();
            return true;  // the Enter key itself is discarded
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == TxtUser) {
            TxtUser->selectAll();
            Label2->hide();
            List1->hide();
        } else if (watched == txtPassword) {
            txtPassword->selectAll();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::keyPressEvent(QKeyEvent* event) {
    // Esc is the Cancel button's key.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ends the program from the re-login dialog as well; 注销_Click checks ProgramEnding() once exec()
// returns.
void frmLogin::cmdCancel_Click() { EndProgram(); }

// Call before exec(): finishLogin tests whether Tag is empty, not what it says.
void frmLogin::prepareForRelogin() {
    Label2->hide();
    List1->hide();
    Tag = QStringLiteral("切换");
    txtPassword->clear();
    completed_ = false;
}

void frmLogin::showRunTimeError(const QString& number, const QString& description) {
    MsgBox::information(number + QLatin1Char(' ') + description, platform::programFileTitle());
}

void frmLogin::cmdOK_Click() {
    const QString user = TxtUser->text();
    const QString password = txtPassword->text();
    if (user.isEmpty()) {
        MsgBox::information(QStringLiteral("用户名不能为空!"));
        return;
    }
    if (password.isEmpty()) {
        MsgBox::information(QStringLiteral("密码不能为空!"));
        return;
    }
    // Nothing of the previous login may remain if this one fails, or if it is the super user's,
    // which sets the staff number alone.
    Login().clear();
    if (!ReadSettingsAndConnect()) {
        EndProgram();
        return;
    }

    // The built-in super user, from the settings; compared exactly.
    using namespace super_user_keys;
    const QString superName = platform::Settings::text(kSection, kName);
    const QString superPassword = platform::Settings::text(kSection, kPassword);
    if (!superName.isEmpty() && !superPassword.isEmpty() && user == superName && password == superPassword) {
        Login().CurrentStaffNo = kSuperUserStaffNo;
        finishLogin();
        return;
    }

    const db::Result<bool> staff = db::exists(QStringLiteral("SELECT * FROM 员工档案 WHERE 工号 = ? AND 帐号密码 = ?"),
                                              {user, password.trimmed()});
    // Two different outcomes: no result means the query failed, a false result means no such row.
    if (!staff)
        return showRunTimeError(staff.error().number, staff.error().description);
    if (!*staff) {
        MsgBox::information(QStringLiteral("用户名或密码不正确,请重新输入!"));
        return;
    }

    // Filled in step, so row n of List1 stands for postChoices_[n]. Both are local until the read
    // has succeeded; a failed one leaves the list as it was.
    QStringList lines;
    QList<LoginContext> choices;
    const db::Status read = db::forEach(
        QStringLiteral(
            "SELECT 员工档案.姓名, 职能部门类别.部门类别代号, 职能部门类别.部门类别名称, 岗位类别.岗位类别编号,"
            " 岗位类别.岗位类别名称, 职能部门new.职能部门编号, 职能部门new.职能部门名称, 岗位信息new.岗位代号,"
            " 岗位信息new.岗位名称, 岗位员工new.主要岗位 FROM 岗位员工new"
            " INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号"
            " INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号"
            " INNER JOIN 岗位类别 ON 岗位信息new.岗位类别代号 = 岗位类别.岗位类别编号"
            " INNER JOIN 职能部门类别 ON 职能部门new.职能部门类别代号 = 职能部门类别.部门类别代号"
            " INNER JOIN 员工档案 ON 岗位员工new.员工代号 = 员工档案.工号"
            " WHERE 岗位员工new.员工代号 = ? AND 员工档案.离职日期 IS NULL AND 岗位员工new.离岗日期 IS NULL"),
        {user}, [&](const db::Rows& row) {
            // The numbers are the positions in the SELECT list, so a column inserted there shifts
            // those after it. Column 9 serves the shown line alone: 工程部 主管(主要) when true, 工程部
            // 主管(兼职) when false.
            LoginContext c;
            c.CurrentStaffNo = user;
            c.CurrentStaffName = row.text(0);
            c.CurrentDeptCategoryCode = row.text(1);
            c.CurrentDeptCategoryName = row.text(2);
            c.CurrentPostCategoryCode = row.text(3);
            c.CurrentPostCategoryName = row.text(4);
            c.CurrentDeptCode = row.text(5);
            c.CurrentDeptName = row.text(6);
            c.CurrentPostCode = row.text(7);
            c.CurrentPostName = row.text(8);
            lines << c.CurrentDeptName + QLatin1Char(' ') + c.CurrentPostName + QLatin1Char('(') +
                         (row.toBool(9) ? QStringLiteral("主要") : QStringLiteral("兼职")) + QLatin1Char(')');
            choices << c;
        });
    if (!read)
        return showRunTimeError(read.error().number, read.error().description);
    // Reached by a correct password too, when the person has left or every post held has ended.
    if (choices.isEmpty()) {
        MsgBox::plain(QStringLiteral("对不起，您没有岗位，请选择系统管理员"));
        return;
    }

    List1->clear();
    List1->addItems(lines);
    postChoices_ = choices;
    if (postChoices_.size() == 1) {
        // Also selects the row, which List1_DblClick insists on; this works while the list is
        // hidden.
        List1->setCurrentRow(0);
        List1_DblClick();
        return;
    }
    Label2->show();
    List1->show();
    List1->setFocus();
}

// Does nothing unless the current row is selected and has a post behind it; currentRow() is -1
// when there is none.
void frmLogin::List1_DblClick() {
    const int row = List1->currentRow();
    if (row < 0 || row >= postChoices_.size() || !List1->currentItem() || !List1->currentItem()->isSelected())
        return;
    QStringList values = postChoices_[row].values();
    for (QString& v : values)
        v = v.trimmed();
    // Before finishLogin, since the main window's permission query uses CurrentPostCode.
    Login().setValues(values);
    finishLogin();
}

// After a log-off the main window still exists, so accept() just returns to 注销_Click, which reads
// loginCompleted() and sets the menus again. At start-up the explicit close() covers a main window
// that was already open, whose load does not run again.
void frmLogin::finishLogin() {
    completed_ = true;
    if (Tag.isEmpty()) {
        ShowMainWindow();
        close();
    } else {
        accept();
    }
}

}  // namespace app
