#pragma once
// The offices, categories and approved projects the tests of 工程确认 start
// from: category 土建 has projects in every confirmation state, 屋面 防水 one
// awaiting project, 空类 none. The window is driven by its controls' names.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "platform/app_paths.h"
#include "platform/flex_grid.h"
#include "projects/confirmation/confirmation_labels.h"
#include "projects/confirmation/confirmation_sheet_panel.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/confirmation/revocation_panel.h"
#include "projects/confirmation/sheet_print_panel.h"
#include "projects/confirmation/sheet_processing_panel.h"
#include "support/window_test.h"

namespace testsupport {

// Office 05 has ended; project 3's office 09 does not exist.
inline const QString kConfirmationOffices = QStringLiteral(
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号, 终止日期) VALUES ('02', '碧水湾', 'D2', NULL),"
    " ('01', '翠湖 花园', 'D1', NULL), ('05', '旧城', 'D1', '2025-01-01 00:00:00');"
    "INSERT INTO 零星工程项目类别 (ID, 类别, 字, 平行) VALUES (1, '土建', 'TJ', 0), (2, '屋面 防水', 'WM', 0),"
    " (3, '空类', NULL, 0);");

// Columns: ID, number, name, address, category, office, urgent item, term,
// applied, approved, approval passed, sheet issued, answered, confirmed,
// revoked by.
inline const QString kConfirmationProjects = QStringLiteral(
    "INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 急修项目,"
    " 工程期限, 申报日期, 审批日期, 审批通过, 确认单生成日期, 确认日期, 确认, 工程撤销人) VALUES"
    " (1, 'A-1', '待确认甲', '1栋', '土建', '05', 'D1', '电梯', '30天', '2026-01-01 00:00:00',"
    "  '2026-02-05 09:00:00', 1, NULL, NULL, NULL, NULL),"
    " (2, 'A-2', '待确认乙', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-02 00:00:00',"
    "  '2026-02-01 09:00:00', 1, NULL, NULL, NULL, NULL),"
    " (3, 'A-3', '待确认丙', NULL, '土建', '09', 'D9', NULL, NULL, '2026-01-03 08:30:00',"
    "  '2026-02-03 09:00:00', 1, NULL, NULL, NULL, NULL),"
    " (4, 'C-1', '确认中甲', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-04 00:00:00',"
    "  '2026-01-10 09:00:00', 1, '2026-02-12 10:00:00', NULL, NULL, NULL),"
    " (5, 'C-2', '确认中乙', NULL, '土建', '02', 'D2', NULL, NULL, '2026-01-05 00:00:00',"
    "  '2026-01-10 09:00:00', 1, '2026-02-10 10:00:00', NULL, NULL, NULL),"
    " (6, 'C-3', '确认中丙', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-06 00:00:00',"
    "  '2026-01-10 09:00:00', 1, '2026-02-11 10:00:00', NULL, NULL, NULL),"
    " (7, 'F-1', '已确认甲', '7栋', '土建', '01', 'D1', NULL, NULL, '2026-01-07 00:00:00',"
    "  '2026-01-10 09:00:00', 1, '2026-02-11 10:00:00', '2026-02-20 00:00:00', 1, NULL),"
    " (8, 'F-2', '已确认乙', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-08 00:00:00',"
    "  '2026-01-10 09:00:00', 1, '2026-02-11 10:00:00', '2026-02-25 00:00:00', 1, NULL),"
    " (9, 'R-1', '未确认甲', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-09 00:00:00',"
    "  '2026-01-10 09:00:00', 1, '2026-02-11 10:00:00', '2026-02-22 00:00:00', 0, NULL),"
    " (10, 'R-2', '未确认乙', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-10 00:00:00',"
    "  '2026-01-10 09:00:00', 1, '2026-02-11 10:00:00', '2026-02-26 00:00:00', 0, NULL),"
    " (11, 'V-1', '已撤销', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-11 00:00:00',"
    "  '2026-01-10 09:00:00', 1, NULL, NULL, NULL, '1002'),"
    " (12, 'N-1', '未批准', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-12 00:00:00',"
    "  '2026-01-10 09:00:00', 0, NULL, NULL, NULL, NULL),"
    " (13, 'N-2', '审批中', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-13 00:00:00',"
    "  NULL, NULL, NULL, NULL, NULL, NULL),"
    " (14, 'W-1', '屋顶''防水;改造', '1栋;''顶''', '屋面 防水', '01', 'D1', NULL, NULL, '2026-01-14 00:00:00',"
    "  '2026-01-10 09:00:00', 1, NULL, NULL, NULL, NULL);"
    "INSERT INTO 零星工程确认单 (工程编号, 预算) VALUES ('F-1', 100), ('F-2', 200), ('R-1', 300);");

// The window's controls by name, used as its user does.
struct ConfirmationControls {
    // "Label1(n)" of the window or one of its panels.
    static QLabel* label(QWidget* w, projects::ConfirmationLabel index) {
        return child<QLabel>(w, projects::ConfirmationLabelName(index).toUtf8().constData());
    }
    static QString labelText(QWidget* w, projects::ConfirmationLabel index) {
        QLabel* l = label(w, index);
        return l ? l->text() : QStringLiteral("<missing>");
    }
    static void clickLabel(QWidget* w, projects::ConfirmationLabel index) {
        click(w, projects::ConfirmationLabelName(index).toUtf8().constData());
        QApplication::processEvents();
    }
    // The counts of the awaiting, confirming, confirmed and not-confirmed lists.
    static QStringList counts(QWidget* w) {
        using namespace projects::confirmation_labels;
        QStringList out;
        for (auto i : {kAwaitingCount, kConfirmingCount, kConfirmedCount, kNotConfirmedCount})
            out << labelText(w, i);
        return out;
    }
    static platform::FlexGrid* listGrid(QWidget* w, int panel) {
        const char* const names[4] = {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3", "MSFlexGrid4"};
        return child<platform::FlexGrid>(w, names[panel]);
    }
    // Brings list panel 0..3 to the front by its navigation label.
    static void showList(QWidget* w, int panel) {
        using namespace projects::confirmation_labels;
        const projects::ConfirmationLabel items[4] = {kAwaitingItem, kConfirmingItem, kConfirmedItem,
                                                      kNotConfirmedItem};
        clickLabel(w, items[panel]);
    }
    // Brings the list panel of `grid` to the front, as its navigation label does.
    static void showListOf(QWidget* w, platform::FlexGrid* grid) {
        for (int panel = 0; panel < 4; ++panel)
            if (listGrid(w, panel) == grid)
                showList(w, panel);
    }
    // The category chosen from the pop-up under the category box.
    static void chooseCategory(QWidget* w, const QString& category) {
        if (!child<QWidget>(w, "Picture13")->isVisible())
            click(w, "Command7");
        clickItem(w, "List4", category);
        QApplication::processEvents();
    }
    // The grid row that lists the project `number`; 0 when none does.
    static int rowOf(platform::FlexGrid* grid, const QString& number) {
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->textMatrix(r, 2) == number)
                return r;
        return 0;
    }
    // A double click on a data cell of the row of `number` in list panel 0..3.
    static void openFromList(QWidget* w, int panel, const QString& number) {
        showList(w, panel);
        platform::FlexGrid* grid = listGrid(w, panel);
        const int row = rowOf(grid, number);
        ASSERT_GT(row, 0) << number.toStdString();
        doubleClickCell(grid, row, 3);
        QApplication::processEvents();
    }
    // The box's text replaced by `text`, typed; a line end is the Enter key.
    static void retype(QWidget* w, const char* box, const QString& text) {
        auto* b = child<QWidget>(w, box);
        if (!b)
            return;
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Delete);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(b, Qt::Key_Return);
            typeText(b, lines.at(i));
        }
    }
};

class ConfirmationWindow : public WindowTest, protected ConfirmationControls {
protected:
    explicit ConfirmationWindow(const QString& extra = QString())
        : WindowTest(kConfirmationOffices + kConfirmationProjects + extra) {}
    void SetUp() override {
        platform::AppPaths::setProgramFolder(programFolder.path());
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        platform::AppPaths::setProgramFolder(QString());
    }

    QTemporaryDir programFolder;
};

// The window open on category 土建, wide enough for the action columns, with
// a work folder of its own.
class OpenConfirmationWindow : public ConfirmationWindow {
protected:
    explicit OpenConfirmationWindow(const QString& extra) : ConfirmationWindow(extra) {}
    void SetUp() override {
        platform::AppPaths::setWorkFolder(workFolder.path());
        ConfirmationWindow::SetUp();
        main->resize(1800, 900);
        w = open<projects::frm工程确认>();
        chooseCategory(w, QStringLiteral("土建"));
    }
    void TearDown() override {
        ConfirmationWindow::TearDown();
        platform::AppPaths::setWorkFolder(QString());
    }

    QTemporaryDir workFolder;
    projects::frm工程确认* w = nullptr;
};

}  // namespace testsupport
