#pragma once
// The Word notices of a project filled from their templates: the start-work
// notice and the notices of a finding's handling.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "db/result.h"
#include "projects/transactions/site_rules.h"
#include "projects/transactions/site_store.h"

class QTemporaryFile;

namespace projects {

// What the template pickers offer.
inline const QString kWordTemplateFilter = QStringLiteral("Word模板文档 (*.docx);;所有文件 (*)");

// A notice filled and not yet in its place: it lies under a hidden
// temporary name in the work folder until place(), and is deleted when
// dropped unplaced (its row was refused).
class FilledNotice {
public:
    FilledNotice(std::unique_ptr<QTemporaryFile> file, QString target);
    FilledNotice(FilledNotice&&) noexcept;
    FilledNotice& operator=(FilledNotice&&) noexcept;
    ~FilledNotice();

    // Where the filled document lies and the name it is stored under.
    FilledDocument document() const;
    // Moves the document to its name in the work folder, replacing an
    // earlier file there; its path.
    db::Result<QString> place();

private:
    std::unique_ptr<QTemporaryFile> file_;
    QString target_;
};

// Fills the template into `kind`'s document for the project; nothing with
// the reason in `refusal`. No box is shown. The fill may take long on a
// large template: never call it while a transaction is open.
std::optional<FilledNotice> FillNotice(const QString& templatePath, const QString& projectName, const QString& kind,
                                       const NoticeValues& values, QString* refusal);

// A builder for the stores that keeps the notice `fill` makes in `filled`
// (the one of the last number tried), to be placed once its row is stored.
DocumentBuilder KeepingFilled(std::optional<FilledNotice>& filled,
                              std::function<std::optional<FilledNotice>(const QString& number)> fill);

// Tests run `hook` when a notice has been filled, before anything of it is
// stored, as another user working at that moment would; for the life of
// the guard.
class NoticeFillHook {
public:
    explicit NoticeFillHook(std::function<void()> hook);
    ~NoticeFillHook();
    NoticeFillHook(const NoticeFillHook&) = delete;
    NoticeFillHook& operator=(const NoticeFillHook&) = delete;
};

}  // namespace projects
