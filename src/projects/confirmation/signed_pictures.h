#pragma once
// Pictures of a signed confirmation sheet: each picked picture is reduced to
// the sheet's scan size, stored as a JPEG of quality 64 under the name the
// user's file had, and kept with the project as an attachment of kind "确认".
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include "db/result.h"

namespace projects {

inline const QString kConfirmationAttachment = QStringLiteral("确认");
constexpr int kSignedPictureQuality = 64;

// The size, in pixels, a picture of `size` pixels is reduced to: a landscape
// picture 979 pixels wide, any other 734 high, the other side in proportion
// (so a landscape one less wide than 4 : 3 ends up more than 734 high);
// halves round up.
QSize ReducedPictureSize(const QSize& size);

// Reduces `picture` and stores it as the project's attachment named `name`
// (a plain file name; a bitmap's name is kept with JPEG content). The new
// attachment's ID. The reduced file stays in the work folder's
// MyPictureFile/Temp.
db::Result<qint64> StoreSignedPicture(const QString& projectNumber, const QString& name, const QImage& picture);

struct SignedPicture {
    qint64 id = 0;
    QString name;
    QImage picture;
};

// The project's stored pictures of kind "确认", by ID, each written out to
// its own file first and read back from it.
db::Result<QList<SignedPicture>> ReadSignedPictures(const QString& projectNumber);

}  // namespace projects
