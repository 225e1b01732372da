/*
 * Turns a picture number into one of six standard icons of the application's style, kept in a list
 * made on the first call.
 */
#include "equipment/ledger/ledger_images.h"

#include <QApplication>
#include <QList>
#include <QStyle>

namespace equipment {

QIcon LedgerImage(int picture) {
    static const QList<QIcon> images = [] {
        QStyle* style = QApplication::style();
        return QList<QIcon>{style->standardIcon(QStyle::SP_DirClosedIcon), style->standardIcon(QStyle::SP_FileIcon),
                            style->standardIcon(QStyle::SP_FileLinkIcon),  style->standardIcon(QStyle::SP_ComputerIcon),
                            style->standardIcon(QStyle::SP_DirHomeIcon),   style->standardIcon(QStyle::SP_DirIcon)};
    }();
    // Numbers start at 1: 6 takes images[5], while 0 or 7 gives a null icon.
    return picture >= 1 && picture <= images.size() ? images[picture - 1] : QIcon();
}

}  // namespace equipment
