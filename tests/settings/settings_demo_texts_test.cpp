// The lists of the settings windows on the demo company, read in the grids'
// own fonts: every header and every text shows whole in its column.
#include <QComboBox>
#include <QListWidget>

#include <functional>

#include "platform/tree_view.h"
#include "settings/area_managers_window.h"
#include "settings/area_repair_staff_window.h"
#include "settings/contractor_window.h"
#include "settings/labour_rate_window.h"
#include "settings/material_price_window.h"
#include "settings/office_staff_window.h"
#include "settings/repair_item_hours_window.h"
#include "settings/visit_questions_window.h"
#include "settings_fixture.h"
#include "support/captions_in_view.h"

namespace {

using platform::FlexGrid;
using testsupport::comboTexts;
using testsupport::cutTexts;
using testsupport::listTexts;

class SettingsOnDemo : public testsupport::WindowTest {
protected:
    SettingsOnDemo() : WindowTest(QString(), /*withDemo=*/true) {}
    void SetUp() override {
        // 李明华 holds the special permissions of the settings windows in the demo.
        login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
    }

    // The texts of the grids of `w` that show, headers included, cut by their
    // columns; `listed` counts the data rows they show.
    QStringList cutInShownGrids(QWidget* w, const QString& where) {
        QStringList out;
        for (const FlexGrid* g : w->findChildren<FlexGrid*>()) {
            if (!g->isVisible())
                continue;
            listed += g->rows() - g->fixedRows();
            for (const QString& cut : cutTexts(g))
                out << where + QLatin1Char(' ') + g->objectName() + QStringLiteral(" ") + cut;
        }
        return out;
    }
    // Chooses each entry of the window's combo in turn, with what it lists.
    QStringList cutForEachChoice(QWidget* w, const char* combo) {
        QStringList out;
        auto* box = child<QComboBox>(w, combo);
        for (const QString& entry : comboTexts(box)) {
            testsupport::choose(w, combo, entry);
            QApplication::processEvents();
            out << cutInShownGrids(w, entry);
        }
        return out;
    }
    // Clicks each node under the tree's root in turn, with what it lists.
    QStringList cutForEachNode(QWidget* w, const QString& root = QString()) {
        QStringList out;
        auto* tree = child<platform::KeyedTree>(w, "TreeView1");
        for (const QString& key : tree->childKeys(root)) {
            testsupport::clickNode(tree, key);
            QApplication::processEvents();
            out << cutInShownGrids(w, tree->text(key));
        }
        return out;
    }

    int listed = 0;
};

TEST_F(SettingsOnDemo, TheLampItemOfTheElectricalCategoryShowsItsNoteWhole) {
    auto* w = open<settings::frm维修项目工时设置>();
    testsupport::clickNode(w, "TreeView1", "02H");
    const FlexGrid* items = grid(w, "MSFlexGrid1");
    int lamp = -1;
    for (int r = 1; r < items->rows(); ++r)
        if (items->textMatrix(r, 1) == "0202")
            lamp = r;
    ASSERT_GT(lamp, 0);
    EXPECT_EQ(items->textMatrix(lamp, 6), "吸顶灯、筒灯");
    EXPECT_EQ(cutTexts(items), QStringList());
}

TEST_F(SettingsOnDemo, EverySettingsListShowsItsHeadersAndTextsWhole) {
    const struct {
        const char* window;
        std::function<QStringList()> openAndRead;
    } windows[] = {
        {"维修项目工时设置",
         [this] {
             auto* w = open<settings::frm维修项目工时设置>();
             testsupport::setTicked(w, "Check1");  // ended items too
             return cutForEachNode(w, QStringLiteral("Z"));
         }},
        {"工时收费标准设置",
         [this] {
             auto* w = open<settings::frm维修工时标准设置>();
             testsupport::setTicked(w, "Check1");  // ended rates too
             return cutForEachNode(w);
         }},
        {"维修材料单价设置", [this] { return cutForEachChoice(open<settings::frm有偿服务材料牌价设置>(), "Combo1"); }},
        {"工程维护人员设置", [this] { return cutForEachChoice(open<settings::frm工程维护人员设置>(), "Combo1"); }},
        {"报修类别对应外委单位设置",
         [this] {
             auto* w = open<settings::frm报修类别对应外委单位>();
             QStringList out;
             for (const QString& area : comboTexts(child<QComboBox>(w, "Combo1"))) {
                 testsupport::choose(w, "Combo1", area);
                 for (const QString& office : listTexts(child<QListWidget>(w, "List1"))) {
                     testsupport::clickItem(w, "List1", office);
                     out << cutInShownGrids(w, office);
                 }
             }
             return out;
         }},
        {"区域管理人员设置", [this] { return cutForEachChoice(open<settings::frm区域管理人员设置>(), "Combo1"); }},
        {"区域工程维护人员设置",
         [this] { return cutForEachChoice(open<settings::frm区域工程维护人员设置>(), "Combo1"); }},
        {"维修服务回访内容设置", [this] { return cutInShownGrids(open<settings::frm维修服务回访内容设置>(), {}); }},
    };
    for (const auto& it : windows) {
        listed = 0;
        EXPECT_EQ(it.openAndRead(), QStringList()) << it.window;
        EXPECT_GT(listed, 0) << it.window << " listed nothing";
    }
}

TEST_F(SettingsOnDemo, TheLastCaptionOfEachListStandsWholeInView) {
    // Each window with an office or area chosen, as a user opens it.
    const struct {
        const char* window;
        std::function<QWidget*()> open;
    } windows[] = {
        {"工时收费标准设置",
         [this] {
             auto* w = open<settings::frm维修工时标准设置>();
             testsupport::clickNode(w, "TreeView1", child<platform::KeyedTree>(w, "TreeView1")->childKeys().value(0));
             return w;
         }},
        {"区域管理人员设置", [this] { return open<settings::frm区域管理人员设置>(); }},
        {"区域工程维护人员设置", [this] { return open<settings::frm区域工程维护人员设置>(); }},
    };
    for (const auto& it : windows) {
        QWidget* w = it.open();
        QApplication::processEvents();
        auto* list = grid(w, "MSFlexGrid1");
        ASSERT_TRUE(list->isVisible()) << it.window;
        EXPECT_EQ(testsupport::captionsOutOfView(*list), QStringList()) << it.window;
    }
}

}  // namespace
