/*
 * Fills an EntryPanel with the boxes of a monitoring item and answers its overrides with the
 * matching calls that read and write stored items. A row read by showRow goes into the boxes;
 * typedItem gathers the boxes again for both updateRow and addRow, so the two write the same
 * fields. A change of the standard value, typed or set by code, makes Text5_Change choose a type
 * by guess, so code that sets that box must choose the type afterwards.
 */
#include "equipment/ledger/monitoring_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/conversions.h"
#include "app/line_breaks.h"
#include "app/panel_look.h"
#include "equipment/ledger/record_rules.h"
#include "platform/msg_box.h"
#include "platform/twips.h"

namespace equipment {

namespace {

// The order is that of the Option buttons and of their captions: selectType and selectedType turn
// a name into an index and back by it.
const std::array<QString, 3> kTypes = {QStringLiteral("String"), QStringLiteral("Numeric"), QStringLiteral("Boolean")};

}  // namespace

MonitoringItemPanel::MonitoringItemPanel(QWidget* dialog)
    : EntryPanel(dialog, {"Picture2", "List2", "Command9", "Command10", "Command11", "Command12", "Image2"},
                 QStringLiteral("设备、设施监控项目信息"), Opening::First) {
    Text5Name = app::named<QLineEdit>(this, QStringLiteral("Text5(0)"));
    Text5Standard = app::named<QLineEdit>(this, QStringLiteral("Text5(1)"));
    Text5Note = app::named<QPlainTextEdit>(this, QStringLiteral("Text5(2)"));
    // Tab leaves the note for the next box and is not typed into it.
    Text5Note->setTabChangesFocus(true);
    Text5Note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text5Note->setFixedHeight(platform::Twips::toPixelsY(1100));
    const char* captions[] = {"字符(String)", "数字(Numeric)", "布尔(Boolean)"};
    auto* types = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option[size_t(i)] = app::named<QRadioButton>(this, QStringLiteral("Option%1").arg(i + 1),
                                                     QString::fromUtf8(captions[i]));
        types->addWidget(Option[size_t(i)]);
    }
    types->addStretch(1);
    Option[0]->setChecked(true);

    QGridLayout* grid = fields();
    app::AddField(grid, 0, 0, QStringLiteral("监控项目"), Text5Name);
    app::AddField(grid, 1, 0, QStringLiteral("标 准 值"), Text5Standard);
    grid->addWidget(new QLabel(QStringLiteral("标准值类型"), this), 2, 0, Qt::AlignRight);
    grid->addLayout(types, 2, 1);
    auto* hint = new QLabel(QStringLiteral("提示：值范围表示符只能用 - > < >= <= ≥ ≤"), this);
    hint->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    grid->addWidget(hint, 3, 1);
    app::AddField(grid, 4, 0, QStringLiteral("说      明"), Text5Note);
    wire({Text5Name, Text5Standard, Text5Note, Option[0], Option[1], Option[2]});
    connect(Text5Standard, &QLineEdit::textChanged, this, [this] { Text5_Change(); });
}

void MonitoringItemPanel::Text5_Change() { selectType(GuessValueType(Text5Standard->text())); }

void MonitoringItemPanel::selectType(const QString& type) {
    // Null and "String" are 字符, "Numeric" 数字, anything else 布尔.
    const int i = type.isNull() || type == kTypes[0] ? 0 : type == kTypes[1] ? 1 : 2;
    // Checking one is enough: radio buttons under one parent exclude each other.
    Option[size_t(i)]->setChecked(true);
}

QString MonitoringItemPanel::selectedType() const {
    return Option[0]->isChecked() ? kTypes[0] : Option[1]->isChecked() ? kTypes[1] : kTypes[2];
}

db::Result<QList<PanelEntry>> MonitoringItemPanel::readEntries(const QString& code) { return ReadItemEntries(code); }

// Three outcomes: an error when the read fails, false when the read finds no item for the id, true
// once the boxes are filled.
db::Result<bool> MonitoringItemPanel::showRow(qint64 id) {
    const db::Result<std::optional<MonitoringItem>> item = ReadItem(id);
    if (!item)
        return item.error();
    if (!*item)
        return false;
    const MonitoringItem& i = **item;
    Text5Name->setText(i.name);
    Text5Standard->setText(i.standard.toString());
    Text5Note->setPlainText(i.description.toString());
    // The stored type, not the guess of the line above.
    selectType(i.valueType.isNull() ? QString() : i.valueType.toString());
    return true;
}

void MonitoringItemPanel::clearBoxes() {
    Text5Name->clear();
    Text5Standard->clear();
    Text5Note->clear();
    // Comes last: clearing a filled standard value sets off a guess, which this replaces with
    // String.
    Option[0]->setChecked(true);
}

QWidget* MonitoringItemPanel::firstBox() const { return Text5Name; }

std::optional<QString> MonitoringItemPanel::checkedEntry() {
    if (Text5Name->text().isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入监控项目"));
        return std::nullopt;
    }
    return Text5Name->text();
}

MonitoringItem MonitoringItemPanel::typedItem() const {
    // toPlainText parts the lines with a bare line feed, hence WithCrLf before the note goes into
    // the item.
    return {Text5Name->text(), app::TextOrNull(Text5Standard->text()),
            app::TextOrNull(app::WithCrLf(Text5Note->toPlainText())), selectedType()};
}

db::Result<int> MonitoringItemPanel::updateRow(qint64 id) { return UpdateItem(id, code(), typedItem()); }

db::Result<qint64> MonitoringItemPanel::addRow(const QString& code) { return AddItem(code, typedItem()); }

db::Result<int> MonitoringItemPanel::deleteRow(qint64 id) { return DeleteItem(id); }

QString MonitoringItemPanel::deleteQuestion() const {
    // The name is taken from the box, so a name edited but not yet saved is the one asked about.
    return QStringLiteral("确认删除 ") + Text5Name->text() + QStringLiteral(" 监控项目？");
}

}  // namespace equipment
