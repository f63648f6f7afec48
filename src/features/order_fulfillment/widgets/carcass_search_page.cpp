/*
 * Builds a search form with a draggable results sheet over it and sends what the fields hold as
 * one free search. Edits, a changed date, theme changes and lookup changes all lead to render,
 * which derives the look of the button, note and date row from the fields and the lookup state. A
 * search goes from searchParameters to the notifier, whose new state comes back through the watch
 * and raises the sheet when there are results. A record chosen there closes the page through the
 * navigator, and open hands it to its caller.
 */
#include "features/order_fulfillment/widgets/carcass_search_page.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/time/date_time.h"
#include "features/order_fulfillment/widgets/carcass_scan_results_sheet.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/camera/photo_app_bar.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/draggable_sheet.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QDate>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

const QString kRouteName = QStringLiteral("/carcass-search");
// Writes the picked date, reads it back as the picker's starting day and is the form sent to the
// service, so a change here affects all three.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    QFont bold = AppTheme::current().text.labelLarge.font;
    bold.setWeight(QFont::DemiBold);
    label->setFont(bold);
    return label;
}

} // namespace

// The fields made without a parent get one while the layout is built, which ties their lifetime to
// the page. The order further down matters: the sheet and fields must exist before the watch,
// whose callback uses them.
CarcassSearchPage::CarcassSearchPage(QString animalCategory, bool isBeefBison, QWidget* parent)
    : QWidget(parent)
    , animalCategory_(std::move(animalCategory))
    , isBeefBison_(isBeefBison)
    , body_(new QWidget(this))
    , number_(new QLineEdit)
    , dateButton_(new QPushButton)
    , clearDate_(new QToolButton)
    , weight_(new QLineEdit)
    , search_(new QPushButton)
    , note_(new PlainLabel(QStringLiteral("Enter at least one field above to enable search."))) {
    setObjectName(QStringLiteral("carcassSearchPage"));
    number_->setObjectName(QStringLiteral("carcassNumberField"));
    dateButton_->setObjectName(QStringLiteral("slaughterDateButton"));
    clearDate_->setObjectName(QStringLiteral("slaughterDateClear"));
    weight_->setObjectName(QStringLiteral("carcassWeightField"));
    search_->setObjectName(QStringLiteral("carcassSearchButton"));
    note_->setObjectName(QStringLiteral("carcassSearchNote"));
    setAutoFillBackground(true);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new PhotoAppBar(QStringLiteral("Search Carcass"), {}, this));
    page->addWidget(body_, 1);

    auto* scroll = new QScrollArea(body_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(new PlainLabel(QStringLiteral("Fill in one or more fields to search."), form));
    column->addSpacing(8);

    auto* numberLabel = fieldLabel(isBeefBison_ ? QStringLiteral("Serial Number") : QStringLiteral("Carcass #"), form);
    numberLabel->setObjectName(QStringLiteral("carcassNumberLabel"));
    column->addWidget(numberLabel);
    number_->setParent(form);
    number_->setPlaceholderText(isBeefBison_ ? QStringLiteral("e.g. 12345") : QStringLiteral("Enter carcass #"));
    if (isBeefBison_) {
        // Refuses edits that bring in anything but digits, yet allows empty text so the field can
        // be cleared. Text set from code is not held to a validator, and searchParameters checks
        // the number again.
        number_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), number_));
        number_->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    column->addWidget(number_);
    column->addSpacing(4);

    column->addWidget(fieldLabel(QStringLiteral("Slaughter Date"), form));
    dateButton_->setParent(form);
    auto* dateRow = new QHBoxLayout(dateButton_);
    dateRow->setContentsMargins(0, 0, 8, 0);
    dateRow->addStretch(1);
    // As a child of the date button, the clear button takes its own clicks, so clearing the date
    // does not open the picker.
    clearDate_->setParent(dateButton_);
    clearDate_->setText(QStringLiteral("\u2715"));
    clearDate_->setToolTip(QStringLiteral("Clear"));
    clearDate_->setAutoRaise(true);
    dateRow->addWidget(clearDate_);
    column->addWidget(dateButton_);
    column->addSpacing(4);

    column->addWidget(fieldLabel(QStringLiteral("Weight (lbs)"), form));
    weight_->setParent(form);
    weight_->setPlaceholderText(QStringLiteral("e.g. 450.5"));
    weight_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The unit is a label laid over the field's right end, not part of its text, so the weight can
    // be read without stripping it.
    auto* suffix = new PlainLabel(QStringLiteral("lbs"), weight_);
    auto* suffixRow = new QHBoxLayout(weight_);
    suffixRow->setContentsMargins(0, 0, 14, 0);
    suffixRow->addStretch(1);
    suffixRow->addWidget(suffix);
    column->addWidget(weight_);
    column->addSpacing(12);

    search_->setParent(form);
    column->addWidget(search_);
    note_->setParent(form);
    note_->setAlignment(Qt::AlignCenter);
    column->addWidget(note_);
    column->addStretch(1);
    scroll->setWidget(form);
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(scroll);

    // The guarded pointer makes a selection do nothing once the page is gone. The second callback
    // reads sheet_, which is assigned only after this call, so it must not run during
    // construction.
    results_ = new CarcassScanResultsSheet(
        [self = QPointer<CarcassSearchPage>(this)](const BRCoolerModel& record) {
            if (Navigator* nav = self ? Navigator::of(self) : nullptr) {
                nav->popWithResult(self, QVariant::fromValue(record));
            }
        },
        [this] { sheet_->animateTo(kSheetMin, kLowerMs, QEasingCurve::OutCubic); }, QStringLiteral("Back to Search"),
        false);
    // A child of body_ that is not added to its layout, so it lies over the form instead of taking
    // space from it.
    sheet_ = new DraggableSheet(kSheetMin, kSheetMin, kSheetMax, results_, body_);
    sheet_->setSnapFractions({kSheetResults, kSheetMax});
    sheet_->raise();

    followTheme(this, [this, suffix] {
        const AppTheme& t = AppTheme::current();
        note_->setStyleSheet(QStringLiteral("color: %1;").arg(t.colors.onSurfaceVariant.name()));
        suffix->setStyleSheet(QStringLiteral("color: %1;").arg(t.colors.onSurfaceVariant.name()));
        dateButton_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: 1px solid %1;"
                                                  " border-radius: 10px; text-align: left; padding: 0 14px;"
                                                  " color: %2; min-height: 44px; }"
                                                  "QPushButton[qvEmpty=\"true\"] { color: %3; }")
                                       .arg(t.colors.outline.name(), t.colors.onSurface.name(),
                                            t.colors.onSurfaceVariant.name()));
        // The icon gets its colour when it is made, so it is remade for each theme, and the render
        // below then puts it on the button.
        searchIcon_ = orderGlyphIcon(OrderGlyph::search, 18, t.filledButton.foreground);
        // A rule along its top edge sets the sheet off from the form under it.
        sheet_->setStyleSheet(QStringLiteral("#draggableSheet { background: %1; border-top: 1px solid %2;"
                                             " border-top-left-radius: 28px; border-top-right-radius: 28px; }")
                                  .arg(t.colors.surface.name(), t.colors.outlineVariant.name()));
        render();
    });

    connect(number_, &QLineEdit::textChanged, this, &CarcassSearchPage::render);
    connect(weight_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = filterWeight(text);
        // setText emits textChanged again and re-enters this handler. Filtered text passes
        // filterWeight unchanged, so the inner call skips this branch and the recursion ends.
        if (kept != text) {
            // Read before setText, which moves the cursor to the end. Typing "a" after "12" gives
            // cursor 3 and kept text of length 2, so the cursor goes to 2.
            const int cursor = std::min(weight_->cursorPosition(), static_cast<int>(kept.size()));
            weight_->setText(kept);
            weight_->setCursorPosition(cursor);
        }
        render();
    });
    connect(number_, &QLineEdit::returnPressed, this, &CarcassSearchPage::search);
    connect(weight_, &QLineEdit::returnPressed, this, &CarcassSearchPage::search);
    connect(search_, &QPushButton::clicked, this, &CarcassSearchPage::search);
    connect(dateButton_, &QPushButton::clicked, this, [this] { spawn(pickDate()); });
    connect(clearDate_, &QToolButton::clicked, this, [this] { setDate(QString()); });

    // A starting request or a failure keeps the earlier results, so those changes raise the sheet
    // as well, not just a successful reply.
    lookups_ = Watch<CarcassScannerNotifier>(ProviderContainer::instance(), carcassScannerProvider, this, [this] {
        render();
        if (!lookups_->state().results.isEmpty()) {
            sheet_->animateTo(kSheetResults, kRaiseMs, QEasingCurve::OutCubic);
        }
    });
    // With lookups_ set, render can take the loading state into account, which a call before this
    // point could not.
    render();
}

QCoro::Task<std::optional<BRCoolerModel>> CarcassSearchPage::open(QWidget* context, QString animalCategory,
                                                                 bool isBeefBison) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        co_return std::nullopt;
    }
    const std::optional<QVariant> chosen =
        co_await nav->pushForResult(new CarcassSearchPage(std::move(animalCategory), isBeefBison), kRouteName);
    // The back action and a result of another type both end as no record, the same answer as when
    // there is no navigator.
    if (!chosen || !chosen->canConvert<BRCoolerModel>()) {
        co_return std::nullopt;
    }
    co_return chosen->value<BRCoolerModel>();
}

// Leaves out each field without a usable value instead of refusing the whole search. For beef with
// number "0", weight "450.5" and no date, only Weight 450.5 and the category are sent.
std::optional<ordered_json> CarcassSearchPage::searchParameters(const QString& number, const QString& weight,
                                                                const QString& slaughterDate, bool isBeefBison,
                                                                const QString& animalCategory) {
    ordered_json params = ordered_json::object();
    const QString id = number.trimmed();
    if (isBeefBison) {
        bool ok = false;
        const qint64 serial = id.toLongLong(&ok);
        if (ok && serial > 0) {
            params["Serial"] = serial;
        }
    } else if (!id.isEmpty()) {
        params["CarcassNumber"] = id.toStdString();
    }
    bool ok = false;
    const double lbs = weight.trimmed().toDouble(&ok);
    if (ok && lbs > 0) {
        params["Weight"] = lbs;
    }
    if (!slaughterDate.isEmpty()) {
        params["SlaughterDate"] = slaughterDate.toStdString();
    }
    // Checked before the category goes in, since the category alone would make the set non-empty
    // and let a search without criteria through.
    if (params.empty()) {
        return std::nullopt;
    }
    params["AnimalCategory"] = animalCategory.toStdString();
    return params;
}

// The pattern can match nothing at all, so the match succeeds for every text and yields its
// longest fitting start: "12.5.3" gives "12.5", and "a12" gives "".
QString CarcassSearchPage::filterWeight(const QString& text) {
    static const QRegularExpression kDecimal(QStringLiteral("^\\d*\\.?\\d*"));
    return kDecimal.match(text).captured(0);
}

// Looks for text, not for usable values: a weight of "0" counts as input here, although
// searchParameters drops it.
bool CarcassSearchPage::hasAnyInput() const {
    return !number_->text().trimmed().isEmpty() || !weight_->text().trimmed().isEmpty() || !date_.isEmpty();
}

void CarcassSearchPage::render() {
    // The theme callback and field signals are set up before lookups_, so render has to cope with
    // a watch that is not active yet and treats it as not loading.
    const bool loading = lookups_.isActive() && lookups_->state().isLoading;
    search_->setText(loading ? QStringLiteral("Searching\u2026") : QStringLiteral("Search"));
    search_->setIcon(loading ? QIcon() : searchIcon_);
    search_->setEnabled(hasAnyInput() && !loading);
    note_->setVisible(!hasAnyInput());
    dateButton_->setText(date_.isEmpty() ? QStringLiteral("Select Date") : date_);
    // The style sheet picks the text colour by this property, but Qt does not reapply such rules
    // when a property changes. Without the unpolish and polish below, the button would keep the
    // colour of its former state.
    dateButton_->setProperty("qvEmpty", date_.isEmpty());
    dateButton_->style()->unpolish(dateButton_);
    dateButton_->style()->polish(dateButton_);
    clearDate_->setVisible(!date_.isEmpty());
}

void CarcassSearchPage::search() {
    const std::optional<ordered_json> params =
        searchParameters(number_->text(), weight_->text(), date_, isBeefBison_, animalCategory_);
    // Return in a field gets here even while the button is disabled, so missing criteria have to
    // be caught again.
    if (!params || !lookups_.isActive()) {
        return;
    }
    spawn(lookups_->search(*params));
    // Raised without waiting for the reply, so that progress or a failure comes into view even
    // when there are no rows to make the watch raise it.
    sheet_->animateTo(kSheetResults, kRaiseMs, QEasingCurve::OutCubic);
}

// The one place that changes date_, so the button text and the clear button stay in step with it;
// an empty string removes the date.
void CarcassSearchPage::setDate(const QString& date) {
    date_ = date;
    render();
}

QCoro::Task<> CarcassSearchPage::pickDate() {
    // The page may be closed while the picker is open, so the result is used only if this pointer
    // still holds.
    QPointer<CarcassSearchPage> self(this);
    RootWindow* root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    const QDate today = DateTime::now().toLocal().date();
    const QDate set = QDate::fromString(date_, kDateFormat);
    DatePickerOptions options;
    // With no date set, parsing the empty text gives an invalid QDate and the picker starts at
    // today. Today is also the upper limit, so no later day is offered.
    options.initialDate = set.isValid() ? set : today;
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = today;
    const std::optional<QDate> picked = co_await root->dialogs().showDatePicker(options);
    // Without a picked day, the date set earlier stays as it was.
    if (self && picked) {
        self->setDate(picked->toString(kDateFormat));
    }
}

void CarcassSearchPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the sheet above the form after a resize. sheet_ is set by then, because Qt holds back
    // a widget's resize event until it is shown.
    sheet_->raise();
}

} // namespace qv
