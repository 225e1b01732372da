#pragma once
// A stored picture is never shown straight from the database: it is written
// to its file in the work folder first, the file the shell opens on a double
// click.
#include <QPixmap>
#include <QString>
#include <QVariant>

namespace app {

// The file of a picture in the work folder.
QString PictureFilePath(const QString& fileName);

// What became of stored bytes meant for a picture file.
struct PictureFile {
    QPixmap picture;           // null: nothing to show (Null, empty or not a picture)
    bool writeFailed = false;  // a picture whose file could not be written
};
// Writes `column` to `fileName` in the work folder, whole, when it holds a
// picture; bytes that are no picture leave the old file as it was.
PictureFile WritePictureFile(const QVariant& column, const QString& fileName);

}  // namespace app
