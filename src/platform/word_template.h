#pragma once
// Word documents (.docx, Office Open XML) made from a template: "{key}"
// placeholders in the main text are replaced by values, the document can be
// made read-only behind a password, and it is saved whole. Every other part
// of the file is copied as it is.
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class WordTemplate {
public:
    // Nothing, with the reason in `error` (naming the file and the part at
    // fault), when `path` is no readable document or any of its parts is
    // damaged: the parts copied as they are are checked too.
    static std::optional<WordTemplate> open(const QString& path, QString* error = nullptr);

    WordTemplate(WordTemplate&&) noexcept;
    WordTemplate& operator=(WordTemplate&&) noexcept;
    ~WordTemplate();

    // Replaces every "{key}" of the main text, also one that the document's
    // formatting splits into pieces, by `value`; line ends in `value` become
    // line breaks, and an empty value removes the placeholder. Headers,
    // footers and text boxes are left alone. The number replaced.
    int replace(const QString& key, const QString& value);
    // The same for every key at once, in one pass over the main text.
    int replace(const std::vector<std::pair<QString, QString>>& values);

    // The main text as plain text, a paragraph per line, breaks as "\n".
    QString text() const;

    // Editing is restricted to reading until `password` lifts it; the
    // password is kept only as a salted hash. Without a password the
    // restriction can be lifted by anyone.
    void protectReadOnly(const QString& password);

    // Writes the document to `path`, through a temporary file beside it, so
    // a failed save leaves any earlier file there whole.
    bool saveAs(const QString& path, QString* error = nullptr) const;

private:
    WordTemplate();
    void addSettingsPart();
    struct Data;
    std::unique_ptr<Data> d;
};

// The protection entry's hash: SHA-512 over the salt and the password's
// UTF-16LE bytes, then `spinCount` rounds over the hash and the round number
// (four bytes, least significant first). Base64.
QString DocumentProtectionHash(const QString& password, const QByteArray& salt, int spinCount);

}  // namespace platform
