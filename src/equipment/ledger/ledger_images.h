#pragma once
// The pictures of the equipment trees, numbered from 1 as the windows name
// them: 1 category, 2 equipment, 3 sub-equipment, 4 the root "类别索引",
// 5 a top department, 6 a department below another. Made once, so that a
// node's picture can be told by its icon.
#include <QIcon>

namespace equipment {

enum LedgerPicture {
    kCategoryPicture = 1,
    kEquipmentPicture,
    kSubEquipmentPicture,
    kRootPicture,
    kTopDepartmentPicture,
    kDepartmentPicture
};

QIcon LedgerImage(int picture);

}  // namespace equipment
