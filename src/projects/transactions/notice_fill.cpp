/*
 * Turns a Word template and a set of values into a document in the work folder, in two stages.
 * FillNotice checks the template and the target name, fills a temporary file beside the target and
 * hands it out as a FilledNotice that owns it. KeepingFilled wraps such a fill as the builder a
 * store calls with a number, keeping the result for the caller. Once the row is stored the caller
 * calls place(), which renames the file; a notice dropped before that takes its file with it.
 */
#include "projects/transactions/notice_fill.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/file_writing.h"
#include "platform/app_paths.h"
#include "platform/wait_cursor.h"
#include "projects/attachments.h"
#include "projects/confirmation/confirmation_document.h"

namespace projects {

using platform::AppPaths;

namespace {

std::function<void()>& fillHook() {
    static std::function<void()> hook;
    return hook;
}

// Goes through char8_t so that the path is read as UTF-8 whatever the system's narrow encoding is;
// Chinese file names depend on it.
std::filesystem::path FileSystemPath(const QString& path) {
    const QByteArray bytes = path.toUtf8();
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

}  // namespace

NoticeFillHook::NoticeFillHook(std::function<void()> hook) { fillHook() = std::move(hook); }
NoticeFillHook::~NoticeFillHook() { fillHook() = {}; }

FilledNotice::FilledNotice(std::unique_ptr<QTemporaryFile> file, QString target)
    : file_(std::move(file)), target_(std::move(target)) {}
// Defaulted here because the header only declares QTemporaryFile, and destroying the pointer needs
// the complete type.
FilledNotice::FilledNotice(FilledNotice&&) noexcept = default;
FilledNotice& FilledNotice::operator=(FilledNotice&&) noexcept = default;
FilledNotice::~FilledNotice() = default;

FilledDocument FilledNotice::document() const {
    return {file_ ? file_->fileName() : target_, AppPaths::plainFileName(target_)};
}

db::Result<QString> FilledNotice::place() {
    if (!file_)
        return target_;
    // One step that replaces an earlier file: it is never left half written.
    std::error_code ec;
    std::filesystem::rename(FileSystemPath(file_->fileName()), FileSystemPath(target_), ec);
    if (ec)
        return app::CannotWrite(target_);
    // The document has left the temporary name, so the object must not try to remove that name
    // when reset destroys it.
    file_->setAutoRemove(false);
    file_.reset();
    return target_;
}

std::optional<FilledNotice> FillNotice(const QString& templatePath, const QString& projectName, const QString& kind,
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
    // Filled beside its place, so that putting it there is a rename.
    auto file = std::make_unique<QTemporaryFile>(
        QFileInfo(target).dir().filePath(QLatin1Char('.') + QFileInfo(target).fileName() + QStringLiteral(".XXXXXX")));
    if (!file->open()) {
        *refusal = kind + QStringLiteral("生成失败：") + app::CannotWrite(target).description;
        return std::nullopt;
    }
    // Closed so that the fill can write to it by name; the object still owns the file and deletes
    // it on a failed return.
    file->close();
    platform::WaitCursor wait;
    if (QString reason;
        !FillConfirmationDocument(templatePath, file->fileName(), values, ConfirmationSheetPassword(), &reason)) {
        *refusal = kind + QStringLiteral("生成失败：") + reason;
        return std::nullopt;
    }
    // QTemporaryFile creates its file for the owner alone, and a rename keeps the permissions, so
    // they are widened here.
    QFile::setPermissions(file->fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (fillHook())
        fillHook()();
    return FilledNotice(std::move(file), target);
}

DocumentBuilder KeepingFilled(std::optional<FilledNotice>& filled,
                              std::function<std::optional<FilledNotice>(const QString& number)> fill) {
    return [&filled, fill = std::move(fill)](const QString& number) -> std::optional<FilledDocument> {
        // The assignment drops the notice of an earlier number with its temporary file; a failed
        // fill leaves `filled` empty. `filled` must outlive the builder.
        filled = fill(number);
        return filled ? std::optional<FilledDocument>(filled->document()) : std::nullopt;
    };
}

}  // namespace projects
