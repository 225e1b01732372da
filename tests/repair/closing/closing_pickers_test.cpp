#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "platform/twips.h"
#include "repair/closing/closing_pickers.h"
#include "support/window_test.h"

namespace {

using repair::ChosenWorkers;
using testsupport::comboTexts;
using testsupport::listTexts;

// 0012 and 0031 hold posts; 0040 left the post, 0041 left the company, 0042's
// area row ended, 0043 works in another area; 0044 has no name and no post
// text; 0050's post has no code.
const QString kStaff = QStringLiteral(
    "INSERT INTO 员工档案 (工号, 姓名, 离职日期) VALUES ('0012', '甲', NULL), ('0031', '乙', NULL),"
    " ('0040', '丙', NULL), ('0041', '丁', '2025-01-01 00:00:00'), ('0042', '戊', NULL), ('0043', '己', NULL),"
    " ('0044', NULL, NULL), ('0050', '庚', NULL);"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称) VALUES ('0201', '维修工'), ('0203', '电工');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('0012', '0201', NULL), ('0012', '0203', NULL),"
    " ('0031', '0203', NULL), ('0040', '0201', '2025-01-01 00:00:00'), ('0041', '0201', NULL),"
    " ('0042', '0201', NULL), ('0043', '0201', NULL), ('0044', '0201', NULL), ('0050', '0203', NULL);"
    "INSERT INTO PG区域维修人员 (区域号, 工号, 姓名, 岗位, 终止日期) VALUES"
    " ('001', '0031', '乙', '0203 电工', NULL), ('001', '0012', '甲', '0201 维修工', NULL),"
    " ('002', '0012', '甲', '0201 维修工', NULL), ('001', '0040', '丙', '0201 维修工', NULL),"
    " ('001', '0041', '丁', '0201 维修工', NULL), ('001', '0042', '戊', '0201 维修工', '2025-01-01 00:00:00'),"
    " ('003', '0043', '己', '0201 维修工', NULL), ('002', '0044', '', NULL, NULL), ('002', '0050', '庚', '电工', NULL);");

// Who the worker picker offers, and what the window's two combos get.
TEST(AreaRepairStaff, EmployedStaffHoldingAPost) {
    testsupport::TestDatabase db(kStaff);
    const auto staff = repair::ReadAreaRepairStaff({QStringLiteral("001"), QStringLiteral("002")});
    ASSERT_TRUE(staff.ok());
    EXPECT_EQ(staff->pickEntries,
              (QStringList{"维保单位", "0012 甲【维修工】", "0031 乙【电工】", "0044 【】", "0050 庚【电工】"}));
    EXPECT_EQ(staff->codeNames, (QStringList{"维保单位", "0012 甲", "0031 乙", "0044 ", "0050 庚"}));
    EXPECT_EQ(staff->names, (QStringList{"甲", "乙", "", "庚"}));

    // No area: only the contractor, and no query.
    EXPECT_EQ(repair::ReadAreaRepairStaff({})->pickEntries, QStringList{"维保单位"});

    QListWidget list;
    QComboBox codes;
    QComboBox names;
    names.addItem(QStringLiteral("旧"));
    ASSERT_TRUE(repair::LoadAreaRepairStaff({QStringLiteral("002")}, &list, &codes, &names));
    EXPECT_EQ(listTexts(&list), (QStringList{"维保单位", "0012 甲【维修工】", "0044 【】", "0050 庚【电工】"}));
    EXPECT_EQ(comboTexts(&codes), (QStringList{"维保单位", "0012 甲", "0044 ", "0050 庚"}));
    EXPECT_EQ(comboTexts(&names), (QStringList{"甲", "", "庚"}));
    EXPECT_EQ(names.currentIndex(), -1);

    // A failed read is shown and leaves the lists as they were.
    db.run(QStringLiteral("DROP TABLE 岗位员工new;"));
    testsupport::ScriptedMessages boxes;
    boxes.expectPrefix(QStringLiteral("错误号: "));
    EXPECT_FALSE(repair::LoadAreaRepairStaff({QStringLiteral("001")}, &list, &codes, &names));
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(listTexts(&list), (QStringList{"维保单位", "0012 甲【维修工】", "0044 【】", "0050 庚【电工】"}));
    EXPECT_EQ(comboTexts(&names), (QStringList{"甲", "", "庚"}));
}

TEST(WorkerPicker, TakesCodesAndNamesOfTheSelection) {
    const struct {
        QStringList selected;
        ChosenWorkers chosen;
    } cases[] = {
        {{"0012 甲【维修工】", "0031 乙【电工】"}, {"0012,0031", "甲,乙"}},
        {{"维保单位"}, {"维保单位", "维保单位"}},
        {{}, {"", ""}},
        {{"0044 【】", "0050 庚【电工】"}, {"0044,0050", ",庚"}},
        {{"0060 张 三【电工】"}, {"0060", "张 三"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(repair::TakeChosenWorkers(c.selected), c.chosen);
    }
}

class WorkerPickerPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Twips::setDpiForTests(96, 96);
        window.resize(600, 500);
        box = new QLineEdit(&window);
        box->setGeometry(40, 50, 200, 24);
        panel = new repair::WorkerPickerPanel(&window);
        panel->List5->addItems({"维保单位", "0012 甲【维修工】", "0031 乙【电工】"});
        QObject::connect(panel, &repair::WorkerPickerPanel::chosen, &window, [this](const ChosenWorkers& w) {
            kept = w;
            box->setText(w.names);
        });
        window.show();
    }
    void TearDown() override { platform::Twips::setDpiForTests(0, 0); }

    void clickItem(int row) {
        QListWidget* list = panel->List5;
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QList<int> selectedRows() const {
        QList<int> rows;
        for (int i = 0; i < panel->List5->count(); ++i)
            if (panel->List5->item(i)->isSelected())
                rows << i;
        return rows;
    }

    QWidget window;
    QLineEdit* box = nullptr;
    repair::WorkerPickerPanel* panel = nullptr;
    ChosenWorkers kept{"0099", "旧人"};
};

// The picker drops under the worker box, and 确定 hands over the workers
// clicked in it; a second press of its button closes it.
TEST_F(WorkerPickerPanelTest, OpensUnderTheBoxAndTakesTheClickedWorkers) {
    panel->toggleUnder(box);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(40 + 2, 50 + 24 + 2));  // 30 twips are 2 pixels here
    clickItem(2);
    clickItem(1);
    testsupport::click(panel, "Command60");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(kept, (ChosenWorkers{"0012,0031", "甲,乙"}));
    EXPECT_EQ(box->text(), QStringLiteral("甲,乙"));

    panel->toggleUnder(box);
    panel->toggleUnder(box);
    EXPECT_FALSE(panel->isVisible());
}

// "维保单位" excludes every worker, either way round.
TEST_F(WorkerPickerPanelTest, ContractorIsExclusive) {
    panel->toggleUnder(box);
    clickItem(1);
    clickItem(2);
    clickItem(0);
    EXPECT_EQ(selectedRows(), QList<int>{0});
    clickItem(2);
    EXPECT_EQ(selectedRows(), QList<int>{0});
    testsupport::click(panel, "Command60");
    EXPECT_EQ(kept, (ChosenWorkers{"维保单位", "维保单位"}));
}

// 取消 leaves the chosen workers and the box as they were; the selection
// stays for the next opening, where 确定 without changes applies it.
TEST_F(WorkerPickerPanelTest, CancelKeepsTheChoice) {
    testsupport::retypeText(box, kept.names);
    panel->toggleUnder(box);
    clickItem(1);
    testsupport::click(panel, "Command61");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(kept, (ChosenWorkers{"0099", "旧人"}));
    EXPECT_EQ(box->text(), QStringLiteral("旧人"));
    EXPECT_EQ(selectedRows(), QList<int>{1});

    panel->toggleUnder(box);
    testsupport::click(panel, "Command60");
    EXPECT_EQ(kept, (ChosenWorkers{"0012", "甲"}));

    // Nothing selected empties the box.
    panel->toggleUnder(box);
    clickItem(1);
    testsupport::click(panel, "Command60");
    EXPECT_EQ(kept, (ChosenWorkers{"", ""}));
    EXPECT_EQ(box->text(), QString());
}

const QString kCodes = QStringLiteral(
    "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 终止日期) VALUES ('10', '水电', NULL), ('9', '土建', NULL),"
    " ('11', '旧类别', '2024-01-01 00:00:00');"
    "INSERT INTO PG报修部位设置 (部位编号, 部位名称) VALUES ('02', '卫生间'), ('01', '厨房');");

// The shared list of the order frame: categories in force or every
// location, and the clicked item written whole into its own box.
TEST(CodeList, CategoriesAndLocations) {
    testsupport::TestDatabase db(kCodes);
    EXPECT_EQ(*repair::ReadCodeListItems(repair::CodeListKind::Categories), (QStringList{"9 土建", "10 水电"}));
    EXPECT_EQ(*repair::ReadCodeListItems(repair::CodeListKind::Locations), (QStringList{"01 厨房", "02 卫生间"}));

    platform::Twips::setDpiForTests(96, 96);
    QWidget frame;
    frame.resize(500, 400);
    auto* location = new QLineEdit(&frame);
    auto* category = new QLineEdit(QStringLiteral("10 水电"), &frame);
    category->setGeometry(100, 40, 150, 24);
    auto* list = new QListWidget(&frame);
    list->hide();
    repair::CodeList codes{list};
    frame.show();

    repair::DropCodeList(codes, repair::CodeListKind::Categories, category);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->pos(), QPoint(100, 40 + 24 + 1));  // 15 twips are a pixel here
    platform::Twips::setDpiForTests(0, 0);
    // The other button reloads the open list with its items and closes it.
    repair::DropCodeList(codes, repair::CodeListKind::Locations, location);
    EXPECT_FALSE(list->isVisible());
    repair::DropCodeList(codes, repair::CodeListKind::Locations, location);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(codes.holds, repair::CodeListKind::Locations);
    repair::TakeCodeListItem(codes, 1, location, category);
    EXPECT_EQ(location->text(), QStringLiteral("02 卫生间"));
    EXPECT_EQ(category->text(), QStringLiteral("10 水电"));
    EXPECT_FALSE(list->isVisible());

    repair::DropCodeList(codes, repair::CodeListKind::Categories, category);
    EXPECT_EQ(list->currentRow(), -1);
    repair::TakeCodeListItem(codes, 0, location, category);
    EXPECT_EQ(category->text(), QStringLiteral("9 土建"));
    EXPECT_EQ(location->text(), QStringLiteral("02 卫生间"));

    // A failed read is shown and leaves the list as it was.
    repair::DropCodeList(codes, repair::CodeListKind::Categories, category);
    db.run(QStringLiteral("DROP TABLE PG报修部位设置;"));
    testsupport::ScriptedMessages boxes;
    boxes.expectPrefix(QStringLiteral("错误号："));
    repair::DropCodeList(codes, repair::CodeListKind::Locations, location);
    EXPECT_TRUE(boxes.done());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(listTexts(list), (QStringList{"9 土建", "10 水电"}));
    EXPECT_EQ(codes.holds, repair::CodeListKind::Categories);
}

}  // namespace
