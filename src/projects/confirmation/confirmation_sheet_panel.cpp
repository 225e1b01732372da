// The sheet panel of 工程确认: the confirmation sheet of one project with its
// funding lines, drawn up, checked and saved.
#include "projects/confirmation/confirmation_sheet_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "app/child_window.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/popup_place.h"
#include "platform/twips.h"
#include "projects/confirmation/confirmation_document.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;
using namespace confirmation_labels;

namespace {

// Put before a stored sheet's number; a project without a sheet shows kNewSheetNumber instead.
const QString kNumberPrefix = QStringLiteral("编号：");
const QString kNoCapitals = QStringLiteral("(大写)");

// The order must follow kFundingFormat and the texts that 资金情况 passes to setRowTexts. The flag
// column shows a picture and holds no text, and the id column has width 0.
enum FundingColumn { kColNo = 0, kColChannel, kColFlag, kColRatio, kColAmount, kColAccount, kColId };

// Bars part the columns, and the leading sign aligns them: < left, ^ centre, > right. The bar at
// the end opens a seventh column without heading, the one for kColId.
const QString kFundingFormat = QStringLiteral(
    "序  |<渠道名称                   |^按比例|>出资比例|>金额             |<预算科目                                        |");

// Row i fills List1(i), whose choice goes to Text2(i + 1). The nullptr only pads the shorter third
// row and is skipped when the lists are filled.
const char* const kChoices[3][4] = {
    {"委托物业", "业委会选定", "招标或议标", "其他方式（输入确定方式）!"},
    {"进口材料", "合资材料", "国产材料", "其他（输入选用的材料）!"},
    {"依据施工合同作附件约定", "另行约定", "其他（输入约定方式）!", nullptr},
};

// The proportional flag as the grid shows it: a box, ticked or empty.
QPixmap BoxPicture(bool ticked) {
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 11, 11);
    if (ticked) {
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygonF{QPointF(3.5, 7), QPointF(6, 9.5), QPointF(10.5, 3.5)});
    }
    return picture;
}

}  // namespace

// The order matters: build makes the widgets, and both wire and 清空控件 use them.
ConfirmationSheetPanel::ConfirmationSheetPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    build();
    wire();
    清空控件();
    // Only the text boxes are watched here. The funding grid is compared separately, through
    // storedLines_.
    edits_ = app::UnsavedEdits({Text2[0], Text2[1], Text2[2], Text2[3], AgreementBox, Text2[5]});
    hide();
}

QSize ConfirmationSheetPanel::designSize() { return {Twips::toPixelsX(10725), Twips::toPixelsY(8385)}; }

// Connects the panel's controls. Handlers on textChanged also run when code sets a text, which
// several methods below have to allow for.
void ConfirmationSheetPanel::wire() {
    WireActionLabels(this, Label1, {kSheetApplication, kSave, kPrint, kSheetExit},
                     [this](int index) { Label1_Click(index); });
    for (int i = 0; i < 3; ++i) {
        connect(Command2[size_t(i)], &QToolButton::clicked, this, [this, i] { Command2_Click(i); });
        connect(List1[size_t(i)], &QListWidget::itemClicked, this, [this, i] { List1_Click(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command3, &QToolButton::clicked, this, [this] { Command3_Click(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(MSFlexGrid6, &FlexGrid::clicked, this, [this] { MSFlexGrid6_Click(); });
    connect(Text4, &QLineEdit::textChanged, this, [this] { Text4_Change(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    // What was typed is already in the grid through Text3_Change, so 计算 finds it there and the box
    // can go.
    connect(Text3, &QLineEdit::returnPressed, this, [this] {
        计算();
        Text3->hide();
    });
    connect(Text2[5], &QLineEdit::textChanged, this,
            [this] { Label1[kBudgetInCapitals]->setText(app::AmountInCapitals(Text2[5]->text())); });
    // The Return key must not recalculate the amounts of a sheet that is only being looked at.
    connect(Text2[5], &QLineEdit::returnPressed, this, [this] {
        if (editing_)
            计算();
    });
    new app::NumericKeyGuard(Text3, SheetNumberKey);
    new app::NumericKeyGuard(Text2[5], SheetNumberKey);
}

// Lays everything out in a grid of four columns and fifteen rows. The funding editors at the end
// stay out of the layout, because they are moved over whichever cell is being edited.
void ConfirmationSheetPanel::build() {
    auto* grid = new QGridLayout(this);
    QLabel* title = NewConfirmationLabel(Label1, this, kSheetTitle, QStringLiteral("工 程 确 认 单"));
    app::SetTitleFont(title, 14);
    grid->addWidget(title, 0, 0, 1, 4, Qt::AlignCenter);

    grid->addWidget(new QLabel(QStringLiteral("工程编号"), this), 1, 0);
    grid->addWidget(NewConfirmationLabel(Label1, this, kProjectNumber), 1, 1);
    grid->addWidget(NewConfirmationLabel(Label1, this, kSheetNumberLine, kNewSheetNumber), 1, 2, 1, 2, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("工程项目"), this), 2, 0);
    grid->addWidget(NewConfirmationLabel(Label1, this, kProjectName), 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("工程地址"), this), 3, 0);
    grid->addWidget(NewConfirmationLabel(Label1, this, kProjectAddress), 3, 1, 1, 3);

    // Index 4 is left out because the agreement needs several lines and has its own AgreementBox,
    // named Text2(4). No line edit is made for Text2[4], so loops over Text2 test for null.
    for (int i = 0; i < 6; ++i)
        if (i != 4)
            Text2[size_t(i)] = named<QLineEdit>(this, QStringLiteral("Text2(%1)").arg(i));
    AgreementBox = named<QPlainTextEdit>(this, QStringLiteral("Text2(4)"));
    grid->addWidget(new QLabel(QStringLiteral("出资方（业委会）"), this), 4, 0);
    grid->addWidget(Text2[0], 4, 1, 1, 3);

    auto* fundingHead = new QHBoxLayout;
    fundingHead->addWidget(new QLabel(QStringLiteral("1、资金渠道"), this));
    fundingHead->addStretch(1);
    const char* const buttons[2] = {"添加渠道", "删除渠道"};
    for (int i = 0; i < 2; ++i) {
        Command1[size_t(i)] = app::NewButton(this, QStringLiteral("Command1(%1)").arg(i),
                                             QString::fromUtf8(buttons[i]));
        fundingHead->addWidget(Command1[size_t(i)]);
    }
    grid->addLayout(fundingHead, 5, 0, 1, 4);
    MSFlexGrid6 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid6"));
    // One row is the heading alone; funding lines start at row 1, and fundingLineCount subtracts
    // the heading.
    MSFlexGrid6->setRows(1);
    MSFlexGrid6->setFormatString(kFundingFormat, FlexGrid::PadBlanks::InFont);
    for (int c = 0; c < MSFlexGrid6->cols(); ++c)
        MSFlexGrid6->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The id travels with its row but is not shown. An empty id marks a line not yet stored, as
    // deleteFundingLine and addFundingLine rely on.
    MSFlexGrid6->setColWidth(kColId, 0);
    grid->addWidget(MSFlexGrid6, 6, 0, 1, 4);

    const char* const captions[3] = {"2、施工队伍确定方式", "3、主材选用", "4、定额内费率及人工单价约定"};
    for (int i = 0; i < 3; ++i) {
        Command2[size_t(i)] = named<QToolButton>(this, QStringLiteral("Command2(%1)").arg(i));
        Command2[size_t(i)]->setText(QStringLiteral("▼"));
        List1[size_t(i)] = named<platform::DropDownList>(this, QStringLiteral("List1(%1)").arg(i));
        for (const char* item : kChoices[i])
            if (item)
                List1[size_t(i)]->addItem(QString::fromUtf8(item));
        List1[size_t(i)]->setMinimumWidth(Twips::toPixelsX(3600));
        List1[size_t(i)]->hide();
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        // The box is one index ahead of its button and list: Text2(1) goes with Command2(0) and
        // List1(0), since Text2(0) is the funder.
        row->addWidget(Text2[size_t(i + 1)], 1);
        row->addWidget(Command2[size_t(i)]);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), 7 + i, 0);
        grid->addLayout(row, 7 + i, 1, 1, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("5、其他约定"), this), 10, 0, Qt::AlignTop);
    grid->addWidget(AgreementBox, 10, 1, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("预算报价 RMB"), this), 11, 0);
    grid->addWidget(Text2[5], 11, 1);
    grid->addWidget(NewConfirmationLabel(Label1, this, kBudgetInCapitals, QStringLiteral("（大写）")), 11, 2, 1, 2);

    // The signatures are made on the printed sheet.
    grid->addWidget(new QLabel(QStringLiteral("出资方（业主大会）意见："), this), 12, 0, 1, 4);
    auto* signatures = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        signatures->addWidget(new QLabel(QStringLiteral("签章\n年     月     日"), this), 1, Qt::AlignCenter);
    grid->addLayout(signatures, 13, 0, 1, 4);

    auto* actions = new QHBoxLayout;
    actions->addWidget(NewActionLabel(Label1, this, kSheetApplication, QStringLiteral("查看立项申请内容")));
    actions->addStretch(1);
    actions->addWidget(NewActionLabel(Label1, this, kSave, QStringLiteral("保存")));
    actions->addSpacing(Twips::toPixelsX(300));
    actions->addWidget(NewActionLabel(Label1, this, kPrint, QStringLiteral("打印输出")));
    actions->addSpacing(Twips::toPixelsX(300));
    actions->addWidget(NewActionLabel(Label1, this, kSheetExit, QStringLiteral("退出")));
    grid->addLayout(actions, 14, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    // The funding grid takes two parts of the spare height and the agreement box one.
    grid->setRowStretch(6, 2);
    grid->setRowStretch(10, 1);

    // The editors float over the funding grid.
    Text4 = named<QLineEdit>(this, QStringLiteral("Text4"));
    Text3 = named<QLineEdit>(this, QStringLiteral("Text3"));
    Text3->setAlignment(Qt::AlignRight);
    Command3 = named<QToolButton>(this, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("▼"));
    Command3->resize(Twips::toPixelsX(255), Twips::toPixelsY(255));
    List2 = named<platform::DropDownList>(this, QStringLiteral("List2"));
    List2->setMinimumWidth(Twips::toPixelsX(3000));
    Picture8 = named<QLabel>(this, QStringLiteral("Picture8"), QStringLiteral("▶"));
    Picture8->adjustSize();
    for (QWidget* w : {static_cast<QWidget*>(Text4), static_cast<QWidget*>(Text3), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(List2), static_cast<QWidget*>(Picture8)})
        w->hide();
}

// Shows the project's sheet, or an empty one if none is stored yet. With edit false the same panel
// serves for reading only.
void ConfirmationSheetPanel::open(const ConfirmationListEntry& entry, bool edit, const QString& defaultAgreement) {
    entry_ = entry;
    // The sheet number starts empty and is filled by 确认单内容 if a sheet exists. save takes an empty
    // number to mean a new sheet, so a number left from another project would send the save to the
    // wrong one.
    key_ = SheetKey{entry.立项编号, QString()};
    defaultAgreement_ = defaultAgreement;
    editing_ = edit;
    // A sheet that may not be written takes no typing: what it shows is what is stored.
    for (QLineEdit* box : Text2)
        if (box)
            box->setReadOnly(!edit);
    AgreementBox->setReadOnly(!edit);
    for (QToolButton* drop : Command2)
        drop->setEnabled(edit);
    // The channels feed List2, whose drop button appears only while editing, so a reader does not
    // need them.
    if (edit)
        获取资金渠道(entry);
    确认单内容(entry.立项编号);
    // Only after loading, so that neither the stored texts nor the default agreement count as the
    // user's unsaved work.
    markStored();
    Label1[kProjectName]->setText(entry.工程名称);
    Label1[kProjectNumber]->setText(entry.立项编号);
    Label1[kProjectAddress]->setText(entry.工程地址);
    // The sheet's own actions show only where the sheet may be written.
    for (QWidget* action : {static_cast<QWidget*>(Label1[kSave]), static_cast<QWidget*>(Label1[kPrint]),
                            static_cast<QWidget*>(Command1[0]), static_cast<QWidget*>(Command1[1])})
        action->setVisible(edit);
    show();
    raise();
}

// Takes the clicks of the four action labels. The application sheet is opened by whoever set
// onApplicationWanted; without it the click does nothing.
void ConfirmationSheetPanel::Label1_Click(int index) {
    switch (index) {
    case kSave: save(); break;
    case kPrint: 打印输出(); break;
    case kSheetExit:
        // Leaving may be refused while there is unsaved work, and then the panel stays open.
        if (app::MayLeaveWork(*this))
            hide();
        break;
    case kSheetApplication:
        if (onApplicationWanted)
            onApplicationWanted(key_.project);
        break;
    default: break;
    }
}

// True only when the sheet was really stored. The check comes first, so an incomplete sheet
// reaches neither insert nor update.
bool ConfirmationSheetPanel::save() {
    if (!数据完整性核对())
        return false;
    return key_.sheet.isEmpty() ? 新确认单() : 保存确认单(true);
}

// An empty text means nothing would be lost by leaving; otherwise it names the work. A hidden or
// read-only panel has none to lose.
QString ConfirmationSheetPanel::UnsavedWork() const {
    if (!editing_ || isHidden() || (!edits_.any() && lineValues() == storedLines_))
        return QString();
    return QStringLiteral("工程确认单");
}

// Takes the present contents as the stored state. Call it after each load or successful save, or
// the user is asked about work that is already kept.
void ConfirmationSheetPanel::markStored() {
    edits_.markSaved();
    storedLines_ = lineValues();
}

// The funding lines without their edit marks. An amount changed from 100 to 200 and back carries
// the mark 1 but equals the stored line, so it does not count as unsaved.
FundingLines ConfirmationSheetPanel::lineValues() const {
    FundingLines lines = fundingLines();
    for (FundingLine& line : lines)
        line.editMark = 0;
    return lines;
}

// --- the sheet ----------------------------------------------------------------

SheetTexts ConfirmationSheetPanel::sheetTexts() const {
    // The values go in by position: funder, team, materials, labour cost, agreement, budget, the
    // same pairing of box and field that 确认单内容 uses to show them.
    return {Text2[0]->text(), Text2[1]->text(), Text2[2]->text(), Text2[3]->text(), AgreementBox->toPlainText(),
            Text2[5]->text()};
}

// Stores the project's first sheet. It ends in one of three ways: a database error, a sheet that
// another user had already saved, or a new number.
bool ConfirmationSheetPanel::新确认单() {
    const db::Result<InsertedSheet> inserted = InsertSheet(key_.project, sheetTexts(), fundingLines());
    if (!inserted) {
        app::ShowSystemError(inserted.error());
        return false;
    }
    // The entries made here were not stored and are replaced by the other user's sheet, so the
    // result is false although a sheet is now shown.
    if (inserted->existed) {
        // Another user saved the project's sheet first: that sheet is shown.
        确认单内容(key_.project);
        markStored();
        MsgBox::plain(QStringLiteral("这个工程已有确认单") + inserted->number +
                      QStringLiteral("（其他用户刚保存），现显示该确认单，请核对。"));
        return false;
    }
    // 打印输出 waits until the project is opened again.
    const QString number = inserted->number;
    // From here on save updates this sheet instead of inserting a second one.
    key_.sheet = number;
    Label1[kSheetNumberLine]->setText(kNumberPrefix + number);
    // Reading the lines back gives the new ones their ids and sets every edit mark to 0.
    资金情况(number);
    markStored();
    MsgBox::plain(QStringLiteral("保存完成"));
    return true;
}

// Updates the stored sheet. showMessage only silences the success message, as savedPrintJob wants;
// errors are reported either way.
bool ConfirmationSheetPanel::保存确认单(bool showMessage) {
    const QString number = key_.sheet;
    const db::Result<SheetSave> saved = UpdateSheet(number, sheetTexts(), fundingLines());
    if (!saved) {
        app::ShowSystemError(saved.error());
        return false;
    }
    if (*saved == SheetSave::Gone) {
        MsgBox::plain(QStringLiteral("确认单") + number + QStringLiteral("已被删除，不能保存，请核对！"));
        return false;
    }
    // The sheet may no longer be written from here. The owner of the panel is told, and what was
    // typed is not stored.
    if (*saved == SheetSave::Taken) {
        if (onTakenMeanwhile)
            onTakenMeanwhile();
        return false;
    }
    // Lines added since the last save receive their ids here; without them the next save would
    // still see them as new.
    资金情况(number);
    markStored();
    if (showMessage)
        MsgBox::plain(QStringLiteral("保存完成"));
    return true;
}

// Loads the project's sheet into the boxes and the funding grid. Without a stored sheet only the
// default agreement is filled in and key_.sheet is left as open set it.
void ConfirmationSheetPanel::确认单内容(const QString& projectNo) {
    // Clearing comes first and also turns printing off, so after an error or without a sheet the
    // boxes are empty and 打印输出 stays disabled.
    清空控件();
    const db::Result<std::optional<SheetRecord>> sheet = SheetOfProject(projectNo);
    if (!sheet) {
        app::ShowSystemError(sheet.error());
        return;
    }
    if (!*sheet) {
        AgreementBox->setPlainText(defaultAgreement_);
        return;
    }
    const SheetRecord& s = **sheet;
    Text2[0]->setText(s.texts.出资方);
    Text2[1]->setText(s.texts.施工队伍);
    Text2[2]->setText(s.texts.材料选用);
    Text2[3]->setText(s.texts.人工费);
    AgreementBox->setPlainText(s.texts.约定);
    Text2[5]->setText(s.texts.预算);
    // Set here as well, because an empty budget put into the already empty box sends no
    // textChanged.
    Label1[kBudgetInCapitals]->setText(app::AmountInCapitals(Text2[5]->text()));
    Label1[kSheetNumberLine]->setText(kNumberPrefix + s.编号);
    key_.sheet = s.编号;
    资金情况(s.编号);
    // Printing is allowed only for a sheet read from the database, whose number is then in
    // key_.sheet.
    Label1[kPrint]->setEnabled(true);
}

// Brings the panel to the state of a new sheet. It leaves key_ alone.
void ConfirmationSheetPanel::清空控件() {
    for (QLineEdit* box : Text2)
        if (box)
            box->clear();
    AgreementBox->clear();
    for (QListWidget* list : List1)
        list->hide();
    hideFundingEditors();
    MSFlexGrid6->setRows(1);
    Label1[kPrint]->setEnabled(false);
    Label1[kSheetNumberLine]->setText(kNewSheetNumber);
    // Set last, because clearing Text2(5) above can run its textChanged handler, which writes this
    // label too.
    Label1[kBudgetInCapitals]->setText(kNoCapitals);
}

// At most one of the three lists is open: the other two are closed first, and a second click on
// the same button closes its own.
void ConfirmationSheetPanel::Command2_Click(int index) {
    for (int j = 0; j < 3; ++j)
        if (j != index)
            List1[size_t(j)]->hide();
    QListWidget* list = List1[size_t(index)];
    if (list->isVisible()) {
        list->hide();
        return;
    }
    // The list belongs under the text box it fills, one index further on than the button.
    platform::PlaceBelowOrAbove(list, Text2[size_t(index + 1)]);
    list->show();
    list->raise();
}

void ConfirmationSheetPanel::List1_Click(int index) {
    QListWidget* list = List1[size_t(index)];
    if (QListWidgetItem* item = list->currentItem())
        Text2[size_t(index + 1)]->setText(item->text());
    list->hide();
}

// --- the funding lines --------------------------------------------------------

int ConfirmationSheetPanel::fundingLineCount() const { return MSFlexGrid6->rows() - 1; }

// Each row's data is a list of two values, the flag and the edit mark. A row without data reads as
// not proportional.
bool ConfirmationSheetPanel::lineIsProportional(int row) const {
    return MSFlexGrid6->rowData(row).toList().value(0).toBool();
}

// The second value of the row's data; a row without data gives 0.
int ConfirmationSheetPanel::editMark(int row) const { return MSFlexGrid6->rowData(row).toList().value(1).toInt(); }

// Writes the data and the box picture together. Changing one without the other would show a flag
// that is not the one saved.
void ConfirmationSheetPanel::setLineState(int row, bool proportional, int mark) {
    MSFlexGrid6->setRowData(row, QVariantList{proportional, mark});
    MSFlexGrid6->setCellPicture(row, kColFlag, BoxPicture(proportional));
}

// Reads the whole grid into a list. Grid row r becomes entry r - 1, because row 0 is the heading;
// showAmounts and 有重复 convert the same way.
FundingLines ConfirmationSheetPanel::fundingLines() const {
    FundingLines lines;
    for (int r = 1; r <= fundingLineCount(); ++r) {
        FundingLine line;
        line.channel = MSFlexGrid6->textMatrix(r, kColChannel);
        line.proportional = lineIsProportional(r);
        line.ratio = MSFlexGrid6->textMatrix(r, kColRatio);
        line.amount = MSFlexGrid6->textMatrix(r, kColAmount);
        line.account = MSFlexGrid6->textMatrix(r, kColAccount);
        line.id = MSFlexGrid6->textMatrix(r, kColId);
        line.editMark = editMark(r);
        lines << line;
    }
    return lines;
}

void ConfirmationSheetPanel::hideFundingEditors() {
    for (QWidget* w : {static_cast<QWidget*>(List2), static_cast<QWidget*>(Text3), static_cast<QWidget*>(Text4),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Picture8)})
        w->hide();
}

// Fills List2 and ChannelAccountTexts side by side: entry n of one belongs to entry n of the
// other, which is how List2_Click finds the account. Both are emptied first, so a failed read
// leaves no channels of another project.
void ConfirmationSheetPanel::获取资金渠道(const ConfirmationListEntry& entry) {
    List2->clear();
    ChannelAccountTexts.clear();
    const db::Result<QList<ChannelChoice>> choices = ChannelChoices(entry.对应部门, entry.工程类别);
    if (!choices) {
        app::ShowSystemError(choices.error());
        return;
    }
    for (const ChannelChoice& c : *choices) {
        List2->addItem(c.channel);
        ChannelAccountTexts << c.account;
    }
}

void ConfirmationSheetPanel::资金情况(const QString& number) {
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid6, LinesOfSheetStatement(number), [this](FlexGrid& grid, int r, const db::Rows& record) {
            const FundingLine line = FundingLineOf(record);
            // The flag column gets an empty text, because setLineState draws it as a picture.
            grid.setRowTexts(
                r, {QString::number(r), line.channel, QString(), line.ratio, line.amount, line.account, line.id});
            // The mark 0 means the line stands as stored; edits set it to 1.
            setLineState(r, line.proportional, 0);
            return true;
        });
    if (!filled)
        app::ShowSystemError(filled.error());
}

void ConfirmationSheetPanel::Command1_Click(int index) {
    if (index == 0)
        addFundingLine();
    else
        deleteFundingLine();
}

// Starts a line as proportional with ratio and amount 0 and opens its channel for typing.
void ConfirmationSheetPanel::addFundingLine() {
    int last = fundingLineCount();
    // An untouched new last line is used again.
    if (last == 0 || !MSFlexGrid6->textMatrix(last, kColId).isEmpty() || editMark(last) != 0) {
        // Reached when there is no line yet, or the last one is stored or carries an edit mark.
        // Repeated clicks on an untouched line therefore do not pile up empty rows.
        MSFlexGrid6->setRows(MSFlexGrid6->rows() + 1);
        last = fundingLineCount();
    }
    MSFlexGrid6->setTextMatrix(last, kColNo, QString::number(last));
    setLineState(last, true, editMark(last));
    MSFlexGrid6->setTextMatrix(last, kColRatio, QStringLiteral("0"));
    MSFlexGrid6->setTextMatrix(last, kColAmount, QStringLiteral("0"));
    MSFlexGrid6->setRow(last);
    // The handler below looks only at the current cell, so choosing the channel cell and calling
    // it works like a click there.
    MSFlexGrid6->setCol(kColChannel);
    MSFlexGrid6_Click();
}

// Removes the current line after asking. A line with an id is deleted from the database first, and
// if that fails the grid stays as it was.
void ConfirmationSheetPanel::deleteFundingLine() {
    const int row = MSFlexGrid6->row();
    if (fundingLineCount() == 0 || row < 1)
        return;
    if (!MsgBox::question(QStringLiteral("确定要删除第") + QString::number(row) + QStringLiteral("行的资金渠道吗?")))
        return;
    if (const QString id = MSFlexGrid6->textMatrix(row, kColId); !id.isEmpty()) {
        if (const db::Status deleted = DeleteLine(id); !deleted) {
            app::ShowSystemError(deleted.error());
            return;
        }
        // Deleted at once: the line is no longer stored either.
        storedLines_.removeIf([&id](const FundingLine& line) { return line.id == id; });
    }
    // The editors lie over a row that is about to go or move up.
    hideFundingEditors();
    // The only line goes by shrinking the grid to its heading row.
    if (fundingLineCount() > 1)
        MSFlexGrid6->removeItem(row);
    else
        MSFlexGrid6->setRows(1);
}

// Opens the editor that suits the current cell, after closing those of the cell before, and puts
// the marker beside the row.
void ConfirmationSheetPanel::MSFlexGrid6_Click() {
    if (!editing_ || fundingLineCount() == 0)
        return;
    hideFundingEditors();
    const int row = MSFlexGrid6->row();
    if (row < 1)
        return;
    const platform::GridEditors editors(MSFlexGrid6, {Text3, Text4, Command3});
    switch (MSFlexGrid6->col()) {
    case kColChannel: {
        // Otherwise Text4_Change could run while the box still lies over another cell, and it
        // blanks an account.
        const QSignalBlocker quiet(Text4);  // loading the box changes nothing
        Text4->setText(MSFlexGrid6->textMatrix(row, kColChannel));
        editors.show(Text4, row, kColChannel);
        // QRect::right is the last pixel inside the cell, hence the + 1. A cell from 100 with
        // width 200 ends at 300; less 2 pixels of margin and a button of 17, the button starts at
        // 281.
        editors.show(Command3, {row, kColChannel}, [](const QRect& cell, const QWidget& drop) {
            return QRect(QPoint(cell.right() + 1 - Twips::toPixelsX(30) - drop.width(), cell.top()), drop.size());
        });
        break;
    }
    case kColFlag:
        // A line has either a ratio or an amount of its own. Taking the tick off empties the ratio
        // and moves on to the amount; setting it moves on to the ratio.
        if (lineIsProportional(row)) {
            setLineState(row, false, editMark(row));
            MSFlexGrid6->setTextMatrix(row, kColRatio, QString());
            MSFlexGrid6->setCol(kColAmount);
        } else {
            setLineState(row, true, editMark(row));
            MSFlexGrid6->setCol(kColRatio);
        }
        // Runs once more for the column just chosen, ratio or amount, so it cannot come back to
        // this case.
        MSFlexGrid6_Click();
        return;
    case kColRatio:
    case kColAmount:
        // The ratio opens only on a proportional line and the amount only on one that is not. A
        // click on a proportional line's amount compares true with false and opens nothing, since
        // that amount is calculated.
        if (lineIsProportional(row) == (MSFlexGrid6->col() == kColRatio)) {
            Text3->setText(MSFlexGrid6->textMatrix(row, MSFlexGrid6->col()));
            editors.show(Text3, row, MSFlexGrid6->col());
            Text3->selectAll();  // what is typed replaces the number shown
        }
        break;
    default: break;
    }
    // The row's marker, at the grid's left end.
    editors.show(
        Picture8, {row, kColChannel},
        [this](const QRect& cell, const QWidget& marker) {
            // Only the height comes from the cell; the left edge is the grid's own.
            return QRect(QPoint(MSFlexGrid6->mapTo(this, QPoint(0, 0)).x() + Twips::toPixelsX(30), cell.top()),
                         marker.size());
        },
        platform::EditorClip::Rows);
}

// Copies the typed channel into the line under the box, found from where the box lies and not from
// the grid's current row. The account is blanked because it belonged to the former channel.
void ConfirmationSheetPanel::Text4_Change() {
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Text4, *MSFlexGrid6);
    // With no cell under the box the row is 0, which the range test turns away.
    const int row = cell ? cell->row : 0;
    if (row < 1 || row > fundingLineCount())
        return;
    MSFlexGrid6->setTextMatrix(row, kColChannel, Text4->text());
    MSFlexGrid6->setTextMatrix(row, kColAccount, QString());
}

// Opens the list of channels, or closes it when it is already open.
void ConfirmationSheetPanel::Command3_Click() {
    if (List2->isVisible()) {
        List2->hide();
        return;
    }
    const int left = MSFlexGrid6->mapTo(this, QPoint(0, 0)).x();
    // Lined up with the grid's left edge, 30 twips below the drop button.
    List2->move(left, Command3->geometry().bottom() + 1 + Twips::toPixelsY(30));
    List2->show();
    List2->raise();
}

void ConfirmationSheetPanel::List2_Click() {
    // The line of the drop button the list was opened from.
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Command3, *MSFlexGrid6);
    const int row = cell ? cell->row : 0;
    const int picked = List2->currentRow();
    if (row < 1 || row > fundingLineCount() || picked < 0)
        return;
    const QString channel = List2->item(picked)->text();
    // This runs Text4_Change, which blanks the account, so the account must be written after it.
    Text4->setText(channel);
    MSFlexGrid6->setTextMatrix(row, kColChannel, channel);
    // If the position had no account, value would give an empty text and not fail.
    MSFlexGrid6->setTextMatrix(row, kColAccount, ChannelAccountTexts.value(picked));
    List2->hide();
    setLineState(row, lineIsProportional(row), 1);
}

// Each change in the number box goes straight into the cell it covers and marks the line as
// edited. Only the ratio and amount columns are accepted.
void ConfirmationSheetPanel::Text3_Change() {
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Text3, *MSFlexGrid6);
    const int row = cell ? cell->row : 0;
    const int col = cell ? cell->col : 0;
    if (row < 1 || row > fundingLineCount() || (col != kColRatio && col != kColAmount))
        return;
    MSFlexGrid6->setTextMatrix(row, col, Text3->text());
    setLineState(row, lineIsProportional(row), 1);
}

void ConfirmationSheetPanel::showAmounts(const FundingLines& lines) {
    // Only a removed last line changes the number of lines.
    while (fundingLineCount() > lines.size())
        MSFlexGrid6->setRows(MSFlexGrid6->rows() - 1);
    // Entry i belongs to grid row i + 1. Only the amounts are written back; ratio, channel and
    // account stay as they are.
    for (int i = 0; i < lines.size(); ++i)
        MSFlexGrid6->setTextMatrix(i + 1, kColAmount, lines[i].amount);
}

// Works on a copy of the grid's lines, with the budget as typed, and writes the resulting amounts
// back.
void ConfirmationSheetPanel::计算() {
    FundingLines lines = fundingLines();
    Calculate(lines, Text2[5]->text());
    showAmounts(lines);
}

// row counts grid rows, with the heading as 0, while HasDuplicate counts entries: row 3 becomes 2.
bool ConfirmationSheetPanel::有重复(const QString& text, int row) const {
    return HasDuplicate(fundingLines(), text, row - 1);
}

// Checks the sheet before saving or printing and shows the reason if it is refused.
bool ConfirmationSheetPanel::数据完整性核对() {
    FundingLines lines = fundingLines();
    const std::optional<QString> refused = CheckSheet(Text2[0]->text(), Text2[5]->text(), lines);
    // Before the refusal is looked at, so that the grid shows the lines as CheckSheet left them in
    // either case.
    showAmounts(lines);
    if (refused) {
        MsgBox::plain(*refused);
        return false;
    }
    // Only after success; a refused sheet keeps its editor open.
    hideFundingEditors();
    return true;
}

// --- 打印输出 -------------------------------------------------------------------

QString ConfirmationSheetPanel::Str资金渠道() const {
    // Channel, ratio and amount only; accounts and ids do not go into the printed text.
    QList<FundingLineText> lines;
    for (int r = 1; r <= fundingLineCount(); ++r)
        lines.append({MSFlexGrid6->textMatrix(r, kColChannel), MSFlexGrid6->textMatrix(r, kColRatio),
                      MSFlexGrid6->textMatrix(r, kColAmount)});
    return FundingLinesText(lines);
}

// The sheet is checked and saved even when no onPrintWanted is set; only the printing itself
// depends on it.
void ConfirmationSheetPanel::打印输出() {
    if (const std::optional<SheetPrintJob> job = savedPrintJob(); job && onPrintWanted)
        onPrintWanted(*job);
}

// Compares the panel with what savedPrintJob noted down at the last print.
bool ConfirmationSheetPanel::changedSincePrint() const {
    return sheetTexts() != printedTexts_ || fundingLines() != printedLines_;
}

// Checks and saves the sheet, reads it back and gathers what printing needs. Nothing is returned
// as soon as one of these steps fails, and each step reports its own failure.
std::optional<SheetPrintJob> ConfirmationSheetPanel::savedPrintJob() {
    if (!数据完整性核对() || !保存确认单(false))
        return std::nullopt;
    // Noted after saving, because the save reads the lines again with new ids and marks of 0; an
    // earlier copy would differ at once.
    printedTexts_ = sheetTexts();
    printedLines_ = fundingLines();
    // The panel issues the sheet as stored now, unless another user saves it first.
    const db::Result<std::optional<StoredSheet>> stored = ReadStoredSheet(key_.project);
    if (!stored) {
        app::ShowSystemError(stored.error());
        return std::nullopt;
    }
    // The sheet can no longer be read back although it was just saved, so the owner is told as
    // when another user took it.
    if (!*stored) {
        if (onTakenMeanwhile)
            onTakenMeanwhile();
        return std::nullopt;
    }
    SheetPrintJob job;
    job.key = key_;
    job.sheet = **stored;
    // Department, category and name come from the list entry given to open, not from the stored
    // sheet.
    job.department = entry_.对应部门;
    job.category = entry_.工程类别;
    job.name = entry_.工程名称;
    job.budgetText = Text2[5]->text();
    job.documentName = Text2[0]->text() + entry_.工程名称;
    // The values are taken from the panel as it stands after saving. The budget gets its unit
    // here, so 5000 becomes 5000元.
    job.documentValues = {
        {QStringLiteral("确认单编号"), key_.sheet},
        {QStringLiteral("出资方"), Text2[0]->text()},
        {QStringLiteral("工程编号"), Label1[kProjectNumber]->text()},
        {QStringLiteral("工程地址"), Label1[kProjectAddress]->text()},
        {QStringLiteral("工程名称"), Label1[kProjectName]->text()},
        {QStringLiteral("资金渠道"), Str资金渠道()},
        {QStringLiteral("施工队伍"), Text2[1]->text()},
        {QStringLiteral("主材选用"), Text2[2]->text()},
        {QStringLiteral("人工单价"), Text2[3]->text()},
        {QStringLiteral("其他约定"), AgreementBox->toPlainText()},
        {QStringLiteral("预算"), Text2[5]->text() + QStringLiteral("元")},
        {QStringLiteral("预算大写"), Label1[kBudgetInCapitals]->text()},
    };
    return job;
}

}  // namespace projects
