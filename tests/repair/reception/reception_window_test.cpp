/*
 * Opens the reception window for different users and areas and checks which controls work and
 * which codes are in force. The user's areas fill the area box, the chosen area gives the offices,
 * and without an area or an office the order list is disabled. Expected messages are registered
 * before the step that raises them.
 */
#include <QRadioButton>

#include "reception_fixture.h"

namespace {

using receptiontest::comboTexts;
using receptiontest::ReceptionTest;

TEST_F(ReceptionTest, AUserWithoutAnAreaIsRefusedAndTheListIsDisabled) {
    // The login has to be replaced before the window opens, because the areas are worked out for
    // the current user at that point.
    login({"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"});
    messages.expect("工号【1001 周建国】尚未加入区域管理，\n请去进行区域管理人员设置！");
    openWindow();
    EXPECT_TRUE(messages.done());
    for (const char* name : {"MSFlexGrid1", "Command42", "Command2", "Command5", "Command4", "Check1", "Check2",
                             "Check3", "Check8", "Check9", "Check10", "Check11", "Check12", "Check14"})
        EXPECT_FALSE(child<QWidget>(w, name)->isEnabled()) << name;
    // These controls stay usable even though the list is refused.
    for (const char* name : {"Check13", "Check15", "Check16", "Option1", "Option2", "Text2"})
        EXPECT_TRUE(child<QWidget>(w, name)->isEnabled()) << name;
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 0);
    EXPECT_EQ(child<QComboBox>(w, "Combo9")->count(), 0);
}

TEST_F(ReceptionTest, OpensOnTheFirstOfTheUsersAreasWithItsOffices) {
    openWindow();
    EXPECT_EQ(w->windowTitle(), "报修接待");
    // AreaCodeList holds all the user's areas, while AreaCodes below holds just the chosen one,
    // "001".
    EXPECT_EQ(w->AreaCodeList(), "001,002,003");
    EXPECT_EQ(child<QLineEdit>(w, "Text6")->text(), "001 甲,002 乙,003 丙");
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo9")), QStringList({"001 甲", "002 乙", "003 丙"}));
    EXPECT_EQ(child<QComboBox>(w, "Combo9")->currentText(), "001 甲");
    EXPECT_EQ(w->AreaCodes(), "001");
    EXPECT_EQ(w->OfficeCodes(), QStringList({"01"}));
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo10")), QStringList({"01 翠湖花园"}));
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo1")), QStringList({"自用部位", "公共部位", "其他部位"}));
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), "自用部位");
    EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), "0");
    EXPECT_TRUE(messages.done());
}

TEST_F(ReceptionTest, AnAreaWithoutOfficesDisablesTheListUntilAnotherAreaIsChosen) {
    openWindow();
    messages.expect("提取区域管理处代码失败!");
    testsupport::choose(w, "Combo9", "003 丙");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(child<QWidget>(w, "MSFlexGrid1")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "Command42")->isEnabled());
    EXPECT_TRUE(w->OfficeCodes().isEmpty());

    // The disabled state is not final: choosing an area with an office replaces the empty office
    // list and enables the controls again.
    testsupport::choose(w, "Combo9", "002 乙");
    EXPECT_EQ(w->OfficeCodes(), QStringList({"02"}));
    EXPECT_TRUE(child<QWidget>(w, "MSFlexGrid1")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "Command42")->isEnabled());
}

}  // namespace
