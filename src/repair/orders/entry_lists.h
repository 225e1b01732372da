#pragma once
// The lists of an order's entry fields, which the reception's panel, the
// repair centre's frame and the statistics share: fixed vocabularies, the
// reference lists of the repair settings, the user's areas and their offices,
// the offices of the address picker and the area's dispatchers, with the small
// rules between the entry fields. Each loader fills the control it is given;
// the window keeps the values.
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <optional>

#include "db/result.h"
#include "platform/tree_view.h"

namespace repair {

// --- fixed vocabularies ---------------------------------------------------------

inline const QStringList kAppointmentSlots = {"上午", "中午", "下午", "半天", "全天", "每天"};
inline const QStringList kReportSources = {"业户报修", "内部报修", "微信报修", "验房报修"};
inline const QStringList kReportManners = {"电话", "上门", "纸质", "微信", "APP"};
inline const QStringList kRepairLevels = {"普通维修", "紧急维修"};
inline const QStringList kLocationClasses = {"自用部位", "公共部位", "其他部位"};

// Fills the appointment slots, sources, manners and levels, nothing chosen.
void LoadFixedLists(QComboBox* Combo11, QComboBox* Combo4, QComboBox* Combo5, QComboBox* Combo6);

// --- reference lists --------------------------------------------------------------
// Each loader shows a read error ("错误号：" form, "系统提示") and keeps the
// items added before it; false after an error.

// Repair categories in force as "code name", by code; nothing chosen.
bool LoadRepairCategories(QComboBox* Combo2);
// Report locations as "code name", by code; nothing chosen.
bool LoadRepairParts(QComboBox* Combo7);
// Adds the common repair texts (by id) to `List2`; a Null text is skipped.
// The first row becomes the current one.
bool LoadCommonContents(QListWidget* List2);

// The repair-item tree: categories "ID"+ID as "code name" by code, each with
// its items "S"+ID as "code name" by code. `images` are the window's image
// list (picture n is images[n-1]); none gives plain nodes. A read error is
// shown ("错误号：" form, program's title) and leaves the tree as it was.
bool LoadRepairItemCategories(platform::KeyedTree* TreeView4, const QList<QIcon>& images = {});
// Adds every repair item under the node of its category (`categoryNodes`:
// category code → node key), in one read. Items of other categories stay out.
// A read error shows the "错误号：" form under the program's title.
bool LoadRepairItems(platform::KeyedTree* TreeView4, const QHash<QString, QString>& categoryNodes,
                     const QList<QIcon>& images = {});
// The text a repair-item node puts into the item box; nothing for a category.
std::optional<QString> PickRepairItem(const platform::KeyedTree& TreeView4, const QString& key);

// The icon of picture `n` (1-based) of an image list; none beyond it.
QIcon ImageOf(const QList<QIcon>& images, int n);

// --- the user's areas and their offices -----------------------------------------

// The logged-in user's areas, as the area box lists them.
struct UserAreaLists {
    QString quoted;  // 'code' joined by ","
    QString bare;    // codes joined by ","
    QString texts;   // "code name" joined by ","
};
// Refills `Combo9` with the user's areas, nothing chosen and no signal. A
// read error is shown ("错误号: " form) and gives none.
UserAreaLists LoadUserAreaList(QComboBox* Combo9);
// Refills `Combo10` with the offices of `areaCode` the user manages now,
// nothing chosen and no signal; their codes. A read error is shown and gives none.
QStringList LoadAreaOfficeList(QComboBox* Combo10, const QString& areaCode);

// --- offices of the address picker --------------------------------------------

struct OfficeEntry {
    QString OfficeCode;       // GYD_DH
    QString OfficeName;       // Gyd_name
    QString OfficeAddress;    // GYD_DZ, "" when Null
    QString OfficePhone;      // GYD_TEL, "" when Null
    bool commercial = false;  // 商用物业; Null is a residential office
    QString text() const { return OfficeCode + QLatin1Char(' ') + OfficeName; }
};
// Parallel to the items of the office combo.
using OfficeEntries = QList<OfficeEntry>;

// The offices of `areaCode` that `staffNo` manages now, each once, by code.
db::Result<OfficeEntries> OfficeEntriesOf(const QString& staffNo, const QString& areaCode);
// Refills `Combo3` with `entries` (item data: 1 for a commercial office, else
// 0) and chooses the first, whose change signal loads the address tree. Empty
// entries leave the combo empty with nothing chosen.
void FillOfficeList(QComboBox* Combo3, const OfficeEntries& entries);
// Both: reads the offices, keeps them in `entries` and fills the combo. A
// read error is shown ("错误号: " form) and leaves combo and entries empty;
// false then.
bool LoadOfficeList(QComboBox* Combo3, OfficeEntries& entries, const QString& staffNo, const QString& areaCode);

// --- dispatchers ------------------------------------------------------------------

// The dispatcher text of a staff member: name, one blank, staff number.
QString DispatcherText(const QString& staffNo, const QString& name);
// The logged-in user's dispatcher text.
QString OwnDispatcherText();
// Adds the dispatchers of `areaCode` after what the lists hold (names to
// `Combo8`, dispatcher texts to `Combo13`) and selects in both the first
// entry of the logged-in user. The result is that entry's text, for the
// dispatcher the window keeps; "" when the user is not among them (the window
// keeps the one it had).
// A window with one dispatcher box passes no `Combo8`.
db::Result<QString> LoadAreaDispatchers(QComboBox* Combo8, QComboBox* Combo13, const QString& areaCode);

// --- field rules ------------------------------------------------------------------

// Whether the free-location box is open for typing.
bool OtherLocationEditable(const QString& locationText);
// The report text after the chosen common contents were added: joined by
// ",", after the text and a "," unless the text is blank.
QString WithCommonContents(const QString& reportText, const QStringList& chosen);

}  // namespace repair
