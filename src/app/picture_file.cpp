/*
 * Decodes a stored picture and hands it back only once its file is written.
 */
#include "app/picture_file.h"

#include "app/shared_routines.h"
#include "platform/app_paths.h"

namespace app {

QString PictureFilePath(const QString& fileName) {
    return platform::AppPaths::fileInFolder(platform::AppPaths::workFolder(), fileName);
}

PictureFile WritePictureFile(const QVariant& column, const QString& fileName) {
    PictureFile out;
    if (column.isNull())
        return out;
    QPixmap picture;
    if (!picture.loadFromData(column.toByteArray()))
        return out;
    const QString path = PictureFilePath(fileName);
    if (path.isEmpty() || !SaveFieldToFile(column, path)) {
        // The pixmap stays null here although decoding succeeded, so writeFailed alone tells this
        // case from a column without a picture.
        out.writeFailed = true;
        return out;
    }
    out.picture = picture;
    return out;
}

}  // namespace app
