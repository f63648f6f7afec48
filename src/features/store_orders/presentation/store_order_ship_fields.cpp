// The "Ship Via" and "Ship Date" fields of the new-order page.
#include "core/async/spawn.h"
#include "features/orders/widgets/order_form_elements.h"
#include "features/store_orders/presentation/store_order_add_new.h"
#include "features/store_orders/widgets/keyed_slot.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

const QString kShipViaRequired = QStringLiteral("Select a Ship Via option");
const QString kHolidayNote = QStringLiteral("Weekends & holidays are unavailable");
const QString kHolidayHelp = QStringLiteral("Weekends & holidays unavailable");

// Runs the action when the read-only editor is clicked, or on Space or Enter while it has the focus.
class TapFilter : public QObject {
public:
    // The filter is a child of its target and goes with it, so callers can create it without
    // keeping the pointer.
    TapFilter(QWidget* target, std::function<void()> onTap)
        : QObject(target)
        , onTap_(std::move(onTap)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // A field that only opens the picker shows no selected text when the keyboard (or a
            // closing dialog) brings the focus to it; the focus ring shows where the focus is.
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                // The editor selects its text in its own focus handler, which runs after this
                // filter. The zero timer puts the deselection behind that, and passing the editor
                // as context drops the call if the editor is destroyed first.
                QTimer::singleShot(0, edit, &QLineEdit::deselect);
            }
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onTap_();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                onTap_();
                // Consuming the key keeps Enter from travelling on to a parent widget once it has
                // opened the picker.
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> onTap_;
};

} // namespace

// The list begins with the placeholder, id 0, which the field's check treats as no choice. Type 1
// adds a store's truck only if the user has that store's right and the order names that store or
// none yet: with both rights, store 0 gives both trucks and store 2 only the KLO one. Type 2 adds
// each real method whatever the rights; other types get the placeholder alone.
QList<StoreOrderAddNew::Item> StoreOrderAddNew::shipViaItems(qint64 customerTypeId, qint64 storeId,
                                                             const Rights& rights) {
    const auto item = [](RukOrderShipMethodType method) { return Item{method.id(), method.label()}; };
    QList<Item> items{{0, QStringLiteral("Select an option")}};
    if (customerTypeId == 1) {
        if (rights.storeNV && (storeId == 0 || storeId == 1)) {
            items << item(RukOrderShipMethodType::stellmarkNVTruck);
        }
        if (rights.storeKLO && (storeId == 0 || storeId == 2)) {
            items << item(RukOrderShipMethodType::stellmarkKLOTruck);
        }
    } else if (customerTypeId == 2) {
        for (RukOrderShipMethodType method : RukOrderShipMethodType::values()) {
            if (method != RukOrderShipMethodType::notassigned) {
                items << item(method);
            }
        }
    }
    return items;
}

QString StoreOrderAddNew::shipDateText(const DateTime& date) {
    // The locale is fixed to English, so day and month names do not follow the system's language.
    return QLocale(QLocale::English).toString(date.date(), QStringLiteral("ddd, d MMM yyyy"));
}

QString StoreOrderAddNew::shipDateValue(const QDate& day) {
    // The day must be valid: an invalid QDate formats as an empty string, which would leave just
    // the time part.
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

bool StoreOrderAddNew::isSameDate(const DateTime& a, const DateTime& b) {
    return a.date() == b.date();
}

// All three conditions must hold. Wednesday 11 June 2025 passes if it is in the allowed list and
// no holiday; Saturday 14 June 2025 fails even when allowed. An empty allowed list makes every day
// unavailable. Holidays match on the year too, so a yearly one needs an entry for each year.
bool StoreOrderAddNew::isChoosableShipDay(const QDate& day, const QList<DateTime>& allowed,
                                          const QList<HolidayModel>& holidays) {
    const bool holiday = std::any_of(holidays.begin(), holidays.end(), [&](const HolidayModel& h) {
        return h.year == day.year() && h.month == day.month() && h.day == day.day();
    });
    const bool weekend = day.dayOfWeek() == Qt::Saturday || day.dayOfWeek() == Qt::Sunday;
    const DateTime midnight = DateTime::fromDate(day);
    const bool isAllowed = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const DateTime& date) { return isSameDate(date, midnight); });
    return !holiday && !weekend && isAllowed;
}

void StoreOrderAddNew::_buildShipViaDropdown(const std::optional<RukOrderModel>& current) {
    const qint64 customerTypeId = current ? current->customerTypeId : 0;
    const QList<Item> items = shipViaItems(customerTypeId, current ? current->stellmarkStoreId : 0, rights_);
    // The slot's key is the customer type alone, so a change of store or method keeps the same
    // combo box. Its items depend on the store and the rights as well, which is why they are
    // filled in again below on each call.
    shipVia_->show(QStringLiteral("shipVia_") + QString::number(customerTypeId), [this] {
        QComboBox* combo = order_form::idDropDown(QStringLiteral("shipViaField"), OrderGlyph::truck);
        auto* field = new LabeledField(QStringLiteral("Ship Via"), combo);
        field->setCheck([combo] { return order_form::idValue(combo) == 0 ? kShipViaRequired : QString(); });
        // Checking again on each edit lets a shown message disappear as soon as an option is
        // picked.
        connect(field, &LabeledField::edited, field, &LabeledField::validate);
        // QComboBox emits activated only for a choice by the user, so filling the list from code
        // does not write back into the session.
        connect(combo, &QComboBox::activated, this,
                [this, combo] { session().updateShipMethodId(order_form::idValue(combo)); });
        return field;
    });
    // The cast relies on the builder above returning a LabeledField; change both together.
    auto* field = static_cast<LabeledField*>(shipVia_->current());
    order_form::fillIdDropDown(qobject_cast<QComboBox*>(field->editor()), items,
                               current ? current->shipMethodId : 0);
}

void StoreOrderAddNew::_buildShipDateField(const std::optional<RukOrderModel>& current) {
    const DateTime shown = current && current->shipDate ? *current->shipDate : DateTime::now();
    const QList<DateModel> allowed = current ? current->cartAllowedShipDates : QList<DateModel>{};
    // The key is the shown moment in milliseconds (1,500,000 µs gives 1500), so a new ship date
    // makes a new field with fresh text. The builder captures locals by reference and must
    // therefore run before this call returns.
    shipDate_->show(QStringLiteral("shipDate_") + QString::number(shown.microsecondsSinceEpoch() / 1000), [&] {
        const AppColorScheme& colors = AppTheme::current().colors;
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* edit = new QLineEdit(shipDateText(shown));
        edit->setObjectName(QStringLiteral("shipDateField"));
        edit->setReadOnly(true);
        edit->setMinimumHeight(44);
        edit->setCursor(Qt::PointingHandCursor);
        edit->addAction(orderGlyphIcon(OrderGlyph::calendar, 20, colors.onSurfaceVariant), QLineEdit::LeadingPosition);
        layout->addWidget(new LabeledField(QStringLiteral("Ship Date"), edit));
        auto* note = new PlainLabel(kHolidayNote);
        note->setObjectName(QStringLiteral("shipDateNote"));
        note->setFont(AppFonts::font(Typeface::nunitoSans, 12));
        QPalette palette = note->palette();
        palette.setColor(QPalette::WindowText, colors.onSurfaceVariant);
        note->setPalette(palette);
        layout->addWidget(note);
        // This handler outlives the call, so it captures only the page and reads the order at the
        // moment of the tap. The allowed dates and the starting day are then current, even if the
        // order changed after the field was made.
        new TapFilter(edit, [this] {
            const std::optional<RukOrderModel> now = order();
            const DateTime day = now && now->shipDate ? *now->shipDate : DateTime::now();
            spawn(_selectDate(now ? now->cartAllowedShipDates : QList<DateModel>{}, day));
        });
        return column;
    });
    // The note's visibility is set outside the builder because holidays can arrive after the field
    // was made, and the key does not change with them.
    if (auto* note = shipDate_->current()->findChild<QLabel*>(QStringLiteral("shipDateNote"))) {
        note->setVisible(!holidays_->state().isEmpty());
    }
}

// The parameters are taken by value because the coroutine suspends while the picker is open, when
// a caller's references could be gone.
QCoro::Task<> StoreOrderAddNew::_selectDate(QList<DateModel> allowed, DateTime shown) {
    QPointer<StoreOrderAddNew> self(this);
    RootWindow* root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    QList<DateTime> days;
    for (const DateModel& date : allowed) {
        const QDate day(int(date.year), int(date.month), int(date.day));
        // Parts that form no real date, such as 30 February, are dropped here.
        if (day.isValid()) {
            days << DateTime::fromDate(day);
        }
    }
    // A failed holiday load is tried again when the picker opens.
    HolidayList& holidayList = *holidays_;
    holidayList.ensureLoaded();
    // The picker works on this copy, so holidays that finish loading while it is open take effect
    // only at the next opening.
    const QList<HolidayModel> holidays = holidayList.state();

    DatePickerOptions options;
    options.initialDate = shown.date();
    options.firstDate = DateTime::now().date();
    options.lastDate = kLastShipDate;
    options.closeOnTapOutside = false;
    // The predicate holds its own copies of both lists and does not touch the page, which may be
    // destroyed while the picker is open.
    options.selectableDayPredicate = [days, holidays](const QDate& day) {
        return isChoosableShipDay(day, days, holidays);
    };
    if (!holidays.isEmpty()) {
        options.helpText = kHolidayHelp;
    }
    const std::optional<QDate> picked = co_await root->dialogs().showDatePicker(std::move(options));
    // The page may have gone during the wait, so it is checked before the session is reached
    // through it. A dismissed picker gives no date and leaves the order unchanged.
    if (!self || !picked) {
        co_return;
    }
    self->session().updateShipDate(shipDateValue(*picked));
}

} // namespace qv
