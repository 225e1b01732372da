#include "projects/approval/approval_window.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/list_columns.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;

namespace {

const char* const kIndexProperty = "labelIndex";

// Shading of columns 1 to 7 on even list rows.
const QColor kEvenRowShade(171, 203, 239);
const QColor kActionBlue(0, 0, 255);

// The list grids' format: the project columns, one action and the hidden ID.
QString ListFormat(int actionBlanks) {
    return GridFormat(ProjectListColumns(true) + QList<FormatColumn>{{"操作", '^', actionBlanks}, {"", 0, 0}});
}

}  // namespace

frm工程立项审批::frm工程立项审批(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm工程立项审批"), QStringLiteral("工程立项审批"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    buildBars();
    buildListPanels();

    LayOutProjectFrame(this, Picture1[0], Picture1[2], ListPanels, Picture1[1]);

    buildSheetBase();
    wire();
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(9000));
    wireSheet();
}

frm工程立项审批::~frm工程立项审批() = default;

QLabel* frm工程立项审批::actionLabel(QWidget* parent, int index, const QString& caption) {
    auto* label = named<QLabel>(parent, QStringLiteral("Label1(%1)").arg(index), caption);
    label->setProperty(kIndexProperty, index);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    Label1[size_t(index)] = label;
    return label;
}

void frm工程立项审批::buildBars() {
    Picture1[0] = app::NewPanel(this, QStringLiteral("Picture1(0)"));
    Picture1[0]->setFixedHeight(Twips::toPixelsY(555));
    auto* top = new QHBoxLayout(Picture1[0]);
    Label1[0] = named<QLabel>(Picture1[0], QStringLiteral("Label1(0)"), QStringLiteral("工程项目立项审批"));
    app::SetTitleFont(Label1[0], 14);
    top->addWidget(Label1[0]);
    top->addStretch(1);
    top->addWidget(actionLabel(Picture1[0], 2, QStringLiteral("退出")));
    top->addSpacing(Twips::toPixelsX(300));

    Picture1[1] = app::NewPanel(this, QStringLiteral("Picture1(1)"));
    Picture1[1]->setFixedHeight(Twips::toPixelsY(45));

    Picture1[2] = app::NewPanel(this, QStringLiteral("Picture1(2)"));
    Picture1[2]->setFixedWidth(Twips::toPixelsX(2295));
    BuildNavigation(Picture1[2], {{30, 34, 0, "待审批项目"}, {31, 35, 1, "审批完项目"}}, Label1.data(), Image1.data(),
                    [this](int index, const QString& caption) { return actionLabel(Picture1[2], index, caption); });
}

void frm工程立项审批::buildListPanels() {
    ListPanels = named<QStackedWidget>(this, QStringLiteral("ListPanels"));
    auto panel = [this](const char* name, int headingIndex, const char* heading, const char* gridName,
                        int actionBlanks) {
        QFrame* p = app::NewPanel(ListPanels, QString::fromUtf8(name));
        auto* layout = new QVBoxLayout(p);
        auto* title = named<QLabel>(p, QStringLiteral("Label1(%1)").arg(headingIndex), QString::fromUtf8(heading));
        QFont bold = font();
        bold.setBold(true);
        title->setFont(bold);
        Label1[size_t(headingIndex)] = title;
        auto* grid = named<FlexGrid>(p, QString::fromUtf8(gridName));
        grid->setRows(1);
        grid->setFormatString(ListFormat(actionBlanks));
        grid->setColWidth(grid->cols() - 1, 0);
        grid->installEventFilter(this);
        layout->addWidget(title);
        layout->addWidget(grid, 1);
        ListPanels->addWidget(p);
        return std::pair{p, grid};
    };
    std::tie(Picture2, MSFlexGrid1) = panel("Picture2", 5, "待审批工程", "MSFlexGrid1", 6);
    std::tie(Picture4, MSFlexGrid3) = panel("Picture4", 1, "已审批工程", "MSFlexGrid3", 3);
}

void frm工程立项审批::buildSheetBase() {
    // The sheet's own controls come with wireSheet(); the frame makes only
    // the panel and what the decisions read.
    Picture3 = app::NewPanel(this, QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::Box);
    Label1[3] = named<QLabel>(Picture3, QStringLiteral("Label1(3)"), QStringLiteral("审批意见"));
    Label1[22] = named<QLabel>(Picture3, QStringLiteral("Label1(22)"));
    Text2 = named<QTextEdit>(Picture3, QStringLiteral("Text2"));
    Text2->setAcceptRichText(false);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Picture3->hide();
}

void frm工程立项审批::wire() {
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    connect(MSFlexGrid3, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid3_DblClick(); });
    connect(Text2, &QTextEdit::textChanged, this, [this] { OpinionModified = true; });
}

bool frm工程立项审批::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid3})
            if (watched == grid)
                fitListGrid(grid);
    if (event->type() == QEvent::MouseButtonRelease && watched->property(kIndexProperty).isValid()) {
        auto* label = static_cast<QLabel*>(watched);
        if (label->isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Label1_Click(watched->property(kIndexProperty).toInt());
            return true;
        }
    }
    return app::ChildWindow::eventFilter(watched, event);
}

void frm工程立项审批::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // The sheet keeps its size, centred over the window.
    const QSize size(std::min(Twips::toPixelsX(10725), width()), std::min(Twips::toPixelsY(8385), height()));
    Picture3->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    placeSheetPanels();
}

void frm工程立项审批::fitListGrid(FlexGrid* grid) {
    // Column 4 takes the width the others leave, never less than 1200 twips.
    int others = 0;
    for (int c = 0; c + 1 < grid->cols(); ++c)
        if (c != 4)
            others += grid->colWidth(c);
    grid->setColWidth(grid->cols() - 1, 0);
    grid->setColWidth(4, std::max(1200, Twips::fromPixelsX(grid->width()) - others - 270));
}

void frm工程立项审批::Form_Load() {
    获取审批岗位();
    LoadAllOffices();
    获取工程类别();
    审批表列表();
}

void frm工程立项审批::Form_Activate() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

void frm工程立项审批::获取审批岗位() {
    const db::Result<QStringList> posts = ApproverPostsOf(app::Login().CurrentStaffNo);
    if (!posts) {
        app::ShowSystemError(posts.error());
        ApproverPosts.clear();
        return;
    }
    ApproverPosts = *posts;
}

void frm工程立项审批::LoadAllOffices() {
    if (const db::Status read = ReadAllOffices(Offices); !read)
        app::ShowErrorLines(read.error());
}

void frm工程立项审批::获取工程类别() {
    const db::Result<QList<CategoryMode>> modes = ReadCategoryModes();
    if (!modes) {
        app::ShowSystemError(modes.error());
        return;
    }
    CategoryModes = *modes;
}

bool frm工程立项审批::获取审批方式(int index) const {
    return IsParallel(CategoryModes, MSFlexGrid1->textMatrix(index + 1, 5));
}

void frm工程立项审批::审批表列表() {
    const db::Result<ApprovalLists> lists = ReadApprovalLists(ApproverPosts, app::Login().CurrentStaffNo);
    if (!lists) {
        app::ShowSystemError(lists.error());
        return;
    }
    PendingApprovals = lists->pending;
    DecidedApprovals = lists->decided;
    Label1[34]->setText(QString::number(PendingApprovals.size()));
    Label1[35]->setText(QString::number(DecidedApprovals.size()));
    新审批列表();
    已审批列表();
}

void frm工程立项审批::新审批列表() { fillListGrid(MSFlexGrid1, PendingApprovals, QStringLiteral("审批")); }
void frm工程立项审批::已审批列表() { fillListGrid(MSFlexGrid3, DecidedApprovals, QStringLiteral("查看")); }

QString frm工程立项审批::officeName(const QString& code) const {
    for (const app::ManagedOffice& o : Offices)
        if (o.code == code)
            return o.name;
    return {};
}

void frm工程立项审批::fillListGrid(FlexGrid* grid, const QList<ApprovalListEntry>& entries, const QString& action) {
    grid->setVisible(false);
    grid->setRows(int(entries.size()) + 1);
    for (int k = 0; k < entries.size(); ++k) {
        const ApprovalListEntry& e = entries[k];
        const int r = k + 1;
        grid->setRowTexts(r, {QString::number(r), officeName(e.对应管理处), e.编号, e.工程名称, e.工程地址, e.工程类别,
                              e.急修项目, e.工程期限, e.申报日期, action, e.ID});
        grid->setCellForeColor(r, 9, kActionBlue);
        if (r % 2 == 0)
            for (int c = 1; c <= 7; ++c)
                grid->setCellBackColor(r, c, kEvenRowShade);
    }
    grid->setVisible(true);
}

QString frm工程立项审批::获取审批岗位名称(const QString&, const QString& post) {
    Label22Tag.clear();
    // The user's own post needs no identity line, whoever else bears the user's name.
    const db::Result<QStringList> own = OwnPosts(app::Login().CurrentStaffNo);
    const db::Result<std::optional<PostHolder>> holder = ReadPostHolder(post);
    if (!own || !holder) {
        app::ShowSystemError(!own ? own.error() : holder.error());
        return {};
    }
    if (own->contains(post) || !holder->has_value())
        return {};
    const PostHolder& h = **holder;
    Label22Tag = h.staffNo.isEmpty() ? QStringLiteral(" ") : h.staffNo;
    return IdentityLine(h);
}

const ApprovalListEntry* frm工程立项审批::selectedPending() const {
    const int i = MSFlexGrid1->row() - 1;
    if (i < 0 || i >= PendingApprovals.size())
        return nullptr;
    return &PendingApprovals[i];
}

void frm工程立项审批::审批同意() { decide(true); }

void frm工程立项审批::审批不同意() {
    if (Text2->toPlainText().trimmed().isEmpty()) {
        platform::MsgBox::show(QStringLiteral("请输入审批意见"));
        return;
    }
    decide(false);
}

void frm工程立项审批::decide(bool approve) {
    const ApprovalListEntry* e = selectedPending();
    if (!e)
        return;
    const Decision decision{e->ID.toLongLong(), approve, Text2->toPlainText(), app::Login().CurrentStaffNo,
                            app::Login().CurrentStaffName};
    const db::Result<DecisionResult> result = Decide(decision);
    if (!result) {
        app::ShowSystemError(result.error());
    } else if (result->outcome == DecisionOutcome::DecidedMeanwhile) {
        platform::MsgBox::show(kDecidedMeanwhile);
    } else if (result->outcome == DecisionOutcome::NotAuthorised) {
        platform::MsgBox::show(kNoLongerAuthorised);
    } else if (result->delegated) {
        // The box shows what was stored with the delegation note.
        Text2->setPlainText(result->opinion);
    }
    审批表列表();
    Picture3->hide();
}

void frm工程立项审批::保存意见() {
    const int i = MSFlexGrid1->row() - 1;
    if (i < 0 || i >= PendingApprovals.size())
        return;
    const QString opinion = Text2->toPlainText();
    const db::Result<bool> saved = SaveOpinion(PendingApprovals[i].ID.toLongLong(), opinion);
    if (!saved) {
        app::ShowSystemError(saved.error());
        return;
    }
    if (!*saved) {
        platform::MsgBox::show(kDecidedMeanwhile);
        审批表列表();
        return;
    }
    PendingApprovals[i].审批意见 = opinion;
}

void frm工程立项审批::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() < 2)
        return;
    if (MSFlexGrid1->col() == 9)
        MSFlexGrid1_DblClick();
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(8);
}

void frm工程立项审批::MSFlexGrid1_DblClick() {
    if (MSFlexGrid1->rows() < 2)
        return;
    立项内容(MSFlexGrid1->row());
}

void frm工程立项审批::MSFlexGrid3_Click() {
    if (MSFlexGrid3->rows() < 2)
        return;
    if (MSFlexGrid3->col() == 9)
        MSFlexGrid3_DblClick();
    MSFlexGrid3->setCol(0);
    MSFlexGrid3->setColSel(8);
}

void frm工程立项审批::MSFlexGrid3_DblClick() {
    if (MSFlexGrid3->rows() < 2)
        return;
    已审批立项内容(MSFlexGrid3->row());
}

void frm工程立项审批::Label1_Click(int index) {
    switch (index) {
    case 2: close(); break;
    case 12: 审批同意(); break;
    case 13:
        if (Picture3Tag == QStringLiteral("审批") && OpinionModified &&
            platform::MsgBox::show(QStringLiteral("审批意见有修改，是否要保存"), platform::MsgButtons::YesNo) ==
                platform::MsgAnswer::Yes)
            保存意见();
        Picture3->hide();
        break;
    case 18: 审批不同意(); break;
    case 30:
        ListPanels->setCurrentWidget(Picture2);
        Image1[3]->move(Image1[3]->x(), Image1[0]->y());
        Label1[3]->show();
        break;
    case 31:
        ListPanels->setCurrentWidget(Picture4);
        Image1[3]->move(Image1[3]->x(), Image1[1]->y());
        Label1[3]->hide();
        break;
    case 4: 审批情况列表(Label29Tag); break;
    case 17: 添加附件(); break;
    case 39: Picture9->hide(); break;
    default: break;
    }
}

}  // namespace projects
