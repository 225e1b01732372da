/*
 * Carries pictures of signed sheets between memory and a project's attachments, in both directions
 * by way of a file on disk. Storing scales the picture, saves it as a JPEG in a work folder and
 * hands that path to the attachment store. Reading picks the attachments of the matching kind,
 * writes each out and loads it again.
 */
#include "projects/confirmation/signed_pictures.h"

#include <QDir>

#include <cmath>

#include "app/file_writing.h"
#include "app/shared_routines.h"
#include "platform/app_paths.h"
#include "projects/attachments.h"

namespace projects {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr qint64 kWidthTwips = 14685;   // 979 pixels
constexpr qint64 kHeightTwips = 11010;  // 734 pixels

// Twips to whole pixels, halves up.
int Pixels(double twips) { return int(std::floor(twips / kTwipsPerPixel + 0.5)); }

}  // namespace

QSize ReducedPictureSize(const QSize& size) {
    // Also keeps a zero side out of the divisions below.
    if (size.isEmpty())
        return {};
    // The longer side is fixed and the other computed in twips, rounding only at the end. 2000 x
    // 1500 pixels give 979 x 734, 1000 x 2000 give 367 x 734. Small pictures are enlarged: 100 x
    // 50 becomes 979 x 490, from 489.5.
    const double w = double(size.width()) * kTwipsPerPixel;
    const double h = double(size.height()) * kTwipsPerPixel;
    if (w > h)
        return {Pixels(kWidthTwips), Pixels(h * kWidthTwips / w)};
    return {Pixels(w * kHeightTwips / h), Pixels(kHeightTwips)};
}

db::Result<qint64> StoreSignedPicture(const QString& projectNumber, const QString& name, const QImage& picture) {
    if (picture.isNull())
        return db::DbError{QStringLiteral("-1"), QStringLiteral("%1: 不是可以读取的图片").arg(name)};
    const QString folder = QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("MyPictureFile/Temp"));
    if (const db::Status made = app::MakeFolder(folder); !made)
        return made.error();
    const QString path = platform::AppPaths::fileInFolder(folder, name);
    if (path.isEmpty())
        return app::NoFileName(name);
    // The target size already holds the proportions, so the ratio is ignored to get exactly that
    // size.
    const QImage reduced = picture.scaled(ReducedPictureSize(picture.size()), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
    if (!app::SavePictureAsJpeg(reduced, path, kSignedPictureQuality))
        return app::CannotWrite(path);
    return StoreAttachment(projectNumber, kConfirmationAttachment, path);
}

db::Result<QList<SignedPicture>> ReadSignedPictures(const QString& projectNumber) {
    const db::Result<QList<ProjectAttachment>> attachments = ReadAttachments(projectNumber);
    if (!attachments)
        return attachments.error();
    QList<SignedPicture> pictures;
    for (const ProjectAttachment& a : *attachments) {
        if (a.kind != kConfirmationAttachment)
            continue;
        const db::Result<QString> path = WriteOutAttachment(a.id, a.name);
        if (!path)
            return path.error();
        // The content decides the format, whatever the name says.
        QImage picture;
        // JPEG is tried first, since StoreSignedPicture writes it even under a bitmap's name; the
        // second attempt is for other formats.
        picture.load(*path, "JPG");
        if (picture.isNull())
            picture.load(*path);
        // A picture that neither attempt could read is still listed, with a null image, whereas a
        // failed write-out ends the whole reading.
        pictures.append({a.id, a.name, picture});
    }
    return pictures;
}

}  // namespace projects
