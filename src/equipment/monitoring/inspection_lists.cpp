// frm设备巡检记录查看: the query, the judgement of the readings and the
// abnormal list.
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <vector>

#include "app/codes.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "equipment/monitoring/inspection_rules.h"
#include "equipment/monitoring/inspection_store.h"
#include "equipment/monitoring/inspection_window.h"
#include "equipment/monitoring/monitoring_panels.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"

namespace equipment {

using platform::FlexGrid;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
constexpr int kAbnormalRowTwips = 640;
const QString kPhotoMark = QStringLiteral("查看图片");

// The codes of the ticked departments: each node's text up to its first blank.
QStringList TickedDepartments(const platform::KeyedTree& tree) {
    QStringList codes;
    for (const QString& key : tree.keys())
        if (tree.isChecked(key))
            codes << app::CodeOf(tree.text(key)).trimmed();
    return codes;
}

// The codes of the ticked nodes whose key starts with `prefix`: the key
// holds the code whole, where the text cuts one that holds a blank.
QStringList TickedCodes(const platform::KeyedTree& tree, QChar prefix) {
    QStringList codes;
    for (const QString& key : tree.keys())
        if (tree.isChecked(key) && key.startsWith(prefix))
            codes << key.mid(1);
    return codes;
}

// The inspection time as listed. Stored text in that form is taken as it
// stands: a date-time conversion per row costs a time-zone lookup.
QString TimeText(const QVariant& value) {
    static const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        if (text.size() == format.size() && text[4] == u'-' && text[10] == u' ')
            return text;
    }
    const QDateTime at = db::parseDateTime(value);
    return at.isValid() ? at.toString(format) : QString();
}

}  // namespace

// The rows of one query as the full list shows them, read whole before either
// list changes: the 15 texts of each row, judged, one after the other in one
// block, so that a month of records costs no string of its own per cell.
class InspectionList {
public:
    enum class Conclusion : quint8 { Plain, Normal, Abnormal };
    struct Row {
        qint64 id = 0;
        Conclusion conclusion = Conclusion::Plain;
        bool photo = false;  // the record's upper row, when it has an attachment
        QString state;       // 完成情况 of the record's order
    };

    db::Status read(const InspectionFilter& filter);

    qsizetype size() const { return rows_.size(); }
    const Row& row(qsizetype i) const { return rows_[i]; }
    QStringView text(qsizetype i, int col) const {
        const size_t cell = size_t(i) * kInspectionCols + col;
        const qsizetype from = cell ? ends_[cell - 1] : 0;
        return QStringView(texts_).mid(from, ends_[cell] - from);
    }
    // The row's texts, pointing into the list: valid while it lives.
    void texts(qsizetype i, QStringList& into) const {
        for (int c = 0; c < kInspectionCols; ++c) {
            const QStringView t = text(i, c);
            into[c] = QString::fromRawData(t.data(), t.size());
        }
    }

private:
    void add(const db::Rows& record);
    void put(QStringView text) {
        texts_ += text;
        ends_.push_back(texts_.size());
    }
    void putNumber(int n) {
        if (n >= numbers_.size())
            numbers_.resize(n + 1);
        if (numbers_[n].isNull())
            numbers_[n] = QString::number(n);
        put(numbers_[n]);
    }

    QString texts_;
    std::vector<qsizetype> ends_;  // of each cell, kInspectionCols a row
    QList<Row> rows_;
    InspectionJudge judge_;
    QStringList numbers_;
    QSet<qint64> marked_;
    QString previous_;  // the last row's equipment code
    int serial_ = 0;
    int itemNo_ = 0;
};

db::Status InspectionList::read(const InspectionFilter& filter) {
    const db::Statement statement = InspectionStatement(filter);
    const db::NoTimeout longList;
    return db::forEach(statement.sql, statement.args, [this](const db::Rows& record) { add(record); });
}

// One record: the columns of the full list, with EvaluateInspections'
// judgement in 巡检值 and 结论.
void InspectionList::add(const db::Rows& record) {
    Row& r = rows_.emplaceBack();
    r.id = record.toInt(kRecordId);
    const QString code = record.text(kEquipmentCode);
    if (rows_.size() == 1 || code != previous_) {
        ++serial_;
        itemNo_ = 1;
        previous_ = code;
    } else {
        ++itemNo_;
    }
    const QString type = record.text(kDataType);
    const QString standard = record.text(kStandard);
    const Judgement judged = judge_.judge(type, standard, WithoutLineBreaks(record.text(kReading)));
    if (type == QLatin1String("Numeric") || type == QLatin1String("Boolean"))
        r.conclusion = judged.abnormal ? Conclusion::Abnormal : Conclusion::Normal;
    r.photo = record.toBool(kHasPhoto) && !marked_.contains(r.id);
    if (r.photo)
        marked_.insert(r.id);
    r.state = RepairStateText({record.toBool(kOrderFound), record.toBool(kOrderVoided), record.toBool(kOrderClosed),
                               record.toBool(kOrderDispatched)});

    putNumber(serial_);
    texts_ += code;
    texts_ += QStringLiteral("\r\n");
    put(record.text(kEquipmentName));
    put(record.isNull(kPlace) ? QStringLiteral(" ") : record.text(kPlace));
    put(record.text(kCategoryName));
    putNumber(itemNo_);
    put(record.text(kItem));
    put(standard);
    put(judged.reading);
    put(record.text(kInspector));
    put(TimeText(record.value(kInspectedAt)));
    put(judged.conclusion);
    put(WithoutLineBreaks(record.text(kNote)));
    put(r.photo ? kPhotoMark : QString());
    put(record.text(kOrderNumber));
    put(type);
}

void frm设备巡检记录查看::RunInspectionQuery() {
    // The query hides the repair panel and reads the lists it was filled from.
    if (!app::MayLeaveWork(*this))
        return;
    Command2->setEnabled(false);
    Frame3->hide();

    InspectionFilter filter;
    filter.departments = TickedDepartments(*TreeView1);
    if (filter.departments.isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请选择部门"));
        return;
    }
    filter.categories = TickedCodes(*TreeView2, QLatin1Char('T'));
    filter.equipment = TickedCodes(*TreeView2, QLatin1Char('S'));
    filter.byCategory = Option1->isChecked();
    if (filter.equipment.isEmpty() && Option2->isChecked()) {
        app::Inform(QStringLiteral("请勾选单台设备!"));
        return;
    }
    // Ticked without names: anyone.
    if (Check4->isChecked())
        filter.inspectors = InspectorNames(Text2->text());
    if (Check7->isChecked())
        filter.name = Text1->text().trimmed();
    if (Check8->isChecked())
        filter.place = Text3->text().trimmed();
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();

    const platform::WaitCursor wait;
    InspectionList list;
    if (const db::Status read = list.read(filter); !read) {
        app::ShowSystemError(read.error());
        return;
    }
    if (list.size() == 0) {
        app::Inform(QStringLiteral("没有满足条件的设备巡检记录！"));
        return;
    }

    FlexGrid& grid = *MSFlexGrid1;
    grid.setRedraw(false);
    grid.setRows(1);
    grid.setRows(int(list.size()) + 1);
    QStringList texts(kInspectionCols);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const InspectionList::Row& r = list.row(i);
        const int row = int(i) + 1;
        list.texts(i, texts);
        grid.setRowTexts(row, texts);
        grid.setRowData(row, r.id);
        if (r.photo)
            grid.setCellForeColor(row, kPhotoCol, kBlue);
        if (r.conclusion != InspectionList::Conclusion::Plain)
            grid.setCellForeColor(row, kConclusionCol,
                                  r.conclusion == InspectionList::Conclusion::Abnormal ? kRed : kBlack);
    }
    // Column 1 holds two lines and keeps its width.
    app::WidenToLongestTexts(grid, kListPlaceCol, kPhotoCol);
    grid.setRedraw(true);
    listedFrom_ = filter.from;
    listedTo_ = filter.to;
    BuildAbnormalList(list);
    Check1_Click();
    Picture7->hide();
}

void frm设备巡检记录查看::BuildAbnormalList(const InspectionList& list) {
    FlexGrid& abnormal = *MSFlexGrid2;
    abnormal.setRedraw(false);
    abnormal.setRows(1);
    QList<qsizetype> red;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.row(i).conclusion == InspectionList::Conclusion::Abnormal)
            red.append(i);
    abnormal.setRows(int(red.size()) + 1);
    QStringList texts(kInspectionCols);
    int serial = 0;
    QStringView previous;
    for (qsizetype n = 0; n < red.size(); ++n) {
        const qsizetype i = red[n];
        const int at = int(n) + 1;
        const QStringView equipment = list.text(i, kEquipmentCol);
        if (serial == 0 || equipment != previous) {
            ++serial;
            previous = equipment;
        }
        list.texts(i, texts);
        texts[kSerialCol] = QString::number(serial);
        texts[kTypeOrStateCol] = list.row(i).state;
        abnormal.setRowTexts(at, texts);
        abnormal.setRowData(at, list.row(i).id);
        abnormal.setCellForeColor(at, kConclusionCol, kRed);
        abnormal.setCellForeColor(at, kPhotoCol, kBlue);
        abnormal.setRowHeight(at, kAbnormalRowTwips);
    }
    app::WidenToLongestTexts(abnormal, kListPlaceCol, kTypeOrStateCol);
    abnormal.setRedraw(true);
}

void frm设备巡检记录查看::Check1_Click() {
    const bool abnormal = Check1->isChecked();
    MSFlexGrid1->setVisible(!abnormal);
    MSFlexGrid2->setVisible(abnormal);
}

}  // namespace equipment
