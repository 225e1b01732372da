// The content editing tools: the rich-text toolbar reflecting and styling the
// selection, the font dialog, the paragraph panel with its indents counted in
// characters, and the insertion of template rows into an HTML page.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "documents/drafts/drafts_window.h"
#include "documents/drafts/page_rows.h"
#include "documents/html_view.h"
#include "platform/action_label.h"
#include "platform/app_paths.h"
#include "platform/font_dialog.h"
#include "platform/rich_text_box.h"

namespace documents {

namespace {

// Sub- and superscript raise or lower by exactly this much.
constexpr int kOffsetTwips = 60;
// Indents are 16-bit twips.
constexpr int kLargestIndent = 32767;

const QString kInsertedPage = QStringLiteral("lingshihtml.htm");
const QString kCharacters = QStringLiteral("字符");

// Characters an indent covers, rounded up; nothing when no width.
std::optional<int> CharactersOf(std::optional<int> indent, int width) {
    if (width <= 0)
        return std::nullopt;
    const int twips = indent ? std::abs(*indent) : 0;
    return (twips + width - 1) / width;
}

// The number before the trailing "字符"; unreadable text counts as 0.
int CharactersIn(const QLineEdit* field) {
    bool ok = false;
    const int n = field->text().chopped(qMin<qsizetype>(2, field->text().size())).toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

bool frmXZ文件草稿箱New::EditorLocked() const { return Text3->isReadOnly(); }

void frmXZ文件草稿箱New::Text3_SelChange() {
    if (const std::optional<QColor> colour = Text3->selColor()) {
        QPalette p = Label20->palette();
        p.setColor(QPalette::Window, *colour);
        Label20->setPalette(p);
    }
    if (const std::optional<int> alignment = Text3->selAlignment(); alignment && *alignment >= 0 && *alignment < 3)
        Option1[std::size_t(*alignment)]->setChecked(true);
    Text8->setText(Text3->selFontName().value_or(QString()));
    const std::optional<double> size = Text3->selFontSize();
    Text9->setText(size ? QString::number(*size) : QString());
    Check3[0]->setChecked(Text3->selBold().value_or(false));
    Check3[1]->setChecked(Text3->selItalic().value_or(false));
    Check3[2]->setChecked(Text3->selUnderline().value_or(false));
    if (const std::optional<int> offset = Text3->selCharOffset()) {
        Check3[3]->setChecked(*offset > 0);
        Check3[4]->setChecked(*offset < 0);
    }
}

void frmXZ文件草稿箱New::Check3_Click(int index) {
    if (EditorLocked()) {
        // The click toggled the box; it goes back to what the text has.
        Text3_SelChange();
        return;
    }
    const bool on = Check3[std::size_t(index)]->isChecked();
    switch (index) {
    case 0: Text3->setSelBold(on); break;
    case 1: Text3->setSelItalic(on); break;
    case 2: Text3->setSelUnderline(on); break;
    case 3:
    case 4: {
        // Raising and lowering exclude each other.
        Check3[index == 3 ? 4 : 3]->setChecked(false);
        Text3->setSelCharOffset(on ? (index == 3 ? kOffsetTwips : -kOffsetTwips) : 0);
        break;
    }
    default: break;
    }
    Text3->setFocus();
}

void frmXZ文件草稿箱New::Option1_Click(int index) {
    if (EditorLocked()) {
        Text3_SelChange();
        return;
    }
    Text3->setSelAlignment(index);
    Text3->setFocus();
}

void frmXZ文件草稿箱New::Command9_Click() {
    if (EditorLocked())
        return;
    // The dialog opens on the face and size the boxes hold (typed there or
    // read from the selection) and on the selection's styles; what the
    // selection holds mixed opens empty or partly ticked.
    platform::FontChoice initial = Text3->selFont();
    initial.family = Text8->text().isEmpty() ? std::nullopt : std::optional<QString>(Text8->text());
    bool numeric = false;
    const double size = Text9->text().toDouble(&numeric);
    initial.points = numeric && size > 0 ? std::optional<double>(size) : std::nullopt;
    // Cancelling applies the font the dialog opened with. Only what differs
    // from the text changes it: each part keeps a property left mixed. The
    // document takes face, size, bold, italic and underline from the dialog,
    // never its strikeout.
    platform::FontChoice chosen = platform::FontDialog::getFont(initial, this).value_or(initial);
    chosen.strikeOut.reset();
    Text3->setSelFont(chosen);
    Text3_SelChange();
}

int frmXZ文件草稿箱New::CharacterWidth(bool withStyles) const {
    QFont font(Text3->selFontName().value_or(QStringLiteral("宋体")));
    font.setPointSizeF(Text3->selFontSize().value_or(10.5));
    if (withStyles) {
        if (const auto bold = Text3->selBold())
            font.setBold(*bold);
        if (const auto italic = Text3->selItalic())
            font.setItalic(*italic);
        if (const auto struck = Text3->selStrikethru())
            font.setStrikeOut(*struck);
        if (const auto underline = Text3->selUnderline())
            font.setUnderline(*underline);
    }
    const QFontMetricsF metrics(font, Picture6);
    const int dpi = Picture6->logicalDpiX();
    return dpi > 0 ? qRound(metrics.horizontalAdvance(QStringLiteral("字")) * 1440.0 / dpi) : 0;
}

void frmXZ文件草稿箱New::Command13_Click() {
    const int width = CharacterWidth(false);
    if (const std::optional<int> left = CharactersOf(Text3->selIndent(), width))
        Text10[0]->setText(QString::number(*left) + kCharacters);
    if (const std::optional<int> right = CharactersOf(Text3->selRightIndent(), width))
        Text10[1]->setText(QString::number(*right) + kCharacters);
    if (const std::optional<int> first = CharactersOf(Text3->selHangingIndent(), width)) {
        // Grey only says "one character"; the user toggles between the other two.
        Check4->setTristate(*first == 1);
        Check4->setCheckState(*first == 0 ? Qt::Unchecked : *first > 1 ? Qt::Checked : Qt::PartiallyChecked);
    }
    Picture7->show();
    Picture7->raise();
}

void frmXZ文件草稿箱New::StepMargin(QLineEdit* field, int index) {
    const int n = CharactersIn(field);
    field->setText(QString::number(index == 0 ? qMin(n + 1, kLargestIndent) : qMax(n - 1, 0)) + kCharacters);
}

void frmXZ文件草稿箱New::Command14_Click() {
    if (!EditorLocked()) {
        const int width = CharacterWidth(true);
        if (width > 0) {
            const auto indent = [width](const QLineEdit* field) -> std::optional<int> {
                const qint64 twips = qint64(CharactersIn(field)) * width;
                if (twips > kLargestIndent)
                    return std::nullopt;
                return int(twips);
            };
            if (const std::optional<int> left = indent(Text10[0]))
                Text3->setSelIndent(*left);
            if (const std::optional<int> right = indent(Text10[1]))
                Text3->setSelRightIndent(*right);
            Text3->setSelHangingIndent(Check4->checkState() == Qt::Checked ? -2 * width : 0);
        }
    }
    Picture7->hide();
}

void frmXZ文件草稿箱New::插入行列表() {
    Combo4->clear();
    InsertableRowTags = {QString()};
    InsertableRowHtml = {QString()};
    const std::optional<QString> body = WebBrowser1->bodyHtml();
    if (!body)
        return;
    const QList<InsertableRow> rows = InsertableRows(*body);
    if (rows.isEmpty())
        return;
    InsertableRowTags.clear();
    InsertableRowHtml.clear();
    for (const InsertableRow& row : rows) {
        Combo4->addItem(row.name);
        InsertableRowTags.append(row.marker);
        InsertableRowHtml.append(row.copy);
    }
    Combo4->setCurrentIndex(-1);
}

void frmXZ文件草稿箱New::Command2_Click() {
    const int chosen = Combo4->currentIndex();
    if (chosen < 0 || chosen >= InsertableRowTags.size())
        return;
    const std::optional<QString> body = WebBrowser1->bodyHtml();
    if (!body)
        return;
    const std::optional<QString> page = WithRowInserted(*body, InsertableRowTags.at(chosen),
                                                        InsertableRowHtml.at(chosen));
    // A row whose marker left the page changes nothing.
    if (!page)
        return;
    const QString folder = QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("HTMLTemplate"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(kInsertedPage));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QByteArray bytes = (*page + QStringLiteral("\r\n")).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.close();
        return;
    }
    file.close();
    WebBrowser1->setRoot(folder);
    WebBrowser1->openPage(kInsertedPage);
}

}  // namespace documents
