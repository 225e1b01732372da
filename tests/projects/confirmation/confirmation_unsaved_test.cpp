// The panels of 工程确认 ask before what was typed into them is hidden or
// replaced: by their own 退出 or 取消, by another project opened from the
// lists, by another panel opened over them, by the window's 退出 and ×.
// 是 stores exactly what the panel showed, as its own button would, and the
// action goes where the user pointed; 否 writes nothing and goes there too;
// 取消 writes nothing and keeps the panel and its typing. Nothing typed, or a
// save just made, asks nothing.
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "app/unsaved_work.h"
#include "confirmation_fixture.h"
#include "projects/confirmation/sheet_document.h"

namespace {

using platform::MsgAnswer;
using projects::frm工程确认;
using testsupport::rowsOf;
using namespace projects::confirmation_labels;

// A-2 (awaiting, row 1 before) has a sheet of a proportional
// and a fixed line; the confirming C-1 and C-2 have issued sheets.
const QString kSheets = QStringLiteral(
    "INSERT INTO 零星工程资金渠道 (ID, 渠道) VALUES (1, '业委会'), (2, '自筹');"
    "INSERT INTO 零星工程确认单 (编号, 工程编号, 出资方, 施工队伍, 材料选用, 人工费, 约定, 预算, 流水号) VALUES"
    " ('QR-2026-00000001', 'A-2', '业委会', '委托物业', '国产', '另行约定', '质保两年', 1000, 1),"
    " ('QR-2026-00000002', 'C-1', '街道', NULL, NULL, NULL, NULL, 500, 2),"
    " ('QR-2026-00000003', 'C-2', '街道', NULL, NULL, NULL, NULL, 600, 3);"
    "INSERT INTO 零星工程资金 (确认单编号, 资金, 按比例, 比例, 金额) VALUES"
    " ('QR-2026-00000001', '业委会', 1, 100, 600), ('QR-2026-00000001', '自筹', 0, NULL, 400);");

class PanelWork;

// One panel with its typing, its own save and what that save stores.
struct PanelCase {
    const char* name;
    std::function<void(PanelWork&)> open;
    std::function<void(PanelWork&)> type;
    // The panel's own save, and the boxes it shows (questions answered 是).
    std::function<void(PanelWork&)> save;
    QStringList saveBoxes;
    bool staysAfterSave;
    QString question;
    std::function<QStringList()> stored;
    QStringList saved;
    // The typing as the panel shows it.
    std::function<QStringList(PanelWork&)> typed;
    // The panel in front after its own 退出, and after each action below.
    QString beneath;
};

inline void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

enum class Action { OwnExit, OtherProject, PanelOver, WindowExit, WindowClose };
enum class Leave { Yes, No, Cancel, NothingTyped, RightAfterSave };

using Row = std::tuple<PanelCase, Action, Leave>;

class PanelWork : public testsupport::OpenConfirmationWindow, public ::testing::WithParamInterface<Row> {
protected:
    PanelWork() : OpenConfirmationWindow(kSheets) {}

public:
    using OpenConfirmationWindow::clickLabel;
    using OpenConfirmationWindow::grid;
    using OpenConfirmationWindow::labelText;
    using OpenConfirmationWindow::rowOf;
    using OpenConfirmationWindow::w;

    // A click on the action cell (column 10) of `number` in list panel 0..1.
    void actionCell(int panel, const QString& number) {
        showList(w, panel);
        platform::FlexGrid* list = listGrid(w, panel);
        const int row = rowOf(list, number);
        ASSERT_GT(row, 0) << number.toStdString();
        testsupport::clickCell(list, row, 10);
    }
    void open(int panel, const QString& number) { openFromList(w, panel, number); }
    QString box(const char* name) { return testsupport::shownText(w, name); }
    platform::FlexGrid* funding() { return grid(w, "MSFlexGrid6"); }

    // The panel in front and its project; "closed" once the window is gone.
    QString front() {
        testsupport::settle();
        if (!window || !window->isVisible())
            return QStringLiteral("closed");
        const std::pair<QWidget*, QString> panels[] = {
            {window->Picture3, window->Picture3->key().project},
            {window->Picture9, window->Picture9->project()},
            {window->Picture10, window->Picture10->key().project},
            {window->Picture11, window->Picture11->key().project},
        };
        QString shown;
        qsizetype top = -1;
        for (const auto& [panel, project] : panels) {
            const qsizetype at = window->children().indexOf(panel);
            if (panel->isVisible() && at > top) {
                top = at;
                shown = panel->objectName() + QLatin1Char(':') + project;
            }
        }
        return shown;
    }

    QPointer<frm工程确认> window;
};

// What the answer, the revocation and the sheet touch, and the template path.
QStringList Writes() {
    QStringList rows = rowsOf(QStringLiteral(
        "SELECT 立项编号, 确认日期, 签章人, 备注, 确认, 工程撤销原因, 工程撤销人 FROM 零星工程立项记录 ORDER BY ID"));
    rows << rowsOf(QStringLiteral("SELECT * FROM 零星工程确认单 ORDER BY ID"))
         << rowsOf(QStringLiteral("SELECT * FROM 零星工程资金 ORDER BY ID"))
         << projects::ReadTemplatePath().value_or(QStringLiteral("<none>"));
    return rows;
}

const PanelCase kSheetPanel{
    "Sheet",
    [](PanelWork& t) { t.open(0, QStringLiteral("A-2")); },
    // The funder typed over, the fixed line's amount typed in its open box.
    [](PanelWork& t) {
        testsupport::retype(t.w, "Text2(0)", QStringLiteral("新业委会"));
        testsupport::clickCell(t.funding(), 2, 4);
        testsupport::retype(t.w, "Text3", QStringLiteral("300"));
    },
    [](PanelWork& t) { t.clickLabel(t.w, kSave); },
    {QStringLiteral("保存完成")},
    true,
    QStringLiteral("工程确认单已修改，是否保存？"),
    [] {
        return rowsOf(QStringLiteral("SELECT 出资方 FROM 零星工程确认单 WHERE 编号 = 'QR-2026-00000001'")) +
               rowsOf(QStringLiteral(
                   "SELECT 资金, 金额 FROM 零星工程资金 WHERE 确认单编号 = 'QR-2026-00000001' ORDER BY 资金"));
    },
    {"新业委会", "业委会|700", "自筹|300"},
    [](PanelWork& t) {
        return QStringList{t.box("Text2(0)"), t.funding()->textMatrix(2, 4)};
    },
    QString(),
};

const PanelCase kPrintPanel{
    "Print",
    [](PanelWork& t) {
        t.open(0, QStringLiteral("A-2"));
        t.clickLabel(t.w, kPrint);
        ASSERT_TRUE(t.w->Picture10->isVisible());
    },
    [](PanelWork& t) { testsupport::retype(t.w, "Text6(0)", QStringLiteral("/模板/确认单.docx")); },
    [](PanelWork& t) { testsupport::click(t.w, "Command5(4)"); },
    {},
    true,
    QStringLiteral("确认单模板文件已修改，是否保存？"),
    [] { return QStringList{projects::ReadTemplatePath().value_or(QStringLiteral("<none>"))}; },
    {"/模板/确认单.docx"},
    [](PanelWork& t) { return QStringList{t.box("Text6(0)")}; },
    QStringLiteral("Picture3:A-2"),
};

const PanelCase kProcessingPanel{
    "Processing",
    [](PanelWork& t) { t.actionCell(1, QStringLiteral("C-1")); },
    [](PanelWork& t) {
        testsupport::click(t.w, "Image3(1)");
        testsupport::retype(t.w, "Text8", QStringLiteral("2026-03-05"));
        testsupport::retype(t.w, "Text7", QStringLiteral("王五"));
        testsupport::retype(t.w, "Text9", QStringLiteral("不同意"));
    },
    [](PanelWork& t) { t.clickLabel(t.w, kFinish); },
    {},
    false,
    QStringLiteral("工程项目确认单确认处理已修改，是否保存？"),
    [] {
        return rowsOf(
            QStringLiteral("SELECT 确认日期, 签章人, 备注, 确认 FROM 零星工程立项记录 WHERE 立项编号 = 'C-1'"));
    },
    {"2026-03-05 00:00:00|王五|不同意|0"},
    [](PanelWork& t) {
        return QStringList{t.labelText(t.w, kChosenAnswer), t.box("Text8"), t.box("Text7"), t.box("Text9")};
    },
    QString(),
};

const PanelCase kRevocationPanel{
    "Revocation",
    [](PanelWork& t) { t.actionCell(0, QStringLiteral("A-1")); },
    [](PanelWork& t) { testsupport::type(t.w, "Text5", QStringLiteral("业主反对")); },
    [](PanelWork& t) { t.clickLabel(t.w, kRevoke); },
    {QStringLiteral("确认要撤销这个工程？"), QStringLiteral("工程撤销完成")},
    false,
    QStringLiteral("工程撤销处理已修改，是否保存？"),
    [] {
        return rowsOf(QStringLiteral("SELECT 工程撤销原因, 工程撤销人 FROM 零星工程立项记录 WHERE 立项编号 = 'A-1'"));
    },
    {"业主反对|1001"},
    [](PanelWork& t) { return QStringList{t.box("Text5")}; },
    QString(),
};

// The action on the panel of `c`, and the panel in front once it went on.
QString Act(PanelWork& t, const PanelCase& c, Action action) {
    const QString name = QString::fromUtf8(c.name);
    switch (action) {
    case Action::OwnExit:
        if (name == "Sheet")
            t.clickLabel(t.w, kSheetExit);
        else if (name == "Print")
            testsupport::click(t.w, "Command5(0)");
        else if (name == "Processing")
            t.clickLabel(t.w, kProcessingExit);
        else
            t.clickLabel(t.w, kRevokeCancel);
        return c.beneath;
    case Action::OtherProject:
        if (name == "Processing") {
            t.actionCell(1, QStringLiteral("C-2"));
            return QStringLiteral("Picture11:C-2");
        }
        if (name == "Revocation") {
            t.actionCell(0, QStringLiteral("A-3"));
            return QStringLiteral("Picture9:A-3");
        }
        t.open(0, QStringLiteral("A-3"));
        return QStringLiteral("Picture3:A-3");
    case Action::PanelOver:
        if (name == "Processing") {
            t.actionCell(0, QStringLiteral("A-3"));
            return QStringLiteral("Picture9:A-3");
        }
        if (name == "Revocation") {
            t.open(0, QStringLiteral("A-3"));
            return QStringLiteral("Picture3:A-3");
        }
        t.actionCell(1, QStringLiteral("C-2"));
        return QStringLiteral("Picture11:C-2");
    case Action::WindowExit: t.clickLabel(t.w, kExit); return QStringLiteral("closed");
    case Action::WindowClose:
        qobject_cast<QMdiSubWindow*>(t.w->parentWidget())->close();
        return QStringLiteral("closed");
    }
    return QString();
}

// The list an action clicked, when it clicked one.
platform::FlexGrid* ClickedList(PanelWork& t, const PanelCase& c, Action action) {
    const QString name = QString::fromUtf8(c.name);
    if (action == Action::OtherProject)
        return t.grid(t.w, name == "Processing" ? "MSFlexGrid2" : "MSFlexGrid1");
    if (action == Action::PanelOver)
        return t.grid(t.w, name == "Processing" || name == "Revocation" ? "MSFlexGrid1" : "MSFlexGrid2");
    return nullptr;
}

TEST_P(PanelWork, AsksOnceBeforeThePanelsTypingIsHiddenOrReplaced) {
    const auto& [c, action, how] = GetParam();
    window = w;
    c.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QString project = front();
    if (how != Leave::NothingTyped)
        c.type(*this);
    if (how == Leave::RightAfterSave) {
        for (const QString& text : c.saveBoxes)
            messages.expect(text, text.endsWith(u'？') ? MsgAnswer::Yes : MsgAnswer::Ok);
        c.save(*this);
        ASSERT_TRUE(messages.done());
        ASSERT_EQ(c.stored(), c.saved);
    } else {
        ASSERT_NE(c.stored(), c.saved) << "stored already";
    }
    const QStringList typed = c.typed(*this);
    const QStringList before = Writes();
    switch (how) {
    case Leave::Yes:
        messages.expect(c.question, MsgAnswer::Yes);
        for (const QString& text : c.saveBoxes)
            messages.expect(text, text.endsWith(u'？') ? MsgAnswer::Yes : MsgAnswer::Ok);
        break;
    case Leave::No: messages.expect(c.question, MsgAnswer::No); break;
    case Leave::Cancel: messages.expect(c.question, MsgAnswer::Cancel); break;
    default: break;  // a box now fails the test
    }
    platform::FlexGrid* list = ClickedList(*this, c, action);
    const QString moved = Act(*this, c, action);
    EXPECT_TRUE(messages.done()) << "not asked";

    switch (how) {
    case Leave::Yes:
        EXPECT_EQ(c.stored(), c.saved);
        EXPECT_EQ(front(), moved);
        return;
    case Leave::No:
        EXPECT_EQ(Writes(), before) << "否 wrote";
        EXPECT_EQ(front(), moved);
        return;
    case Leave::Cancel:
        EXPECT_EQ(Writes(), before) << "取消 wrote";
        EXPECT_EQ(front(), project);
        EXPECT_EQ(c.typed(*this), typed);
        if (list) {
            // The list points again at the project whose work stays, when it lists it.
            const QString held = project.section(u':', 1);
            if (const int row = rowOf(list, held)) {
                EXPECT_EQ(list->row(), row);
            }
        }
        return;
    case Leave::NothingTyped:
        EXPECT_EQ(Writes(), before);
        EXPECT_EQ(front(), moved);
        return;
    case Leave::RightAfterSave: EXPECT_EQ(Writes(), before); return;
    }
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const PanelCase& c : {kSheetPanel, kPrintPanel, kProcessingPanel, kRevocationPanel})
        for (Action action :
             {Action::OwnExit, Action::OtherProject, Action::PanelOver, Action::WindowExit, Action::WindowClose})
            for (Leave how : {Leave::Yes, Leave::No, Leave::Cancel, Leave::NothingTyped, Leave::RightAfterSave})
                // A panel its save closed has no 退出 of its own left to press.
                if (!(how == Leave::RightAfterSave && !c.staysAfterSave && action == Action::OwnExit))
                    rows.emplace_back(c, action, how);
    return rows;
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    static const char* const actions[] = {"OwnExit", "OtherProject", "PanelOver", "WindowExit", "WindowClose"};
    static const char* const hows[] = {"Yes", "No", "Cancel", "NothingTyped", "RightAfterSave"};
    const auto& [c, action, how] = info.param;
    return std::string(c.name) + "_" + actions[int(action)] + "_" + hows[int(how)];
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelWork, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
