#pragma once
// Saving drafts: a default path for the request name, attachment templates of
// the notice, and helpers that fill a draft and read what a save stored.
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "db/query.h"
#include "documents/drafts/drafts_fixture.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"

namespace testsupport {

// The request (QS) goes to 1001's post P2 in D1, then to P3 in D2; the notice
// (TZ) has two attachment templates, the second without content.
inline const QString kDraftSaveExtra = QStringLiteral(
    "INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 需要回复) VALUES"
    " ('QS', 'D1', 'P2', 1, 1), ('QS', 'D2', 'P3', 2, 0);"
    "INSERT INTO XZ文件附件模板 (ID, 文件编号, 模板标题, 模板文件类型, 模板内容) VALUES"
    " (1, 'TZ', '停水范本', 'doc', X'd0cf11e0a1b11ae1'), (2, 'TZ', '空范本', 'xls', NULL);");

class DraftSaveTest : public DraftsWindowTest {
protected:
    explicit DraftSaveTest(const QString& extra = QString()) : DraftsWindowTest(kDraftSaveExtra + extra) {}

    // A window with the name `node` chosen and a title typed.
    documents::frmXZ文件草稿箱New* draft(const QString& node, const QString& title = QStringLiteral("整改请示一"),
                                         const QString& mode = QStringLiteral("异常处理")) {
        documents::frmXZ文件草稿箱New* w = openDrafts(mode);
        clickNode(w, "TreeView2", node);
        type(w, "Text2(0)", title);
        return w;
    }
    static void save(QWidget* w) { click(w, "Label4(1)"); }
    // Replaces what a box holds, as a user selecting it all and typing.
    static void retype(QWidget* w, const char* box, const QString& text) {
        auto* edit = child<QLineEdit>(w, box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(w, box, text);
    }
    static platform::FlexGrid* attachments(QWidget* w) { return child<platform::FlexGrid>(w, "MSFlexGrid1"); }
    // Deletes every step as a user does: in the routing panel each step's
    // card chosen and its 删除 clicked, the question answered Yes; then back.
    void clearPath(QWidget* w) {
        click(w, "Label1(37)");
        platform::FlexGrid* cards = child<platform::FlexGrid>(w, "MSFlexGrid2");
        for (QStringList left = steps(w); !left.isEmpty();) {
            const std::optional<StepCard> card = ReadCard(cards->textMatrix(0, 0));
            ASSERT_TRUE(card) << "no step in the first cell";
            click(w, "MSFlexGrid2", 0, 0);
            messages.expect(QStringLiteral("确定要删除") + card->lines.at(0) + u' ' + card->lines.at(1) +
                                QStringLiteral(" 这个流转环节？"),
                            platform::MsgAnswer::Yes);
            click(w, "Picture17(1)");
            const QStringList now = steps(w);
            ASSERT_LT(now.size(), left.size()) << "the step stays";
            left = now;
        }
        EXPECT_EQ(cards->rows(), 0);
        click(w, "Label1(22)");
    }

    // A file of the test's own folder holding `bytes`.
    QString file(const QString& name, const QByteArray& bytes = QByteArray("content")) const {
        const QString path = QDir(work.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The UTF-16LE content of a stored document as text.
    static QString storedText(const QString& number) {
        const QByteArray raw =
            db::scalar(QStringLiteral("SELECT 文件内容 FROM XZ文件记录 WHERE 编号 = ?"), {number})->toByteArray();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
    }
    static int count(const char* table) {
        return rowsOf(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table)).value(0).toInt();
    }
};

}  // namespace testsupport
