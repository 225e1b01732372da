#include "projects/transactions/notice_fill.h"

#include <QFile>

#include "platform/app_paths.h"
#include "platform/wait_cursor.h"
#include "projects/attachments.h"
#include "projects/confirmation/confirmation_document.h"

namespace projects {

using platform::AppPaths;

std::optional<QString> FillNotice(const QString& templatePath, const QString& projectName, const QString& kind,
                                  const NoticeValues& values, QString* refusal) {
    if (!FillableTemplate(templatePath)) {
        *refusal = QStringLiteral("模板文件 ") + templatePath + QStringLiteral(" 不是Word文档（*.docx），无法生成") +
                   kind + QStringLiteral("，请另选模板！");
        return std::nullopt;
    }
    const QString target = AppPaths::fileInFolder(AppPaths::workFolder(),
                                                  NoticeFileName(projectName, kind, templatePath));
    if (target.isEmpty()) {
        *refusal = QStringLiteral("工程名称不能作为文件名，无法生成") + kind + QStringLiteral("！");
        return std::nullopt;
    }
    platform::WaitCursor wait;
    if (QString reason; !FillConfirmationDocument(templatePath, target, values, ConfirmationSheetPassword(), &reason)) {
        *refusal = kind + QStringLiteral("生成失败：") + reason;
        return std::nullopt;
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

}  // namespace projects
