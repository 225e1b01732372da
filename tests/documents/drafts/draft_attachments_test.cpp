#include <QDir>
#include <QFile>

#include "app/document_draft_link.h"
#include "documents/drafts/draft_save_fixture.h"
#include "platform/action_label.h"
#include "platform/twips.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;

namespace {
const QColor kEven(167, 228, 252);
const QColor kTemplate(192, 192, 255);

QString temp(const QString& name) { return frmXZ文件草稿箱New::DraftsTempFolder() + name; }
}  // namespace

class DraftAttachmentsTest : public DraftSaveTest {
protected:
    // The notice with its two templates and `files` added in one batch.
    frmXZ文件草稿箱New* notice(const QStringList& files) {
        frmXZ文件草稿箱New* w = draft(QStringLiteral("11 CK"), QStringLiteral("停水"));
        type(w, "Text2(5)", QStringLiteral("2026-03-20"));
        add(w, files);
        return w;
    }
    void add(frmXZ文件草稿箱New* w, const QStringList& files) {
        if (!files.isEmpty()) {
            dialogs.expectOpen(files.join(u'\n'));
            click(w, "Label2(7)");
        }
    }
    ScriptedDialogs dialogs;
    RecordedShell shell;
};

// Templates come with the name, coloured apart and counted with the files.
TEST_F(DraftAttachmentsTest, TemplatesAndFilesFillTheGrid) {
    const QString a = file(QStringLiteral("a.b.doc"));
    frmXZ文件草稿箱New* w = notice({a});
    platform::FlexGrid* grid = attachments(w);
    EXPECT_EQ(gridRows(grid, 5), (QStringList{"|请编辑停水范本.doc文件|编辑|更新|删除|" + temp("停水范本.doc") + "|1",
                                              "|请编辑空范本.xls文件|编辑|更新|删除|" + temp("空范本.xls") + "|2",
                                              "|" + QDir::toNativeSeparators(a) + "|浏览|更新|删除|"}));
    EXPECT_EQ(grid->cellBackColor(0, 1), kTemplate);
    // The strip shows two whole rows.
    EXPECT_GE(grid->viewport()->height(), 2 * platform::Twips::toPixelsY(grid->rowHeight(0)));
    EXPECT_EQ(grid->cellBackColor(2, 1), kEven);
    EXPECT_EQ(text(w, "Label2(13)"), QStringLiteral("3件"));
    EXPECT_TRUE(child<QWidget>(w, "Picture12")->isVisible());
    EXPECT_TRUE(child<QWidget>(w, "Label2(15)")->isEnabled());
    EXPECT_TRUE(dialogs.fileDialogs().last().filter.startsWith(QStringLiteral("所有文件 (*.*);;Word文件")));
    EXPECT_TRUE(dialogs.fileDialogs().last().several);

    // A template row cannot go; delete-all keeps the templates and disables itself.
    messages.expect(QStringLiteral("您所选要删除的附件是文件规定要有的附件，不能删除"));
    click(w, "MSFlexGrid1", 0, 4);
    click(w, "Label2(15)");
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(text(w, "Label2(13)"), QStringLiteral("2件"));
    EXPECT_FALSE(child<QWidget>(w, "Label2(15)")->isEnabled());
}

// 编辑 and 浏览 name the file when no program opens it.
TEST_F(DraftAttachmentsTest, AFileNoProgramOpensIsNamedInAMessage) {
    const QString a = file(QStringLiteral("a.b.doc"));
    frmXZ文件草稿箱New* w = notice({a});
    RecordedShell refusing(false);
    for (const auto& [row, path] : {std::pair{0, temp("停水范本.doc")}, std::pair{2, QDir::toNativeSeparators(a)}}) {
        messages.expect(QStringLiteral("不能打开文件：") + path);
        attachments(w)->setTopRow(row);  // as the user scrolls to it
        click(w, "MSFlexGrid1", row, 2);
        EXPECT_TRUE(messages.done()) << row;
    }
}

// Editing a template writes it to the temp folder and opens it; a template
// without content says so; 更新 offers the extension after the name's last ".".
TEST_F(DraftAttachmentsTest, EditingAndReplacingTemplates) {
    frmXZ文件草稿箱New* w = notice({});
    platform::FlexGrid* grid = attachments(w);
    click(w, "MSFlexGrid1", 0, 2);
    EXPECT_EQ(shell.openedFiles(), QStringList{temp("停水范本.doc")});
    QFile written(temp("停水范本.doc"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray::fromHex("d0cf11e0a1b11ae1"));
    EXPECT_FALSE(written.permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(grid->textMatrix(0, 1), temp("停水范本.doc"));

    messages.expect(QStringLiteral("范文内容为空，无法编辑，请选择更新文件"));
    click(w, "MSFlexGrid1", 1, 2);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("请编辑空范本.xls文件"));

    const QString chosen = file(QStringLiteral("填好的.xls"));
    dialogs.expectOpen(chosen);
    click(w, "MSFlexGrid1", 1, 3);
    EXPECT_EQ(dialogs.fileDialogs().last().filter, QStringLiteral("指定文件格式 (*.xls文件)"));
    EXPECT_EQ(grid->textMatrix(1, 1), QDir::toNativeSeparators(chosen));

    // Saved: both stored as template attachments under their file names.
    messages.expect(kNoPath, MsgAnswer::Yes);
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 附件标题, 扩展名, 模板附件, 编辑人 FROM XZ文件附件 ORDER BY UniqueID")),
              (QStringList{"停水范本|doc|1|1001", "填好的|xls|1|1001"}));
}

// A stored attachment is read from the database once: viewed, it is written
// to the temp folder (an existing file asks first; No and the same name ask
// again) and opened from there afterwards. Replacing it keeps the stored row
// until a save, which stores it again under a new key.
TEST_F(DraftAttachmentsTest, StoredAttachmentsAreTakenOutOnce) {
    const QString a = file(QStringLiteral("甲'乙;.txt"), "first");
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    add(w, {a});
    platform::FlexGrid* grid = attachments(w);
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 附件标题, 扩展名, 模板附件 FROM XZ文件附件")), QStringList{"甲'乙;|txt|0"});
    const QString key = rowsOf(QStringLiteral("SELECT UniqueID FROM XZ文件附件")).value(0);
    EXPECT_EQ(grid->textMatrix(0, 6), key);

    // Listed again as the loading does: names only, keys as row data.
    w->文件附件列表(*w->UniqueID, true);
    EXPECT_EQ(gridRows(grid, 6), QStringList{"|甲'乙;.txt|浏览|更新|删除||" + key});
    QDir().mkpath(frmXZ文件草稿箱New::DraftsTempFolder());
    {
        QFile existing(temp("甲'乙;.txt"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    const QString other = temp("另存.txt");
    messages.expect(temp("甲'乙;.txt") + QStringLiteral("已经存在，是否要覆盖这个文件"), MsgAnswer::No)
        .expect(QStringLiteral("请输入一个新的文件名"));
    dialogs.expectSave(temp("甲'乙;.txt")).expectSave(other);
    click(w, "MSFlexGrid1", 0, 2);
    EXPECT_EQ(grid->textMatrix(0, 1), other);
    EXPECT_EQ(shell.openedFiles(), QStringList{other});
    // The second view opens the file without the database.
    database.run(QStringLiteral("UPDATE XZ文件附件 SET 附件内容 = NULL;"));
    click(w, "MSFlexGrid1", 0, 2);
    EXPECT_EQ(shell.openedFiles(), (QStringList{other, other}));

    // 更新, then closing without saving: the stored row stays.
    const QString replacement = file(QStringLiteral("新.txt"), "second");
    dialogs.expectOpen(replacement);
    click(w, "MSFlexGrid1", 0, 3);
    EXPECT_EQ(count("XZ文件附件"), 1);
    // The save replaces it.
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 附件标题, CAST(附件内容 AS varchar(20)) FROM XZ文件附件")),
              QStringList{"新|second"});
    EXPECT_NE(grid->textMatrix(0, 6), key);
    app::CloseWindow(w);
    settle();
    EXPECT_EQ(count("XZ文件附件"), 1);
}

// The opener adds its media at every drafting: a reopened draft that holds
// them already lists and stores each once, while another file under a name
// it holds is a new attachment.
TEST_F(DraftAttachmentsTest, TheOpenersMediaAreAttachedOnce) {
    const QStringList media = {file(QStringLiteral("现场1.jpg"), "jpeg-1"), file(QStringLiteral("现场2.jpg"), "jpeg-2"),
                               file(QStringLiteral("录音.mp3"), "mp3")};
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    for (const QString& medium : media)
        app::DocumentDraftLink::addNewFile(medium);
    save(w);
    click(w, "Label4(4)");
    settle();
    ASSERT_EQ(handBacks, 1);

    w = openDrafts(QStringLiteral("异常处理|") + handedBack.number);
    for (const QString& medium : media)
        app::DocumentDraftLink::addNewFile(medium);
    EXPECT_EQ(text(w, "Label2(13)"), QStringLiteral("3件"));
    QDir().mkpath(work.filePath(QStringLiteral("另")));
    app::DocumentDraftLink::addNewFile(file(QStringLiteral("另/现场1.jpg"), "jpeg-other"));
    EXPECT_EQ(text(w, "Label2(13)"), QStringLiteral("4件"));
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 附件标题, 扩展名, CAST(附件内容 AS varchar(20)) FROM XZ文件附件"
                                    " ORDER BY UniqueID")),
              (QStringList{"现场1|jpg|jpeg-1", "现场2|jpg|jpeg-2", "录音|mp3|mp3", "现场1|jpg|jpeg-other"}));
}

// Deleting a stored row deletes its attachment at once; the last row gone
// shows "0件" and disables delete-all.
TEST_F(DraftAttachmentsTest, DeletingAStoredRow) {
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    dialogs.expectOpen(file(QStringLiteral("无点")));
    click(w, "Label2(7)");
    clearPath(w);
    messages.expect(kNoPath, MsgAnswer::Yes);
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 附件标题, 扩展名 FROM XZ文件附件")), QStringList{"无点|"});
    click(w, "MSFlexGrid1", 0, 4);
    EXPECT_EQ(count("XZ文件附件"), 0);
    EXPECT_EQ(text(w, "Label2(13)"), QStringLiteral("0件"));
    EXPECT_FALSE(child<QWidget>(w, "Label2(15)")->isEnabled());
}

// A stored template attachment is edited from its temp file: its stored row
// stays while the window is closed without saving. A double-click on a
// stored row opens the attachment as its view does.
TEST_F(DraftAttachmentsTest, StoredRowsStayUntilASave) {
    database.run(
        QStringLiteral("INSERT INTO XZ文件记录 (UniqueID, 编号, 文头, 流水号) VALUES (7, 'TZ-7', 'TZ', 7);"
                       "INSERT INTO XZ文件附件 (UniqueID, 行政文件ID, 附件标题, 扩展名, 附件内容, 模板附件) VALUES"
                       " (31, 7, '范本', 'doc', X'0102030405060708', 1), (32, 7, '清单', 'txt', X'414243', NULL);"));
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    w->文件附件列表(7, true);
    platform::FlexGrid* grid = attachments(w);
    EXPECT_EQ(gridRows(grid, 6),
              (QStringList{"|范本.doc|编辑|更新|删除|" + temp("范本.doc") + "|31", "|清单.txt|浏览|更新|删除||32"}));
    click(w, "MSFlexGrid1", 0, 2);
    EXPECT_EQ(shell.openedFiles(), QStringList{temp("范本.doc")});
    EXPECT_EQ(grid->textMatrix(0, 6), QStringLiteral("31"));
    doubleClick(w, "MSFlexGrid1", 1, 1);
    EXPECT_EQ(shell.openedFiles(), (QStringList{temp("范本.doc"), temp("清单.txt")}));
    QFile list(temp("清单.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), QByteArray("ABC"));
    messages.expect(kUnsavedDraft, MsgAnswer::No);
    app::CloseWindow(w);
    settle();
    EXPECT_EQ(count("XZ文件附件"), 2);
}

// Listing a document's attachments into files asks before writing over one;
// the rows are read by then, so other users can save while the box is up.
TEST_F(DraftAttachmentsTest, NoReadIsOpenWhileListingAsksAboutAFile) {
    database.run(
        QStringLiteral("INSERT INTO XZ文件记录 (UniqueID, 编号, 文头, 流水号) VALUES (7, 'TZ-7', 'TZ', 7);"
                       "INSERT INTO XZ文件附件 (UniqueID, 行政文件ID, 附件标题, 扩展名, 附件内容) VALUES"
                       " (31, 7, '范本', 'doc', X'01020304'), (32, 7, '清单', 'txt', X'414243');"));
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    QDir().mkpath(frmXZ文件草稿箱New::DraftsTempFolder());
    {
        QFile existing(temp("范本.doc"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    expectNoLockWhileABoxIsUp();
    messages.expect(temp("范本.doc") + QStringLiteral("已经存在，是否要覆盖这个文件"), MsgAnswer::Yes);
    w->文件附件列表(7, false);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(gridRows(attachments(w), 2),
              (QStringList{"|" + temp("范本.doc") + "|浏览", "|" + temp("清单.txt") + "|浏览"}));
    QFile written(temp("范本.doc"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\x01\x02\x03\x04"));
}

}  // namespace testsupport
