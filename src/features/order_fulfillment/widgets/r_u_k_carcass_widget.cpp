/*
 * Runs the dialog for a carcass record, filled by a cooler lookup or by hand. buildInputs makes
 * the widgets for all animals once, and render then shows those that fit mode_ and type_. Texts
 * live in the line edits, while date, cooler id and part codes live in members; takeCurrent and
 * populateFromModel set both kinds together. validateInputs and commit read them back, so
 * buildInputs must have run first. Lookups and the date picker are coroutines that may resume
 * after the dialog has gone, so they check for that before touching a widget.
 */
#include "features/order_fulfillment/widgets/r_u_k_carcass_widget.h"

#include "core/async/spawn.h"
#include "features/order_fulfillment/widgets/carcass_search_page.h"
#include "features/order_fulfillment/widgets/tracking_lookup_pages.h"
#include "features/orders/widgets/fitting_scroll_area.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/camera/photo_glyphs.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/theme/app_theme.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

using Mode = RUKCarcassWidget::_DialogMode;

TrackingFieldKind carcassKind() {
    return {QStringLiteral("carcass"),
            TrackingIcon::paw,
            QStringLiteral("Carcass Info"),
            QStringLiteral("Carcass info is required"),
            QStringLiteral("Please fix the following:"),
            true,
            QStringLiteral("Close")};
}

// A weight as the inputs show it at opening: the shortest form with at least one decimal.
QString openingWeight(double lbs) {
    // Written as a negation so that NaN is caught along with zero and negatives; each of them
    // leaves the input empty.
    if (!(lbs > 0)) {
        return {};
    }
    QString text = QString::number(lbs, 'g', QLocale::FloatingPointShortest);
    // 412 becomes "412.0", and 412.25 stays as it is. A text with an exponent is left alone, since
    // ".0" after the exponent would stop it from being a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

// A weight text's value; 0 when it is empty or not a number.
double weightValue(const QString& text) {
    bool ok = false;
    // The conversion uses the C locale, so "412.5" gives 412.5 but "412,5" fails and gives 0.
    // Callers test for more than 0, which turns away unreadable text and a real zero alike.
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

QString partLabel(const QString& code) {
    // A code without a known name still gets a label, with nothing after the dot.
    return code + QStringLiteral(" \u00B7 ") + RUKCarcassModel::partName(code).value_or(QString());
}

QString rgb(const QColor& c) {
    // The alpha is part of the text, as #AARRGGBB; the default form of name() would drop it and
    // make the pale button tint solid.
    return c.name(QColor::HexArgb);
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

} // namespace

const QStringList& RUKCarcassWidget::animalTypes() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // These spellings are the ones a looked-up animal type is turned into.
    static const QStringList types{QStringLiteral("Beef"), QStringLiteral("Bison"), QStringLiteral("Pork"),
                                   QStringLiteral("Goat"), QStringLiteral("Lamb"),  QStringLiteral("Llama")};
    return types;
}

QStringList RUKCarcassWidget::_partOptions(const QString& sourcePartCode) {
    // A list starts with the source part itself, so the whole of it can be used; "SDE" does not
    // offer "CCS". Any other code, an empty one included, gives no choices.
    if (sourcePartCode == QLatin1String("CCS")) {
        return {QStringLiteral("CCS"), QStringLiteral("SDE"), QStringLiteral("FRN"), QStringLiteral("HND")};
    }
    if (sourcePartCode == QLatin1String("SDE")) {
        return {QStringLiteral("SDE"), QStringLiteral("FRN"), QStringLiteral("HND")};
    }
    return {};
}

RUKCarcassWidget::RUKCarcassWidget(RUKCarcassModel value, QString animalCategory, OnChanged onChanged,
                                   QWidget* parent)
    : TrackingField(carcassKind(), parent)
    , current_(std::move(value))
    , animalCategory_(std::move(animalCategory))
    , onChanged_(std::move(onChanged)) {
    // The working copies and input pointers stay at their defaults until buildInputs runs.
    refreshChip();
}

bool RUKCarcassWidget::isBeefBison() const {
    // The model is asked through a throwaway record, which keeps the rule for animal types in one
    // place. It goes by the working type_, so the answer can change after a lookup, before
    // anything is stored.
    return RUKCarcassModel::empty().copyWith({.carcassType = type_}).isBeefOrBison();
}

void RUKCarcassWidget::buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) {
    frame->setMinimumWidth(440);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildModeButtons(content));
    column->addWidget(buildFields(content));
    column->addStretch();
    // The content scrolls when the window is too low for it.
    scroll_ = new FittingScrollArea(content, frame);
    scroll_->setObjectName(QStringLiteral("carcassScroll"));
    inputs->addWidget(scroll_);

    // The order matters: takeCurrent writes into inputs that buildFields has just made, and render
    // needs the type and mode to decide what to show. The type starts from the category given to
    // the constructor.
    type_ = animalCategory_;
    takeCurrent();
    // A valid stored record opens straight in its fields, ready to edit; otherwise the method
    // buttons come first.
    mode_ = current_.hasValidData() ? Mode::manual : Mode::none;
    render();
}

QWidget* RUKCarcassWidget::buildModeButtons(QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    modes_ = new QWidget(parent);
    modeGrid_ = new QGridLayout(modes_);
    modeGrid_->setContentsMargins(0, 0, 0, 0);
    modeGrid_->setSpacing(10);
    // Captures by reference, which works because it is called only while this function runs; the
    // click handlers below capture this instead.
    const auto method = [&](const QString& text, const QString& name, const QIcon& icon,
                            const QColor& color) {
        auto* button = new QPushButton(icon, text, modes_);
        button->setObjectName(name);
        button->setIconSize(QSize(26, 26));
        button->setMinimumHeight(72);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setCursor(Qt::PointingHandCursor);
        QColor tint = color;
        // 20 of 255 is about 8 percent, so the background is a faint wash of the colour used for
        // text and border.
        tint.setAlpha(20);
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: 1.5px solid %1;"
                           " border-radius: 12px; font-weight: 600; padding: 6px; }")
                .arg(rgb(color), rgb(tint)));
        return button;
    };
    search_ = method(QStringLiteral("Search"), QStringLiteral("carcassSearch"),
                     orderGlyphIcon(OrderGlyph::search, 26, colors.primary), colors.primary);
    barcode_ = method(QStringLiteral("Barcode"), QStringLiteral("carcassBarcode"),
                      trackingIcon(TrackingIcon::barcode, 26, colors.secondary), colors.secondary);
    ocr_ = method(QStringLiteral("Scan OCR"), QStringLiteral("carcassScanOcr"),
                  trackingIcon(TrackingIcon::documentScan, 26, colors.tertiary), colors.tertiary);
    manual_ =
        method(QStringLiteral("Manual"), QStringLiteral("carcassManual"),
               trackingIcon(TrackingIcon::keyboard, 26, colors.onSurfaceVariant), colors.onSurfaceVariant);
    connect(search_, &QPushButton::clicked, this, [this] {
        // type_ and the beef test are read when the button is clicked, not when it is built, so a
        // type taken from an earlier lookup counts.
        spawn(lookup([this](CarcassLookupPages& pages, QWidget* context) {
            return pages.search(context, type_, isBeefBison());
        }));
    });
    connect(barcode_, &QPushButton::clicked, this, [this] {
        spawn(lookup([this](CarcassLookupPages& pages, QWidget* context) {
            return pages.scanBarcode(context, type_);
        }));
    });
    connect(ocr_, &QPushButton::clicked, this, [this] {
        spawn(lookup(
            [this](CarcassLookupPages& pages, QWidget* context) { return pages.readTag(context, type_); }));
    });
    connect(manual_, &QPushButton::clicked, this, [this] {
        // A hand entry keeps nothing of a record looked up before: no cooler link, no part.
        for (QLineEdit* input :
             {serial_.data(), weight_.data(), custom_.data(), captured_.data(), carcassNumber_.data()}) {
            input->clear();
        }
        // The date, cooler id and part codes are not held in line edits, so emptying the inputs
        // above does not reset them.
        date_.clear();
        coolerId_ = 0;
        sourcePart_.clear();
        selectedPart_.clear();
        mode_ = Mode::manual;
        inputChanged();
        render();
    });
    return modes_;
}

void RUKCarcassWidget::placeModeButtons() {
    // render calls this again and again, so the buttons leave the grid before they are placed
    // anew. Removing one that is not in the grid yet, as on the first call, does nothing.
    for (QPushButton* button : {search_.data(), barcode_.data(), ocr_.data(), manual_.data()}) {
        modeGrid_->removeWidget(button);
    }
    const bool beef = isBeefBison();
    // The barcode button is for beef and bison only. Hidden buttons stay out of the grid, and with
    // three left the manual button spans both columns of the second row.
    barcode_->setVisible(beef);
    if (beef) {
        modeGrid_->addWidget(search_, 0, 0);
        modeGrid_->addWidget(barcode_, 0, 1);
        modeGrid_->addWidget(ocr_, 1, 0);
        modeGrid_->addWidget(manual_, 1, 1);
    } else {
        modeGrid_->addWidget(search_, 0, 0);
        modeGrid_->addWidget(ocr_, 0, 1);
        modeGrid_->addWidget(manual_, 1, 0, 1, 2);
    }
}

QLineEdit* RUKCarcassWidget::textInput(const QString& name, const QString& hint, QWidget* parent) {
    auto* input = new QLineEdit(parent);
    input->setObjectName(name);
    input->setPlaceholderText(hint);
    input->setMinimumHeight(36);
    const QColor fill = AppTheme::current().colors.surfaceContainerHighest;
    // Inputs are disabled while they show a looked-up record, and the fill sets them apart from
    // those that can be typed in.
    input->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: %1; }").arg(rgb(fill)));
    // textEdited fires for the user's typing but not for setText or clear. Code that fills the
    // inputs must therefore call inputChanged itself, as the lookup and the Back button do.
    connect(input, &QLineEdit::textEdited, this, [this] { inputChanged(); });
    return input;
}

QLineEdit* RUKCarcassWidget::decimalInput(const QString& name, const QString& hint, QWidget* parent) {
    QLineEdit* input = textInput(name, hint, parent);
    // This only suggests a keyboard to touch devices; the filter below is what restricts the text.
    input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Digits with at most one point: what follows the first character that breaks that goes.
    connect(input, &QLineEdit::textEdited, input, [input](const QString& text) {
        const QString kept = CarcassSearchPage::filterWeight(text);
        if (kept != text) {
            // setText moves the cursor to the end, so its place is saved first, capped at the
            // shorter text: "12.5x" with the cursor at 5 becomes "12.5" with the cursor at 4.
            // setText does not emit textEdited, so the filter does not call itself.
            const int cursor = std::min(input->cursorPosition(), int(kept.size()));
            input->setText(kept);
            input->setCursorPosition(cursor);
        }
    });
    auto* suffix = new QLabel(QStringLiteral("lbs"), input);
    suffix->setObjectName(name + QStringLiteral("Suffix"));
    suffix->setStyleSheet(QStringLiteral("color: %1;").arg(rgb(AppTheme::current().colors.onSurfaceVariant)));
    // A layout inside the line edit keeps the unit at its right edge whatever the width.
    auto* row = new QHBoxLayout(input);
    row->setContentsMargins(0, 0, 10, 0);
    row->addStretch();
    row->addWidget(suffix);
    // Keeps typed text from running under the unit: its width plus 12 covers the 10 pixel margin
    // at the right and leaves a gap of 2.
    input->setTextMargins(0, 0, suffix->sizeHint().width() + 12, 0);
    return input;
}

QWidget* RUKCarcassWidget::buildFields(QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    // Inputs for both groups of animals are made here, whatever the type is now, because a lookup
    // can change the type while the dialog is open. render picks the visible ones.
    fields_ = new QWidget(parent);
    auto* column = new QVBoxLayout(fields_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    back_ = new QPushButton(fields_);
    back_->setObjectName(QStringLiteral("carcassBack"));
    back_->setFlat(true);
    back_->setCursor(Qt::PointingHandCursor);
    back_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; text-align: left; }")
            .arg(rgb(colors.primary)));
    column->addWidget(back_, 0, Qt::AlignLeft);
    connect(back_, &QPushButton::clicked, this, [this] {
        // Going back drops what was typed or looked up and puts the stored record's values into
        // the inputs again. This comes before render, which shows the date and part from the
        // members set here.
        takeCurrent();
        mode_ = Mode::none;
        inputChanged();
        render();
    });

    numberLabel_ = caption(QString(), fields_);
    column->addWidget(numberLabel_);
    serial_ = textInput(QStringLiteral("carcassSerial"), QStringLiteral("Enter serial number"), fields_);
    column->addWidget(serial_);
    carcassNumber_ = textInput(QStringLiteral("carcassNumber"), QStringLiteral("Enter carcass #"), fields_);
    column->addWidget(carcassNumber_);

    column->addWidget(caption(QStringLiteral("Slaughter Date"), fields_));
    _slaughterDateButton = trackingDateButton(QStringLiteral("carcassSlaughterDate"), fields_);
    _slaughterDateButton->setMinimumHeight(36);
    column->addWidget(_slaughterDateButton);
    connect(_slaughterDateButton, &QPushButton::clicked, this, [this] { spawn(pickSlaughterDate()); });
    _disabledDateDisplay = new QPushButton(trackingIcon(TrackingIcon::calendar, 16, colors.onSurfaceVariant),
                                           QString(), fields_);
    _disabledDateDisplay->setObjectName(QStringLiteral("carcassSlaughterDateDisplay"));
    _disabledDateDisplay->setEnabled(false);
    _disabledDateDisplay->setMinimumHeight(36);
    _disabledDateDisplay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _disabledDateDisplay->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; text-align: left;"
                       " padding: 0 10px; border: 1px solid %3; border-radius: 6px; }")
            .arg(rgb(colors.surfaceContainerHighest), rgb(colors.onSurface), rgb(colors.outlineVariant)));
    column->addWidget(_disabledDateDisplay);

    column->addWidget(caption(QStringLiteral("Weight (lbs)"), fields_));
    weight_ = decimalInput(QStringLiteral("carcassWeight"), QString(), fields_);
    column->addWidget(weight_);

    beefBlock_ = new QWidget(fields_);
    auto* beef = new QVBoxLayout(beefBlock_);
    beef->setContentsMargins(0, 0, 0, 0);
    beef->setSpacing(6);
    beef->addWidget(caption(QStringLiteral("Custom Number"), beefBlock_));
    custom_ =
        textInput(QStringLiteral("carcassCustomNumber"), QStringLiteral("Enter custom number"), beefBlock_);
    beef->addWidget(custom_);
    auto* capturedTitle = new QHBoxLayout;
    capturedTitle->addWidget(caption(QStringLiteral("Captured Weight"), beefBlock_));
    auto* badge = new QLabel(QStringLiteral("Scale reading"), beefBlock_);
    badge->setObjectName(QStringLiteral("carcassScaleBadge"));
    badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 1px 8px;"
                       " font-size: 11px; }")
            .arg(rgb(colors.secondaryContainer), rgb(colors.onSecondaryContainer)));
    capturedTitle->addWidget(badge);
    capturedTitle->addStretch();
    beef->addLayout(capturedTitle);
    captured_ = decimalInput(QStringLiteral("carcassCapturedWeight"), QStringLiteral("Enter scale reading"),
                             beefBlock_);
    beef->addWidget(captured_);
    // Sits inside the beef block, so hiding that block hides the part choice too, whatever the
    // source part is.
    partBlock_ = new QWidget(beefBlock_);
    auto* part = new QVBoxLayout(partBlock_);
    part->setContentsMargins(0, 0, 0, 0);
    part->setSpacing(6);
    part->addWidget(caption(QStringLiteral("Part"), partBlock_));
    part_ = new QComboBox(partBlock_);
    part_->setObjectName(QStringLiteral("carcassPart"));
    part_->setMinimumHeight(36);
    part->addWidget(part_);
    beef->addWidget(partBlock_);
    column->addWidget(beefBlock_);
    // activated fires for the user's pick only. With currentIndexChanged, refilling the list in
    // fillPartChoices would overwrite selectedPart_.
    connect(part_, &QComboBox::activated, this, [this](int index) {
        selectedPart_ = part_->itemData(index).toString();
        inputChanged();
    });
    return fields_;
}

void RUKCarcassWidget::fillPartChoices() {
    // Emptied first, since each render fills the list again and the entries would pile up.
    part_->clear();
    for (const QString& code : _partOptions(sourcePart_)) {
        part_->addItem(partLabel(code), code);
    }
    // findData gives -1 for a code that is not in the list, which leaves the box without a
    // selection instead of on the first part.
    part_->setCurrentIndex(part_->findData(selectedPart_));
}

void RUKCarcassWidget::takeCurrent() {
    serial_->setText(current_.serialNumber);
    // A stored weight of 0 shows as an empty input, not as "0.0".
    weight_->setText(openingWeight(current_.weightInLbs));
    custom_->setText(current_.customNumber);
    captured_->setText(openingWeight(current_.capturedWeight));
    carcassNumber_->setText(current_.carcassNumber);
    date_ = current_.slaughterDate;
    coolerId_ = current_.brCoolerId;
    sourcePart_ = current_.sourcePartCode;
    selectedPart_ = current_.selectedPartCode;
}

void RUKCarcassWidget::render() {
    // These are QPointers and turn null when their widgets are destroyed, so a call after the
    // dialog has gone ends here.
    if (!modes_ || !fields_ || !scroll_) {
        return;
    }
    const bool beef = isBeefBison();
    const bool filled = mode_ == Mode::filled;
    modes_->setVisible(mode_ == Mode::none);
    fields_->setVisible(mode_ != Mode::none);
    placeModeButtons();

    const AppColorScheme& colors = AppTheme::current().colors;
    back_->setText(filled ? QStringLiteral("Clear / Change") : QStringLiteral("Back"));
    back_->setIcon(filled ? orderGlyphIcon(OrderGlyph::close, 16, colors.primary)
                          : photoGlyphIcon(PhotoGlyph::arrowBack, 16, colors.primary));
    numberLabel_->setText(beef ? QStringLiteral("Serial Number") : QStringLiteral("Carcass #"));
    serial_->setVisible(beef);
    carcassNumber_->setVisible(!beef);
    _slaughterDateButton->setVisible(!filled);
    setTrackingDateText(_slaughterDateButton, date_);
    _disabledDateDisplay->setVisible(filled);
    // The dash is display text; date_ stays empty and validateInputs still reports the date as
    // missing.
    _disabledDateDisplay->setText(date_.isEmpty() ? QStringLiteral("\u2014") : date_);
    beefBlock_->setVisible(beef);
    partBlock_->setVisible(RUKCarcassModel::_needsPartSelector(sourcePart_));
    fillPartChoices();
    // captured_ is left out on purpose: a lookup clears the scale reading instead of filling it,
    // so it must stay open for typing even when the rest is locked.
    for (QLineEdit* input : {serial_.data(), weight_.data(), custom_.data(), carcassNumber_.data()}) {
        input->setEnabled(!filled);
    }
    // The scroll area asks for its content's height, which the parts shown just changed.
    scroll_->widget()->adjustSize();
    scroll_->updateGeometry();
}

void RUKCarcassWidget::populateFromModel(const BRCoolerModel& record) {
    std::optional<QString> found;
    for (const QString& type : animalTypes()) {
        // Case is ignored and this widget's spelling wins, so "BEEF" in a record becomes "Beef".
        // Without a match, type_ keeps its value.
        if (type.toLower() == record.animalType.toLower()) {
            found = type;
            break;
        }
    }
    coolerId_ = record.id;
    date_ = record.slaughterDate();
    const double weight = record.effectiveWeight();
    // commit reads the weight back from this text, so the rounding to two decimals is what gets
    // stored: 412.456 becomes 412.46. A weight of zero or less leaves the input empty.
    weight_->setText(weight > 0 ? QString::number(weight, 'f', 2) : QString());
    if (isBeefBison()) {
        serial_->setText(QString::number(record.serial));
        custom_->setText(record.customNumber);
        captured_->clear();
        sourcePart_ = record.partCode;
        // The part used starts as the whole source part, so a record with "SDE" opens with "SDE"
        // chosen and the user may narrow it.
        selectedPart_ = record.partCode;
    } else {
        carcassNumber_->setText(record.carcassNumber);
    }
    if (found) {
        type_ = *found;
    }
    mode_ = Mode::filled;
    inputChanged();
    render();
}

QCoro::Task<> RUKCarcassWidget::lookup(LookupCall open) {
    // The widget may be destroyed while the page is open. The guarded pointer shows that
    // afterwards, and the shared pointer keeps the pages alive across the wait.
    QPointer<RUKCarcassWidget> self = this;
    const std::shared_ptr<CarcassLookupPages> pages = carcassLookupPages();
    std::optional<BRCoolerModel> record;
    {
        // The scope ends aside as soon as the page has answered, before the record is written into
        // the inputs.
        const DialogAside aside(modes_);
        record = co_await open(*pages, this);
    }
    // Nothing happens when no record was chosen, when this widget is gone, or when the dialog
    // closed meanwhile, which leaves fields_ null. The test of self comes first because fields_ is
    // a member of the widget.
    if (self && record && fields_) {
        populateFromModel(*record);
    }
}

QCoro::Task<> RUKCarcassWidget::pickSlaughterDate() {
    QPointer<RUKCarcassWidget> self = this;
    const std::optional<QString> picked = co_await pickTrackingDate(this, date_, QDate::currentDate());
    // The same guard as in lookup; without a picked date the old one stays.
    if (!self || !picked || !fields_) {
        co_return;
    }
    date_ = *picked;
    inputChanged();
    render();
}

QStringList RUKCarcassWidget::validateInputs() {
    QStringList messages;
    if (type_.isEmpty()) {
        messages << QStringLiteral("Carcass type is required.");
    }
    // Without an input method the fields are hidden, so messages about them would point at nothing
    // the user can see.
    if (mode_ == Mode::none) {
        messages << QStringLiteral("Select an input method.");
        return messages;
    }
    if (date_.isEmpty()) {
        messages << QStringLiteral("Slaughter date is required.");
    }
    // Empty text, a lone "." and "0" all fail here, since weightValue gives 0 for each.
    if (!(weightValue(weight_->text()) > 0)) {
        messages << QStringLiteral("Weight must be greater than 0.");
    }
    // The other animals need no serial, scale reading or part, so their check ends here.
    if (!isBeefBison()) {
        if (carcassNumber_->text().trimmed().isEmpty()) {
            messages << QStringLiteral("Carcass # is required.");
        }
        return messages;
    }
    if (serial_->text().trimmed().isEmpty()) {
        messages << QStringLiteral("Serial number is required.");
    }
    if (!(weightValue(captured_->text()) > 0)) {
        messages << QStringLiteral("Captured weight must be greater than 0.");
    }
    // The part is asked for only where the source part calls for a choice; for other codes an
    // empty part passes.
    if (RUKCarcassModel::_needsPartSelector(sourcePart_) && selectedPart_.isEmpty()) {
        messages << QStringLiteral("Please select a part.");
    }
    return messages;
}

void RUKCarcassWidget::commit() {
    const bool beef = isBeefBison();
    // Starts from the model's defaults and takes only the fields of the working type, so text left
    // in hidden inputs, such as a serial on a pork record, is not stored.
    RUKCarcassModel record;
    record.carcassType = type_;
    record.slaughterDate = date_;
    record.weightInLbs = weightValue(weight_->text());
    // 0 after a hand entry that began with the Manual button, which is how such a record stays
    // free of a cooler link.
    record.brCoolerId = coolerId_;
    if (beef) {
        record.serialNumber = serial_->text().trimmed();
        record.customNumber = custom_->text().trimmed();
        record.capturedWeight = weightValue(captured_->text());
        record.sourcePartCode = sourcePart_;
        record.selectedPartCode = selectedPart_;
    } else {
        record.carcassNumber = carcassNumber_->text().trimmed();
    }
    // An empty std::function would throw when called, so a widget without a callback just keeps
    // the record itself.
    if (onChanged_) {
        onChanged_(record);
    }
    formField()->markEdited();
    // From here on the chip's text and the next opening of the dialog are based on this record.
    current_ = record;
}

} // namespace qv
