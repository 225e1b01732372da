#pragma once
// The staff, document names, templates, urgency levels and seals the tests
// of the drafts window start from, and a fixture that opens the window as
// its opener does, through the drafting link.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <optional>

#include "app/document_draft_link.h"
#include "client/document_link.h"
#include "documents/drafts/drafts_window.h"
#include "platform/app_paths.h"
#include "platform/flex_grid.h"
#include "platform/text_codec.h"
#include "support/window_test.h"

namespace testsupport {

// 1001 张伟 holds P1 and P2 in D1 (two posts in one department), P3 in D2,
// whose name has a blank, and has left P4 in D3. Urgency levels come in the
// order of 序. A type (03) has no names; the name NR has no numbering rule.
// Only QS lets the user change its path.
inline const QString kDraftStaff = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 简称) VALUES ('D1', '工程部', 'GC'), ('D2', '物业 服务部', 'WY'),"
    " ('D3', '财务部', NULL);"
    "INSERT INTO 员工档案 (工号, 姓名, 英文名) VALUES ('1001', '张伟', 'Wei Zhang'), ('1002', '李强', NULL);"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '工程 主管', 'D1'), ('P2', '工程员', 'D1'),"
    " ('P3', '客服', 'D2'), ('P4', '会计', 'D3');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1001', 'P1', NULL), ('1001', 'P2', NULL),"
    " ('1001', 'P3', NULL), ('1001', 'P4', '2025-01-01 00:00:00');"
    "INSERT INTO XZ紧急程度 (紧急程度, 序) VALUES ('一般', 2), ('紧急', 1);"
    "INSERT INTO XZ印章设置 (名称, 作废日期) VALUES ('公章', NULL), ('财务章', NULL), ('旧章', '2025-01-01 00:00:00');");

inline const QString kRtfTemplate = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
    "{\\colortbl ;\\red192\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\qc\\cf1\\b \\{\\'d6\\'f7\\'cc\\'e2\\}\r\n"            // {主题}
    "\\par\\pard\\cf0\\b0 No. \\{\\'ce\\'c4\\'bc\\'fe\\'b1\\'e0\\'ba\\'c5\\}\r\n"  // {文件编号}
    "}\r\n");

inline const QString kHtmlTemplate = QStringLiteral(
    "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></HEAD><BODY>"
    "<P id=title>停水通知《标题》</P><IMG id=logo src=\"fileimg/a.png\"></BODY></HTML>");

inline const QString kDraftNames =
    QString::fromUtf8(
        "INSERT INTO XZ文件类型 (ID, 类型编号, 类型名称) VALUES (1, '01', '通知'), (2, '02', '请示'), (3, '03', '空类型');"
        "INSERT INTO XZ文件名称 (ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 印章名称, 审批文件, 修改路径)"
        " VALUES (11, 'TZ', '停水通知', '01', '单级', 0, 1, '公章', 0, NULL), (12, 'QS', '整改请示', '02', NULL, 0, 0, NULL, 1, 1),"
        " (13, 'NR', '无规则', '02', '多级', NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 流水号位数) VALUES"
        " ('TZ', '停水通知', 'TZ', 0, 1, 0, 0), ('QS', '整改请示', 'QS', 1, 1, 1, -2);"
        "INSERT INTO XZ文件模板 (ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) VALUES"
        " (1, 11, 'TZ', '../../通知.htm', 'HTML', '") +
    kHtmlTemplate +
    QStringLiteral(
        "'),"
        " (2, 12, 'QS', '请示', 'RTF', '") +
    QString(kRtfTemplate).replace(u'\'', QStringLiteral("''")) +
    QStringLiteral(
        "');"
        // A picture in the folder, and two whose names lead out of it.
        "INSERT INTO XZ文件模板图片 (TemplatID, ImageName, Image) VALUES (1, 'fileimg/a.png', X'89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082'),"
        " (1, '../escaped.png', X'89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082'), (1, '/tmp/absolute.png', X'89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082');");

// The question before a draft's unsaved work is closed or replaced.
inline const QString kUnsavedDraft = QStringLiteral("文件草稿已修改，是否保存？");

// The question a save without a path asks.
inline const QString kNoPath = QStringLiteral("没有设置文件流转路径，是否继续保存？");

// A step card of the routing grid as a user reads it: its number (step by
// step only; empty in parallel) and its lines: department, post, holder and
// the step word. Nothing for a cell after the last step.
struct StepCard {
    QString number;
    QStringList lines;
};
inline std::optional<StepCard> ReadCard(const QString& cell) {
    QStringList lines = cell.split(u'\n');
    if (lines.size() < 4)
        return std::nullopt;
    for (QString& line : lines)
        line = line.trimmed();
    StepCard card;
    if (lines.first().startsWith(QStringLiteral("[ ")) && lines.first().endsWith(QStringLiteral(" ]")))
        card.number = lines.takeFirst().mid(2).chopped(2);
    card.lines = lines;
    return card;
}

// The step cards the routing grid shows, in path order: each card's number
// and post ("1 会计"), the post alone in parallel.
inline QStringList steps(QWidget* w) {
    auto* grid = w->findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid2"));
    if (!grid) {
        ADD_FAILURE() << "no step grid";
        return {};
    }
    QStringList shown;
    for (int r = 0; r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols(); ++c)
            if (const std::optional<StepCard> card = ReadCard(grid->textMatrix(r, c)))
                shown << (card->number.isEmpty() ? card->lines.at(1) : card->number + u' ' + card->lines.at(1));
    return shown;
}

// The RTF escapes of `text` in code page 936, as the editor writes them.
inline QString RtfEscaped(const QString& text) {
    QString escaped;
    for (const char byte : platform::Gbk::encode(text))
        escaped += QStringLiteral("\\'%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
    return escaped;
}

class DraftsWindowTest : public WindowTest {
protected:
    explicit DraftsWindowTest(const QString& extra = QString()) : WindowTest(kDraftStaff + kDraftNames + extra) {}

    void SetUp() override {
        login({"1001", "张伟", "D2", "物业 服务部", "P3", "客服"});
        WindowTest::SetUp();
        platform::AppPaths::setWorkFolder(work.path());
        client::InstallDocumentLink();
    }
    void TearDown() override {
        WindowTest::TearDown();
        app::DocumentDraftLink::install({});
        platform::AppPaths::setWorkFolder(QString());
    }

    // Opens the window as the opener does, with `mode`; the hand-back at
    // its closing lands in `handedBack`.
    documents::frmXZ文件草稿箱New* openDrafts(const QString& mode = QStringLiteral("异常处理")) {
        app::DocumentDraftLink::open(mode, [this](const app::DraftHandBack& back) {
            handedBack = back;
            ++handBacks;
        });
        QApplication::processEvents();
        return app::defaultInstance<documents::frmXZ文件草稿箱New>();
    }

    // The request's (QS) template becomes an RTF with the body `lines`, its
    // font table `faces` (f0, f1, …; 宋体 alone by default).
    void setRequestTemplate(const QStringList& lines, const QStringList& faces = {QStringLiteral("宋体")}) const {
        QString table;
        for (int i = 0; i < faces.size(); ++i)
            table += QStringLiteral("{\\f%1\\fnil\\fcharset134 ").arg(i) + RtfEscaped(faces.at(i)) +
                     QStringLiteral(";}");
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl") + table +
                            QStringLiteral("}\r\n{\\colortbl ;}\r\n") + lines.join(QStringLiteral("\r\n")) +
                            QStringLiteral("\r\n}\r\n");
        database.run(QStringLiteral("UPDATE XZ文件模板 SET 模板内容 = '%1' WHERE ID = 2")
                         .arg(QString(rtf).replace(u'\'', QStringLiteral("''"))));
    }

    // The text a label or box shows.
    static QString text(QWidget* w, const char* name) {
        if (auto* label = w->findChild<QLabel*>(QString::fromUtf8(name)))
            return label->text();
        if (auto* box = w->findChild<QLineEdit*>(QString::fromUtf8(name)))
            return box->text();
        ADD_FAILURE() << "no label or box " << name;
        return QString();
    }

    QTemporaryDir work;
    app::DraftHandBack handedBack;
    int handBacks = 0;
};

}  // namespace testsupport
