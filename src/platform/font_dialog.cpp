/*
 * Shows a modal dialog for choosing a font's family, style, size and effects, where any property
 * may start out and stay without a value. A call first goes to an installed responder, and only
 * without one is a dialog built from the initial choice, run, and read back after it is accepted.
 * Inside the dialog the edits, the list rows and the check boxes are the only state. Each change
 * to them redraws the sample, and the result is computed from them at the end.
 */
#include "platform/font_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/fonts.h"

namespace platform {

namespace {

// The one stored responder, made on first use. It is returned by reference so that setResponder
// can assign to it; an empty function tests false, which sends getFont to the real dialog.
FontDialogResponder& responder() {
    static FontDialogResponder r;
    return r;
}

// The styles in the order of the list: bit 0 italic, bit 1 bold.
const char* const kStyles[] = {"常规", "倾斜", "粗体", "粗偏斜体"};
const double kSizes[] = {8, 9, 10, 10.5, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Upper bound shared by the size edit's validator and size(), so the two agree on what is too
// large.
constexpr double kLargestSize = 1638;

// Six significant digits without trailing zeros: 12 gives "12" and 10.5 gives "10.5". The list and
// the edit both use this form, which lets follow() match them as text.
QString SizeText(double points) { return QString::number(points, 'g', 6); }

// Faces by the names the pages give them (宋体, 黑体, …), each shown in its
// stand-in, so that what is chosen is stored by that name. A name the text
// already had and the list lacks is kept as it was.
class FontPicker : public QDialog {
public:
    // The order matters: widgets are built and lists filled, then the initial values are set, and
    // only then are signals connected. Nothing reacts to the setup itself, so one showSample() at
    // the end brings the sample and the OK button up to date; it needs every widget to exist.
    FontPicker(const FontChoice& initial, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("FontDialog"));
        setWindowTitle(QStringLiteral("字体"));
        auto* grid = new QGridLayout;
        // Builds one column and stores its edit and list through the reference parameters, so the
        // member pointers are null until their column has been made.
        const auto column = [&](int c, const QString& caption, QLineEdit*& edit, QListWidget*& list,
                                const char* editName, const char* listName) {
            auto* label = new QLabel(caption, this);
            edit = new QLineEdit(this);
            edit->setObjectName(QString::fromLatin1(editName));
            list = new QListWidget(this);
            list->setObjectName(QString::fromLatin1(listName));
            label->setBuddy(edit);
            grid->addWidget(label, 0, c);
            grid->addWidget(edit, 1, c);
            grid->addWidget(list, 2, c);
        };
        column(0, QStringLiteral("字体(&F):"), name_, names_, "fontName", "fontNames");
        column(1, QStringLiteral("字形(&Y):"), style_, styles_, "fontStyle", "fontStyles");
        column(2, QStringLiteral("大小(&S):"), size_, sizes_, "fontSize", "fontSizes");
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);
        grid->setColumnStretch(2, 1);
        // The style can only be picked from its list, because chosen() reads the row and not this
        // text.
        style_->setReadOnly(true);
        size_->setValidator(new QDoubleValidator(0, kLargestSize, 1, size_));
        fillNames();
        for (const char* style : kStyles)
            styles_->addItem(QString::fromUtf8(style));
        for (double size : kSizes)
            sizes_->addItem(SizeText(size));

        auto* effects = new QGroupBox(QStringLiteral("效果"), this);
        strikeOut_ = new QCheckBox(QStringLiteral("删除线(&K)"), effects);
        strikeOut_->setObjectName(QStringLiteral("strikeOut"));
        underline_ = new QCheckBox(QStringLiteral("下划线(&U)"), effects);
        underline_->setObjectName(QStringLiteral("underline"));
        auto* effectsLayout = new QVBoxLayout(effects);
        effectsLayout->addWidget(strikeOut_);
        effectsLayout->addWidget(underline_);
        auto* sampleBox = new QGroupBox(QStringLiteral("示例"), this);
        sample_ = new QLabel(QStringLiteral("中文字体 AaBbYyZz"), sampleBox);
        sample_->setObjectName(QStringLiteral("sample"));
        sample_->setAlignment(Qt::AlignCenter);
        sample_->setMinimumHeight(60);
        (new QVBoxLayout(sampleBox))->addWidget(sample_);
        grid->addWidget(effects, 3, 0);
        grid->addWidget(sampleBox, 3, 1, 1, 2);

        buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
        connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        layout->addWidget(buttons_);

        // What the selection holds mixed shows empty or partly ticked, and
        // stays so unless the user chooses.
        name_->setText(initial.family.value_or(QString()));
        size_->setText(initial.points && *initial.points > 0 ? SizeText(*initial.points) : QString());
        // One row carries both bold and italic, so it is set only when both are known. Otherwise
        // no row is chosen here and both are shown as mixed. Bold and italic together give 1 | 2 =
        // 3, the last style.
        if (initial.bold && initial.italic) {
            styles_->setCurrentRow((*initial.italic ? 1 : 0) | (*initial.bold ? 2 : 0));
            style_->setText(styles_->currentItem()->text());
        }
        showEffect(strikeOut_, initial.strikeOut);
        showEffect(underline_, initial.underline);
        // The textChanged handlers are not connected yet, so the lists are matched to the initial
        // texts by hand.
        follow(names_, name_->text());
        follow(sizes_, size_->text());

        // Listens to clicks and not to changes of the current item, since follow() changes that
        // too: typing "arial" would otherwise be rewritten to the list's "Arial".
        connect(names_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { name_->setText(item->text()); });
        connect(sizes_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { size_->setText(item->text()); });
        connect(styles_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0)
                style_->setText(styles_->item(row)->text());
            showSample();
        });
        // Typing and clicking both end here, as a click sets the edit's text; the list and the
        // sample are updated in this one place.
        connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
            follow(names_, text);
            showSample();
        });
        connect(size_, &QLineEdit::textChanged, this, [this](const QString& text) {
            follow(sizes_, text);
            showSample();
        });
        connect(strikeOut_, &QCheckBox::stateChanged, this, [this] { showSample(); });
        connect(underline_, &QCheckBox::stateChanged, this, [this] { showSample(); });
        showSample();
    }

    // The font as the dialog shows it: the name as typed or picked, never the
    // face that stands for it; what is still empty or partly ticked has no value.
    FontChoice chosen() const {
        FontChoice choice;
        if (!name_->text().isEmpty())
            choice.family = name_->text();
        if (const double points = size(); points > 0)
            choice.points = points;
        // Without a current row the index is -1, and bold and italic stay without a value.
        if (const int style = styles_->currentRow(); style >= 0) {
            choice.italic = (style & 1) != 0;
            choice.bold = (style & 2) != 0;
        }
        choice.underline = effect(underline_);
        choice.strikeOut = effect(strikeOut_);
        return choice;
    }

private:
    // Each face shown in its stand-in, every row of one height that holds
    // the tallest face whole: the song and kai stand-ins reach further above
    // and below their line than the others.
    void fillNames() {
        const double points = QApplication::font().pointSizeF();
        int tallest = 0;
        for (const QString& name : DesignedFontNames()) {
            auto* item = new QListWidgetItem(name, names_);
            const QFont font = NamedFont(name, points);
            item->setFont(font);
            const QFontMetrics metrics(font);
            // The ink of a name can be taller than its font's nominal height, so the larger of the
            // two counts.
            tallest = std::max({tallest, metrics.height(), metrics.tightBoundingRect(name).height()});
        }
        // A second pass, because the tallest height is known only after every face has been
        // measured.
        for (int i = 0; i < names_->count(); ++i) {
            QListWidgetItem* item = names_->item(i);
            item->setSizeHint(QSize(QFontMetrics(item->font()).horizontalAdvance(item->text()) + 8, tallest + 2));
        }
    }

    // A check box shows a mixed effect partly ticked; the user's clicks run
    // through ticked and unticked back to it.
    static void showEffect(QCheckBox* box, std::optional<bool> on) {
        // A known effect gets only two states, so clicking cannot turn it into one without a
        // value.
        box->setTristate(!on.has_value());
        box->setCheckState(!on ? Qt::PartiallyChecked : *on ? Qt::Checked : Qt::Unchecked);
    }
    static std::optional<bool> effect(const QCheckBox* box) {
        if (box->checkState() == Qt::PartiallyChecked)
            return std::nullopt;
        return box->checkState() == Qt::Checked;
    }

    // The size in points, or 0 for text that is no usable size: "10.5" gives 10.5, while empty
    // text, "0" and "1700" give 0. Checked here as well because the validator accepts 0.
    double size() const {
        bool ok = false;
        const double points = size_->text().toDouble(&ok);
        return ok && points > 0 && points <= kLargestSize ? points : 0;
    }

    // The list's item of `text` (in any letter case) becomes the current one.
    static void follow(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
        // value(0) is null when nothing was found, which leaves the list without a current item;
        // first() needs a non-empty list.
        list->setCurrentItem(found.value(0));
        if (found.isEmpty())
            list->clearSelection();
        else
            list->scrollToItem(found.first());
    }

    void showSample() {
        // An empty or unusable size is drawn at the application's own size, so the sample stays
        // readable.
        QFont font = NamedFont(name_->text(), size() > 0 ? size() : QApplication::font().pointSizeF());
        // No row is -1, whose bits are all set and would draw the sample bold and italic; it is
        // raised to 0, the regular style.
        const int style = std::max(styles_->currentRow(), 0);
        font.setItalic(style & 1);
        font.setBold(style & 2);
        // A partly ticked effect is drawn as off.
        font.setUnderline(underline_->checkState() == Qt::Checked);
        font.setStrikeOut(strikeOut_->checkState() == Qt::Checked);
        sample_->setFont(font);
        // No size keeps each part's own.
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(size_->text().isEmpty() || size() > 0);
    }

    // Plain pointers: the widgets belong to the dialog through Qt's parent chain and are deleted
    // with it.
    QLineEdit* name_ = nullptr;
    QLineEdit* style_ = nullptr;
    QLineEdit* size_ = nullptr;
    QListWidget* names_ = nullptr;
    QListWidget* styles_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QLabel* sample_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace

FontChoice::FontChoice(const QFont& font)
    : family(font.family()),
      bold(font.bold()),
      italic(font.italic()),
      underline(font.underline()),
      strikeOut(font.strikeOut()) {
    // A font sized in pixels reports a point size of -1, so its points stay without a value.
    if (font.pointSizeF() > 0)
        points = font.pointSizeF();
}

// A responder's answer is returned as it is, and neither the dialog nor `parent` is then used.
std::optional<FontChoice> FontDialog::getFont(const FontChoice& initial, QWidget* parent) {
    if (responder())
        return responder()(initial);
    // Without a parent the dialog attaches to the active window, if there is one.
    FontPicker dialog(initial, parent ? parent : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

// The parameter's trailing underscore keeps it from hiding the function responder(), which is
// called here to reach the stored one.
void FontDialog::setResponder(FontDialogResponder responder_) { responder() = std::move(responder_); }

}  // namespace platform
