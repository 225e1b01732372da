#pragma once
// What the inspection viewer reads and writes: the statement of its query,
// the category and equipment trees, a record's first attachment, the office
// of the user's department and the internal repair order raised from an
// abnormal inspection.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "db/query.h"
#include "db/result.h"
#include "equipment/monitoring/inspection_rules.h"
#include "repair/order_numbering.h"

namespace platform {
class KeyedTree;
}

namespace equipment {

// The conditions of one query, as the condition panel gives them.
struct InspectionFilter {
    QStringList departments;  // the records' 管理处
    bool byCategory = true;   // 按类别, else 按设备
    QStringList categories;
    QStringList equipment;
    std::optional<QString> name;   // part of 设备.名称, trimmed
    std::optional<QString> place;  // part of 安放地点, trimmed
    QStringList inspectors;        // empty: anyone
    QDate from;
    QDate to;
};

// Columns of the inspection statement.
enum InspectionColumn {
    kRecordId,
    kEquipmentCode,
    kEquipmentName,
    kPlace,
    kCategoryName,
    kItem,
    kStandard,
    kNote,
    kDataType,
    kReading,
    kInspector,
    kInspectedAt,
    kOrderNumber,
    kHasPhoto,
    kOrderFound,
    kOrderVoided,
    kOrderClosed,
    kOrderDispatched,
};

// Every inspection of the filter matched to its monitoring item, by category,
// equipment and time; the photo mark and the order's dates come along. The
// period is a half-open range on 检查时间, so its index serves it.
db::Statement InspectionStatement(const InspectionFilter& filter);

// The category tree as a hierarchy (keys "T" + code, blanks removed); a
// category whose parent is not in the tree stops the loading with an error,
// the nodes added so far staying.
db::Status LoadInspectionCategoryTree(platform::KeyedTree& tree);

// Every category at the top, each with the equipment of `departments` that
// has no scrap date ("S" + code) under it.
db::Status LoadInspectionEquipmentTree(platform::KeyedTree& tree, const QStringList& departments);

// The 内容 of the record's first attachment (Null allowed); nothing when the
// record has none.
db::Result<std::optional<QVariant>> FirstAttachment(qint64 recordId);

// The order raised from an inspection: the boxes as typed and the linked
// record (0: none).
struct InspectionRepair {
    QString address;
    QString equipment;
    QString part;
    QString content;
    qint64 linkedRecord = 0;
};

// Adds the internal repair order, with the office of the user's department
// (Null when it runs none), and writes its number into the linked record, in
// one transaction. Boxes blank after trimming are stored as Null. Nothing
// (and nothing written) when the linked record is gone.
db::Result<std::optional<repair::NumberedOrder>> RaiseInspectionRepair(const InspectionRepair& order);

}  // namespace equipment
