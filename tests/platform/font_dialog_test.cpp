// The font dialog offers faces by the names the pages give them and opens on
// the font it is given.
#include "platform/font_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <cstdlib>

#include "platform/fonts.h"
#include "support/font_dialog_driver.h"

namespace {

using platform::FontChoice;
using platform::FontDialog;
using testsupport::answerFontDialog;
using testsupport::clickDialogItem;

QString shown(QDialog& dialog, const char* box) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(box));
    EXPECT_NE(edit, nullptr) << box;
    return edit ? edit->text() : QString();
}

QStringList offered(QDialog& dialog) {
    QStringList names;
    if (auto* list = dialog.findChild<QListWidget*>(QStringLiteral("fontNames")))
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
    return names;
}

QFont Font(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Opened on 宋体 10.5 bold it shows them; 确定 gives back that very font.
// The list holds the names the pages use and none of the faces standing in.
TEST(FontDialogTest, OpensOnTheFontAndOffersTheDesignedNames) {
    const QFont initial = Font(QStringLiteral("宋体"), 10.5, true);
    QStringList names;
    answerFontDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("字体"));
        EXPECT_EQ(shown(dialog, "fontName"), QStringLiteral("宋体"));
        EXPECT_EQ(shown(dialog, "fontSize"), QStringLiteral("10.5"));
        EXPECT_EQ(shown(dialog, "fontStyle"), QStringLiteral("粗体"));
        names = offered(dialog);
    });
    const std::optional<FontChoice> kept = FontDialog::getFont(initial);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->family, QStringLiteral("宋体"));
    EXPECT_EQ(kept->points, 10.5);
    EXPECT_EQ(kept->bold, true);
    for (const std::optional<bool>& off : {kept->italic, kept->underline, kept->strikeOut})
        EXPECT_EQ(off, false);

    for (const char* name : {"宋体", "黑体", "楷体", "微软雅黑", "仿宋"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    for (const char* name : {"宋体", "黑体", "楷体"}) {
        const QString standIn = platform::PackagedFamily(QString::fromUtf8(name));
        EXPECT_FALSE(names.contains(standIn)) << standIn.toStdString();
    }
}

// What the user picks comes back by its name; a name the list lacks stays;
// 取消 gives nothing.
TEST(FontDialogTest, GivesTheChoiceByName) {
    answerFontDialog([](QDialog& dialog) {
        clickDialogItem(dialog, "fontNames", QStringLiteral("楷体"));
        clickDialogItem(dialog, "fontSizes", QStringLiteral("14"));
        clickDialogItem(dialog, "fontStyles", QStringLiteral("倾斜"));
    });
    const std::optional<FontChoice> chosen = FontDialog::getFont(Font(QStringLiteral("宋体"), 10.5, true));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->family, QStringLiteral("楷体"));
    EXPECT_EQ(chosen->points, 14.0);
    EXPECT_EQ(chosen->italic, true);
    EXPECT_EQ(chosen->bold, false);

    answerFontDialog([](QDialog& dialog) { EXPECT_EQ(shown(dialog, "fontName"), QStringLiteral("Calibri")); });
    EXPECT_EQ(FontDialog::getFont(Font(QStringLiteral("Calibri"), 11, false))->family, QStringLiteral("Calibri"));

    answerFontDialog([](QDialog&) {}, false);
    EXPECT_EQ(FontDialog::getFont(Font(QStringLiteral("宋体"), 12, false)), std::nullopt);
}

// Opened on a selection that mixes everything, the dialog shows every
// property empty or partly ticked and gives back only what the user chose;
// 确定 is open to it without a size.
TEST(FontDialogTest, MixedPropertiesComeBackOnlyWhenChosen) {
    FontChoice mixed;
    mixed.strikeOut = false;
    answerFontDialog([](QDialog& dialog) {
        for (const char* box : {"fontName", "fontStyle", "fontSize"})
            EXPECT_EQ(shown(dialog, box), QString()) << box;
        EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("underline"))->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("strikeOut"))->checkState(), Qt::Unchecked);
    });
    EXPECT_EQ(FontDialog::getFont(mixed), mixed);

    answerFontDialog([](QDialog& dialog) { clickDialogItem(dialog, "fontNames", QStringLiteral("楷体")); });
    FontChoice kai = mixed;
    kai.family = QStringLiteral("楷体");
    EXPECT_EQ(FontDialog::getFont(mixed), kai);
}

// Every face's row is as tall as the others and shows its name whole, the
// chosen one too: the ink of a clipped name runs into its row's edge. The
// song and kai stand-ins reach further than their line says.
TEST(FontDialogTest, FaceRowsAreEvenAndShowTheirNamesWhole) {
    answerFontDialog(
        [](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("fontNames"));
            ASSERT_NE(list, nullptr);
            // Drawn out tall, the dialog shows every row at once.
            dialog.resize(dialog.width(), 1200);
            QApplication::processEvents();
            for (const char* chosen : {"宋体", "楷体"}) {
                clickDialogItem(dialog, "fontNames", QString::fromUtf8(chosen));
                const QImage shown = list->viewport()->grab().toImage();
                const int height = list->visualItemRect(list->item(0)).height();
                for (int i = 0; i < list->count(); ++i) {
                    QListWidgetItem* item = list->item(i);
                    SCOPED_TRACE(std::string(chosen) + " chosen, row " + item->text().toStdString());
                    const QRect row = list->visualItemRect(item);
                    ASSERT_TRUE(shown.rect().contains(row)) << "not all rows show";
                    EXPECT_EQ(row.height(), height);
                    // The row's own colour stands at its right end, past the name.
                    const QColor ground = shown.pixelColor(row.right() - 2, row.center().y());
                    const auto inked = [&](int y) {
                        for (int x = row.left(); x < row.right() - 4; ++x) {
                            const QColor c = shown.pixelColor(x, y);
                            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                                    std::abs(c.blue() - ground.blue()) >
                                96)
                                return true;
                        }
                        return false;
                    };
                    bool any = false;
                    for (int y = row.top(); y <= row.bottom() && !any; ++y)
                        any = inked(y);
                    EXPECT_TRUE(any) << "no name shown";
                    EXPECT_FALSE(inked(row.top())) << "cut at the top";
                    EXPECT_FALSE(inked(row.bottom())) << "cut at the foot";
                }
            }
        },
        false);
    FontDialog::getFont(Font(QStringLiteral("宋体"), 10.5, false));
}

}  // namespace
