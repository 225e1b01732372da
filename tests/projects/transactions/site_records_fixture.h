#pragma once
// The site-record panels of 工程项目事务处理 on top of the transactions
// fixture: staff of department D1 (李娜 holds two posts there, 王五 left his),
// a project named "../x", inspection records of P-3 and a stand-in for the
// document-drafts window that records what the window asks of it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "app/document_draft_link.h"
#include "support/test_settings.h"
#include "transactions_fixture.h"

namespace testsupport {

inline const QString kSiteFixture = QStringLiteral(R"sql(
INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张伟'), ('1002', '李娜'), ('1003', '王五');
INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P2', '主管', 'D1');
INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES ('1002', 'P1', 1, NULL), ('1002', 'P2', 0, NULL),
  ('1003', 'P1', 1, '2026-01-01 00:00:00');
INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 申报日期, 审批日期,
  审批通过, 确认日期, 确认, 进度, 施工单位) VALUES
  (7, 'P-7', '../x', '7栋', '土建', '01', 'D1', '2026-01-09 00:00:00', '2026-01-10 00:00:00', 1,
   '2026-01-11 00:00:00', 1, '出资方已确认', '宏达建筑');
INSERT INTO 检查记录 (ID, 分类标识, 类别标识, 内容编号, 内容名称, 检查情况, 检查人, 检查时间, 异常处理方式, 异常处理时间,
  异常处理内容, 异常处理人) VALUES
  (31, '工程项目', 'P-3', 'A01', '安全防护', '围挡完好', '赵强', '2026-03-01 09:00:00', '出具整改通知书',
   '2026-03-01 10:00:00', '清理通道', '张伟'),
  (32, '工程项目', 'P-3', 'B01', '施工质量', '接缝开胶', '钱勇', '2026-03-10 14:30:00', NULL, NULL, NULL, NULL),
  (33, '工程项目', 'P-3', 'A02', '文明施工', '材料乱放', '赵强', '2026-03-05 08:15:00', NULL, NULL, NULL, NULL),
  (34, '设备巡检', 'P-3', 'E01', '水泵', '正常', '孙丽', '2026-03-11 08:00:00', NULL, NULL, NULL, NULL);
)sql");

// Stands in for the drafts window: the modes it was opened with, the files
// added to it, and the hand-back it would call when closing.
class FakeDrafts {
public:
    FakeDrafts() {
        app::DraftWindowSide side;
        side.open = [this](const QString& mode, app::DraftHandBackReceiver receiver) {
            modes << mode;
            handBack = std::move(receiver);
        };
        side.addNewFile = [this](const QString& path) { files << path; };
        app::DocumentDraftLink::install(std::move(side));
    }
    ~FakeDrafts() { app::DocumentDraftLink::install({}); }
    FakeDrafts(const FakeDrafts&) = delete;
    FakeDrafts& operator=(const FakeDrafts&) = delete;

    QStringList modes;
    QStringList files;
    app::DraftHandBackReceiver handBack;
};

// Whether the named control is shown.
inline bool Shown(QWidget* w, const char* name) {
    auto* c = child<QWidget>(w, name);
    return c && c->isVisible();
}

class SiteRecordsWindow : public TransactionWindow {
protected:
    explicit SiteRecordsWindow(const QString& extra = QString()) : TransactionWindow(kSiteFixture + extra) {}

    QString inWork(const QString& name) const { return QDir(programFolder.path()).filePath(name); }
    // A copy of a shipped template in the test's folder.
    QString templateCopy(const QString& shipped, const QString& as) const {
        const QString path = inWork(as);
        QFile::remove(path);
        QFile::copy(sourceDir() + QStringLiteral("/data/") + shipped, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    void openPanel(const QString& project, projects::TransactionLabel tab) {
        if (!w)
            openWindow();
        openProject(w, project);
        clickLabel(w, tab);
    }

    TestSettings settings{{{QStringLiteral("Projects/ConfirmationSheetPassword"), QStringLiteral("qorpaldesmun")}}};
};

// The paragraphs python-docx reads from `path` followed by the protection's
// edit mode and whether it holds a hash; empty with `skipped` set when
// python-docx is missing.
inline QStringList PythonDocxLines(const QString& path, bool* skipped) {
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, docx\n"
                        "d = docx.Document(sys.argv[1])\n"
                        "for p in d.paragraphs: print(p.text)\n"
                        "ns = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'\n"
                        "e = d.settings.element.find(ns + 'documentProtection')\n"
                        "print(e.get(ns + 'edit'), e.get(ns + 'enforcement'), bool(e.get(ns + 'hashValue')))\n"),
         path});
    python.waitForFinished(120000);
    *skipped = python.exitCode() != 0 && python.readAllStandardError().contains("No module named 'docx'");
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
}

// The text LibreOffice lays out for the document, blanks removed; empty when
// soffice is missing or fails.
inline QString LibreOfficeText(const QString& path, const QString& folder) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QString();
    QProcess convert;
    convert.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profile"),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                            QStringLiteral("--outdir"), folder, path});
    if (!convert.waitForFinished(240000) || convert.exitCode() != 0)
        return QString();
    QProcess text;
    const QString pdf = QDir(folder).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".pdf"));
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput()).remove(u' ');
}

}  // namespace testsupport
