/*
 * Edits the specification rows of one piece of equipment as cards, with a dialog for adding and
 * changing a row. SpecsEditBase handles the widgets and knows a row merely as a list of texts;
 * SpecsEdit<Row> owns the typed list, and SpecRows<Row> translates between the two. A save runs
 * validate, applyRow, redraw and report and then closes the dialog, so a text that does not read
 * stops it before the list changes. Field order is the shared contract: editors, default texts,
 * texts() and write() match by position.
 */
#include "features/equipment_maintenance/widgets/specs_edit.h"

#include "core/async/spawn.h"
#include "features/equipment_maintenance/utils/em_numbers.h"
#include "features/equipment_maintenance/utils/specs_numbers.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/lists/reorderable_column.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace qv {

namespace {

// Gives the prefix of the object names in this editor: "Electrical" becomes "electricalSpec",
// which makes "electricalSpecAdd" and "electricalSpecCard".
QString objectStem(const QString& noun) {
    return noun.toLower() + QStringLiteral("Spec");
}

// The starting text of a field in a new row: a zero for numbers, "0" for a toggle that is off, and
// nothing for text.
QString defaultText(SpecField::Kind kind) {
    switch (kind) {
    case SpecField::Kind::whole:
        return QStringLiteral("0");
    case SpecField::Kind::decimal:
        return QStringLiteral("0.0");
    case SpecField::Kind::toggle:
        return QStringLiteral("0");
    case SpecField::Kind::text:
        break;
    }
    return {};
}

// The dialog's own frame (the card is filled edge to edge): title, scrolling fields, the two actions.
// It asks for its width without insisting on it, so the dialog narrows with the window.
class SpecDialogFrame : public QWidget {
public:
    // Builds one editor per field, in field order, and takes its starting text from the same
    // position in texts; QStringList::value gives an empty text where that list is shorter. Number
    // fields get a rule, text fields none. Save is not handled in here: the owner connects to
    // saveButton().
    SpecDialogFrame(const QString& title, const QList<SpecField>& fields, const QStringList& texts, int width)
        : form_(Validation::onSubmit, this)
        , width_(width) {
        setObjectName(QStringLiteral("specDialog"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 16);
        column->setSpacing(16);
        auto* heading = new PlainLabel(title, this);
        heading->setObjectName(QStringLiteral("specDialogTitle"));
        heading->setFont(AppTheme::current().text.headlineSmall.font);
        column->addWidget(heading);

        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto* body = new QWidget;
        body->setAutoFillBackground(false);
        auto* inputs = new QVBoxLayout(body);
        inputs->setContentsMargins(0, 0, 0, 0);
        inputs->setSpacing(14);
        const QColor iconColor = AppTheme::current().colors.onSurfaceVariant;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const SpecField& f = fields[i];
            const QString text = texts.value(i);
            if (f.kind == SpecField::Kind::toggle) {
                auto* toggle = new QCheckBox(f.label, body);
                toggle->setObjectName(f.name);
                toggle->setChecked(text == QStringLiteral("1"));
                inputs->addWidget(toggle);
                // A toggle cannot hold an unreadable value, so it stays out of the form's check,
                // but it still takes its place in editors_ to keep the positions right.
                editors_.append(toggle);
                continue;
            }
            auto* edit = emOutlinedLineEdit(f.name, f.icon, text, iconColor);
            if (f.kind != SpecField::Kind::text) {
                edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            }
            auto* field = new LabeledField(f.label, edit, body);
            // A rule returns an empty text for a good value and the message otherwise. It captures
            // the message by value because f refers to the caller's list, which need not outlive
            // the dialog.
            if (f.kind == SpecField::Kind::whole) {
                field->setTextRule(
                    [m = f.invalid](const QString& t) { return emWholeNumber(t) ? QString() : m; });
            } else if (f.kind == SpecField::Kind::decimal) {
                field->setTextRule(
                    [m = f.invalid](const QString& t) { return emDecimalNumber(t) ? QString() : m; });
            }
            form_.add(field);
            inputs->addWidget(field);
            editors_.append(edit);
        }
        inputs->addStretch(1);
        scroll->setWidget(body);
        column->addWidget(scroll, 1);

        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
        cancel_->setObjectName(QStringLiteral("specDialogCancel"));
        save_ = new QPushButton(emFormGlyphIcon(EmFormGlyph::save, 18, AppTheme::current().colors.onPrimary),
                                QStringLiteral("Save"), this);
        save_->setObjectName(QStringLiteral("specDialogSave"));
        save_->setDefault(true);
        emStylePrimaryButton(save_);
        actions->addWidget(cancel_);
        actions->addWidget(save_);
        column->addLayout(actions);
        connect(cancel_, &QPushButton::clicked, this, [this] {
            if (ModalPopup* popup = ModalPopup::of(this)) {
                popup->finish(std::nullopt);
            }
        });
    }

    QPushButton* saveButton() const { return save_; }
    bool validate() { return form_.validate(); }
    // Reads the editors back in the order they were added, which is the field order that
    // SpecRows::write indexes by. The second cast is unchecked: the constructor appends nothing
    // but check boxes and line edits.
    QStringList texts() const {
        QStringList out;
        for (QWidget* editor : editors_) {
            if (auto* toggle = qobject_cast<QCheckBox*>(editor)) {
                out << (toggle->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            } else {
                out << static_cast<QLineEdit*>(editor)->text();
            }
        }
        return out;
    }
    // The dialog's content wants the card's height up to what the window allows: the fields scroll.
    QSize sizeHint() const override { return {width_, 720}; }

protected:
    // Enter presses the focused button, else Save, as in every other dialog.
    void keyPressEvent(QKeyEvent* event) override {
        // A default button acts on Enter inside a QDialog, and this is a plain widget, so the key
        // is handled here. Other keys go to the base class.
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        // With Cancel focused, Enter cancels; with a text field, a check box or nothing focused
        // the cast gives null, and Save is clicked.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused == cancel_ ? cancel_ : save_)->click();
    }

private:
    Form form_;
    int width_;
    QList<QWidget*> editors_;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace

// The initialisers read the member noun_ and not the parameter, which has been moved from by then;
// this needs noun_ to be declared ahead of add_. No cards are built here, because the row methods
// belong to the derived class and a base constructor cannot reach them through virtual calls;
// SpecsEdit calls redraw once its list is in place.
SpecsEditBase::SpecsEditBase(QString noun, QList<SpecField> fields, QWidget* parent)
    : QWidget(parent)
    , noun_(std::move(noun))
    , fields_(std::move(fields))
    , add_(emOutlinedButton(objectStem(noun_) + QStringLiteral("Add"), EmFormGlyph::add,
                            QStringLiteral("Add %1 Spec").arg(noun_), this))
    , column_(new ReorderableColumn(this)) {
    setObjectName(objectStem(noun_) + QStringLiteral("sEdit"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(add_);
    layout->addWidget(column_);
    column_->setSpacing(8);
    connect(add_, &QPushButton::clicked, this, [this] { showDialog(); });
    // An empty result from reorderedIndex means there is nothing to move, so neither the list nor
    // the owner hears of the drop. Otherwise the row list is changed before report runs.
    connect(column_, &ReorderableColumn::moved, this, [this](int from, int gap) {
        if (const auto to = reorderedIndex(from, gap, rowCount())) {
            moveRow(from, *to);
            report();
        }
    });
}

// Clears the column and builds the cards again from the rows, so it has to run after a row is
// added, changed or removed. A drag does without it. The add button shows at zero rows and hides
// from the first row on.
void SpecsEditBase::redraw() {
    column_->clear();
    for (int i = 0; i < rowCount(); ++i) {
        QWidget* card = buildCard(i);
        // The drag handle is picked out of the card by object name, so this name and the one given
        // in buildCard must stay the same.
        column_->addTile(card, card->findChild<QWidget*>(objectStem(noun_) + QStringLiteral("Handle")));
    }
    add_->setVisible(rowCount() == 0);
}

// Lays a card out as its lines at the left, taking the spare width, and three tool buttons at the
// right. Edit and delete capture the card, not the index, and ask the column for its position when
// they are used.
QWidget* SpecsEditBase::buildCard(int index) {
    const AppColorScheme& colors = AppTheme::current().colors;
    const QString stem = objectStem(noun_);
    auto* card = emCardFrame(stem + QStringLiteral("Card"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 8, 10);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    const QFont bold = AppFonts::font(Typeface::nunitoSans, 13, 700);
    const QFont plain = AppFonts::font(Typeface::nunitoSans, 13);
    for (const SpecLine& l : rowLines(index)) {
        auto* line = new QWidget(card);
        line->setObjectName(stem + QStringLiteral("Line"));
        // Gives the line one accessible name, such as "Phase: 3Φ", where the screen shows three
        // separate labels.
        line->setAccessibleName(l.label + QStringLiteral(": ") + l.value);
        auto* parts = new QHBoxLayout(line);
        parts->setContentsMargins(0, 0, 0, 0);
        parts->setSpacing(0);
        auto* label = new PlainLabel(l.label, line);
        label->setFont(bold);
        label->setFixedWidth(kLabelWidth);
        auto* colon = new PlainLabel(QStringLiteral(": "), line);
        colon->setFont(plain);
        auto* value = new PlainLabel(l.value, line);
        value->setFont(plain);
        value->setWordWrap(true);
        parts->addWidget(label);
        parts->addWidget(colon);
        parts->addWidget(value, 1);
        lines->addWidget(line);
    }
    row->addLayout(lines, 1);
    auto button = [&](const QString& name, EmFormGlyph glyph, const QColor& color, const QString& tip) {
        auto* b = new QToolButton(card);
        b->setObjectName(stem + name);
        b->setIcon(emFormGlyphIcon(glyph, 20, color, devicePixelRatioF()));
        b->setIconSize({20, 20});
        b->setAutoRaise(true);
        b->setToolTip(tip);
        row->addWidget(b, 0, Qt::AlignTop);
        return b;
    };
    QToolButton* edit =
        button(QStringLiteral("Edit"), EmFormGlyph::edit, colors.primary, QStringLiteral("Edit"));
    QToolButton* remove =
        button(QStringLiteral("Delete"), EmFormGlyph::trash, colors.error, QStringLiteral("Delete"));
    QToolButton* handle =
        button(QStringLiteral("Handle"), EmFormGlyph::dragHandle, colors.onSurfaceVariant, {});
    // The handle has no click action of its own, so the Tab key passes it by.
    handle->setFocusPolicy(Qt::NoFocus);
    // The card's place is looked up at the press: a drag may have moved it since it was built.
    connect(edit, &QToolButton::clicked, this, [this, card] {
        if (const int i = column_->indexOf(card); i >= 0) {
            showDialog(i);
        }
    });
    connect(remove, &QToolButton::clicked, this, [this, card] { askDelete(card); });
    return card;
}

// The answer arrives later, when the editor or the card may have been deleted. Both are held by
// QPointer, which turns null in that case, and are checked before use.
void SpecsEditBase::askDelete(QWidget* card) {
    QPointer<QWidget> target(card);
    QPointer<SpecsEditBase> self(this);
    confirm(
        this, QStringLiteral("Delete Confirmation"),
        QStringLiteral("%1 Specifications will be permanently removed once this record is saved. Continue?")
            .arg(noun_),
        [self, target] {
            if (!self || !target) {
                return;
            }
            // The position is taken now and not when the question was asked, so a move in between
            // still removes the right row.
            const int i = self->column_->indexOf(target);
            if (i < 0) {
                return;
            }
            // The row goes first, since redraw builds the cards from the list, and the owner is
            // told last.
            self->removeRow(i);
            self->redraw();
            self->report();
        });
}

void SpecsEditBase::showDialog(std::optional<int> index) {
    RootWindow* root = RootWindow::of(this);
    // Keeps one dialog open at a time: while the last one's popup is unfinished, a further click
    // does nothing. A finished popup does not block, even if its frame still exists.
    if (!root || (dialog_ && ModalPopup::of(dialog_) && !ModalPopup::of(dialog_)->isFinished())) {
        return;
    }
    QStringList texts;
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        texts << defaultText(fields_[i].kind);
    }
    if (index) {
        texts = rowTexts(*index);
    }
    // A window narrower than kWideDialogFrom gets its own width less 80, so 400 there would give
    // 320; the max keeps one under 80 wide from giving a negative width.
    const int width = root->width() >= kWideDialogFrom ? kDialogWidth : std::max(0, root->width() - 80);
    auto* frame = new SpecDialogFrame(
        QStringLiteral("%1 %2 Spec").arg(index ? QStringLiteral("Edit") : QStringLiteral("Add"), noun_),
        fields_, texts, width);
    frame->setObjectName(objectStem(noun_) + QStringLiteral("Dialog"));
    dialog_ = frame;
    // index is copied into the connection, so the save goes to the position the dialog was opened
    // for; no index means a new row.
    connect(frame->saveButton(), &QPushButton::clicked, this,
            [this, frame, index] { onDialogSave(frame, index); });
    DialogOptions options;
    options.content = frame;
    options.fillCard = true;
    options.barrierDismissible = true;
    options.routeName = objectStem(noun_) + QStringLiteral("Dialog");
    // The dialog is started and not waited for. Its outcome comes through the Save connection
    // above and not through the popup's value, so Save and Cancel both finish the popup with
    // nullopt.
    spawn(root->dialogs().showDialog(std::move(options)));
}

// A failed check or an exception leaves the dialog open with the texts as typed. The frame arrives
// as a QWidget because its class is local to this file; the cast holds, as showDialog passes
// nothing else.
void SpecsEditBase::onDialogSave(QWidget* frame, std::optional<int> index) {
    auto* dialog = static_cast<SpecDialogFrame*>(frame);
    if (!dialog->validate()) {
        return;
    }
    try {
        // For a text that does not read, applyRow throws before it changes the list, so neither
        // the cards nor the owner are touched.
        applyRow(index, dialog->texts());
        redraw();
        report();
    } catch (const std::exception& e) {
        CCNotifiers(this).showErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    if (ModalPopup* popup = ModalPopup::of(dialog)) {
        popup->finish(std::nullopt);
    }
}

// The two row types: their fields in dialog order, their texts and their card lines.
template <> struct SpecRows<EmElectricalSpecsModel> {
    static QString noun() { return QStringLiteral("Electrical"); }
    // A field's position in this list is its index in texts() and write(): full_load_amps is
    // fourth, so it is index 3 in both. Adding or moving a field means changing all three
    // together.
    static QList<SpecField> fields() {
        using K = SpecField::Kind;
        const QString number = QStringLiteral("Enter a valid number");
        return {
            {K::whole, QStringLiteral("voltage_vac"), QStringLiteral("Voltage (VAC)"),
             QStringLiteral("Enter a valid integer"), EmFormGlyph::bolt},
            {K::whole, QStringLiteral("phase"), QStringLiteral("Phase (1 or 3)"), number,
             EmFormGlyph::numbers},
            {K::whole, QStringLiteral("frequency_hz"), QStringLiteral("Frequency (Hz)"), number,
             EmFormGlyph::numbers},
            {K::decimal, QStringLiteral("full_load_amps"), QStringLiteral("Full Load Amps (FLA)"), number,
             EmFormGlyph::bolt},
            {K::decimal, QStringLiteral("startup_load_amps"), QStringLiteral("Startup Load Amps"), number,
             EmFormGlyph::bolt},
            {K::decimal, QStringLiteral("power_kw"), QStringLiteral("Power (kW)"), number, EmFormGlyph::bolt},
            {K::decimal, QStringLiteral("power_hp"), QStringLiteral("Power (HP)"), number, EmFormGlyph::gear},
            {K::text, QStringLiteral("plug_type"), QStringLiteral("Plug Type"), {}, EmFormGlyph::label},
            {K::toggle,
             QStringLiteral("vfd_installed"),
             QStringLiteral("VFD Installed"),
             {},
             EmFormGlyph::gear},
        };
    }
    static QStringList texts(const EmElectricalSpecsModel& r) {
        return {QString::number(r.voltageVac),
                QString::number(r.phase),
                QString::number(r.frequencyHz),
                formatSpecDecimal(r.fullLoadAmps),
                formatSpecDecimal(r.startupLoadAmps),
                formatSpecDecimal(r.powerKw),
                formatSpecDecimal(r.powerHp),
                r.plugType,
                r.vfdInstalled ? QStringLiteral("1") : QStringLiteral("0")};
    }
    // value() throws std::bad_optional_access when a text is not a number, possibly with earlier
    // fields already written; applyRow therefore passes in a copy.
    static void write(EmElectricalSpecsModel& r, const QStringList& t) {
        r.voltageVac = emWholeNumber(t.at(0)).value();
        r.phase = emWholeNumber(t.at(1)).value();
        r.frequencyHz = emWholeNumber(t.at(2)).value();
        r.fullLoadAmps = emDecimalNumber(t.at(3)).value();
        r.startupLoadAmps = emDecimalNumber(t.at(4)).value();
        r.powerKw = emDecimalNumber(t.at(5)).value();
        r.powerHp = emDecimalNumber(t.at(6)).value();
        r.plugType = t.at(7);
        r.vfdInstalled = t.at(8) == QStringLiteral("1");
    }
    // The card has its own labels and units, apart from the dialog's; nothing matches these lines
    // to the fields by position.
    static QList<SpecLine> lines(const EmElectricalSpecsModel& r) {
        return {
            {QStringLiteral("Voltage"), QString::number(r.voltageVac) + QStringLiteral(" VAC")},
            {QStringLiteral("Phase"), QString::number(r.phase) + QStringLiteral("Φ")},
            {QStringLiteral("Frequency"), QString::number(r.frequencyHz) + QStringLiteral(" Hz")},
            {QStringLiteral("Full Load Amps"), formatSpecDecimal(r.fullLoadAmps) + QStringLiteral(" A")},
            {QStringLiteral("Startup Load Amps"),
             formatSpecDecimal(r.startupLoadAmps) + QStringLiteral(" A")},
            {QStringLiteral("Power (kW)"), formatSpecDecimal(r.powerKw) + QStringLiteral(" kW")},
            {QStringLiteral("Power (HP)"), formatSpecDecimal(r.powerHp) + QStringLiteral(" HP")},
            {QStringLiteral("Plug Type"), r.plugType},
            {QStringLiteral("VFD Installed"), r.vfdInstalled ? QStringLiteral("Yes") : QStringLiteral("No")},
        };
    }
};

template <> struct SpecRows<EmMechanicalSpecsModel> {
    static QString noun() { return QStringLiteral("Mechanical"); }
    // The positions bind here as they do for the electrical rows: unit_of_measure is seventh, so
    // index 6 in texts() and write(). Having no rule, it accepts an empty text too.
    static QList<SpecField> fields() {
        using K = SpecField::Kind;
        const QString integer = QStringLiteral("Enter a valid integer");
        const QString number = QStringLiteral("Enter a valid number");
        return {
            {K::whole, QStringLiteral("rpm"), QStringLiteral("RPM"), integer, EmFormGlyph::gear},
            {K::whole, QStringLiteral("max_psi"), QStringLiteral("Max PSI"), integer, EmFormGlyph::numbers},
            {K::decimal, QStringLiteral("cfm_required"), QStringLiteral("CFM Required"), number,
             EmFormGlyph::numbers},
            {K::whole, QStringLiteral("static_weight"), QStringLiteral("Machine Weight"), integer,
             EmFormGlyph::numbers},
            {K::whole, QStringLiteral("dynamic_load"), QStringLiteral("Working Load"), integer,
             EmFormGlyph::numbers},
            {K::decimal, QStringLiteral("capacity_throughput"), QStringLiteral("Production Capacity"), number,
             EmFormGlyph::numbers},
            {K::text,
             QStringLiteral("unit_of_measure"),
             QStringLiteral("Capacity Unit"),
             {},
             EmFormGlyph::label},
        };
    }
    static QStringList texts(const EmMechanicalSpecsModel& r) {
        return {QString::number(r.rpm),
                QString::number(r.maxPsi),
                formatSpecDecimal(r.cfmRequired),
                QString::number(r.staticWeight),
                QString::number(r.dynamicLoad),
                formatSpecDecimal(r.capacityThroughput),
                r.unitOfMeasure};
    }
    static void write(EmMechanicalSpecsModel& r, const QStringList& t) {
        r.rpm = emWholeNumber(t.at(0)).value();
        r.maxPsi = emWholeNumber(t.at(1)).value();
        r.cfmRequired = emDecimalNumber(t.at(2)).value();
        r.staticWeight = emWholeNumber(t.at(3)).value();
        r.dynamicLoad = emWholeNumber(t.at(4)).value();
        r.capacityThroughput = emDecimalNumber(t.at(5)).value();
        r.unitOfMeasure = t.at(6);
    }
    // Seven fields make six lines: the unit has no line of its own and follows the capacity after
    // a space.
    static QList<SpecLine> lines(const EmMechanicalSpecsModel& r) {
        return {
            {QStringLiteral("RPM"), QString::number(r.rpm) + QStringLiteral(" rpm")},
            {QStringLiteral("Max PSI"), QString::number(r.maxPsi) + QStringLiteral(" psi")},
            {QStringLiteral("CFM Required"), formatSpecDecimal(r.cfmRequired)},
            {QStringLiteral("Machine Weight"), QString::number(r.staticWeight)},
            {QStringLiteral("Working Load"), QString::number(r.dynamicLoad)},
            {QStringLiteral("Production Capacity"),
             formatSpecDecimal(r.capacityThroughput) + QLatin1Char(' ') + r.unitOfMeasure},
        };
    }
};

template <class Row>
SpecsEdit<Row>::SpecsEdit(qint64 equipmentId, QList<Row> specs, OnChanged onChanged, QWidget* parent)
    : SpecsEditBase(SpecRows<Row>::noun(), SpecRows<Row>::fields(), parent)
    , equipmentId_(equipmentId)
    , rows_(std::move(specs))
    , onChanged_(std::move(onChanged)) {
    // The cards are built from rows_, which is filled by now.
    redraw();
}

template <class Row> QStringList SpecsEdit<Row>::rowTexts(int index) const {
    return SpecRows<Row>::texts(rows_.at(index));
}

template <class Row> QList<SpecLine> SpecsEdit<Row>::rowLines(int index) const {
    return SpecRows<Row>::lines(rows_.at(index));
}

// Reads into a copy first, so a text that does not read leaves the list as it was.
template <class Row> void SpecsEdit<Row>::applyRow(std::optional<int> index, const QStringList& texts) {
    // An edit starts from the existing row, so members the dialog does not show, such as id, keep
    // their values.
    Row row = index ? rows_.at(*index) : Row{};
    if (!index) {
        // A new row gets id 0 and the equipment id handed to the constructor; the dialog asks for
        // neither.
        row.id = 0;
        row.equipmentId = equipmentId_;
    }
    try {
        SpecRows<Row>::write(row, texts);
    } catch (const std::bad_optional_access&) {
        // Swaps the library's exception for one with a readable message, which onDialogSave
        // catches as std::exception and shows.
        throw std::invalid_argument("A value could not be read.");
    }
    if (index) {
        rows_[*index] = row;
    } else {
        rows_.append(row);
    }
}

// The template's members are defined in this file, so other files can link just to the types
// instantiated here. A further row type needs a SpecRows specialisation above and a line of its
// own.
template class SpecsEdit<EmElectricalSpecsModel>;
template class SpecsEdit<EmMechanicalSpecsModel>;

} // namespace qv
