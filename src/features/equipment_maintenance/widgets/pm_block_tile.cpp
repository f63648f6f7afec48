/*
 * Shows one block of content as a tile with a header and an editor chosen by the block's type, and
 * hands edits to its owner. The editor fills its fields from section_.content, which is plain text
 * for some types and a JSON object or array for others. An edit runs from the field's signal, for
 * the JSON types through a sync method that writes the content anew from the fields, to report,
 * which replaces section_ and calls onChanged. Types with a preview also pass the new content to
 * refreshPreview. Filling the fields must not count as an edit, which decides the signals used and
 * the order of the steps.
 */
#include "features/equipment_maintenance/widgets/pm_block_tile.h"

#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/pm_section_content.h"
#include "features/equipment_maintenance/widgets/pm_section_picture.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/image_upload/ruk_image_upload.h"
#include "widgets/navigation/root_window.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"
#include "widgets/theme/follow_theme.h"
#include "widgets/theme/theme_kind.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

// Falls back to kPmOtherKind for a type that is not in the table, so a header can be built for any
// block. The match is exact, upper and lower case included.
const PmBlockKind& pmBlockKind(const QString& type) {
    for (const PmBlockKind& kind : kPmBlockKinds) {
        if (type == QLatin1String(kind.type)) {
            return kind;
        }
    }
    return kPmOtherKind;
}

// The tile's picture: 160 high across the width, cropped to fill, or the broken-image box.
class PmTilePicture : public QWidget {
public:
    static constexpr int kHeight = 160;
    explicit PmTilePicture(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("blockPicture"));
        setFixedHeight(kHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        followTheme(this, [this] { update(); });
    }
    void setData(const std::optional<QString>& data) {
        picture_.setData(data);
        update();
    }
    const PmSectionPicture& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 8, 8);
        painter.setClipPath(clip);
        const AppColorScheme& c = CurrentTheme::instance().theme().colors;
        if (picture_.state() != PmSectionPicture::State::Picture) {
            painter.fillRect(rect(), c.surfaceContainerHighest);
            const QRectF icon(width() / 2.0 - 20, height() / 2.0 - 20, 40, 40);
            painter.drawImage(icon, pmIcon(PmIcon::BrokenImage, 40, c.onSurfaceVariant, devicePixelRatioF()));
            return;
        }
        const QImage& image = picture_.picture();
        // Scaled until both sides are covered, then centred; the clip cuts what stands over. An
        // 800 x 800 image in a 400 x 160 tile is drawn 400 x 400 and loses 120 px at the top and
        // at the bottom.
        QRectF target(QPointF(), QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding));
        target.moveCenter(QRectF(rect()).center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    }

private:
    PmSectionPicture picture_;
};

namespace {

// Dynamic property in which "Min" and "Max" keep the text last accepted, so their handler can tell
// a dropped keystroke from an edit.
constexpr const char* kShownText = "pmShownText";

QLineEdit* lineEdit(const QString& name, const QString& hint, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    emFitInputHeight(edit);
    return edit;
}

// A multi-line field that grows with its text between its least and greatest number of lines.
QPlainTextEdit* linesEdit(const QString& name, int minLines, int maxLines, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    // Its own height only: a tile never stretches it.
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With limits of 3 and 5, an empty field is 3 lines high, four lines make it 4, and from the
    // sixth line on it stays at 5 and scrolls.
    const auto fit = [edit, minLines, maxLines] {
        // The plain-text layout counts its size in lines, wrapped ones included.
        const int lines = std::clamp(qCeil(edit->document()->size().height()), minLines, maxLines);
        const AppTheme& theme = CurrentTheme::instance().theme();
        // What the height needs besides the lines: document margin, frame, and the theme's padding
        // and border, all at top and bottom. With one left out, part of the last line could be
        // hidden.
        const int chrome = 2 * qCeil(edit->document()->documentMargin()) + 2 * edit->frameWidth() +
                           2 * (theme.input.paddingV + qCeil(theme.input.borderWidth));
        edit->setFixedHeight(lines * edit->fontMetrics().lineSpacing() + chrome);
    };
    // The layout's size changes through typing, through setPlainText and through wrapping at
    // another width. The first fit below is called by hand, because no change has been signalled
    // yet.
    QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, edit,
                     fit);
    fit();
    return edit;
}

LabeledField* labeled(const QString& label, QWidget* editor, QWidget* parent) {
    auto* field = new LabeledField(label, editor, parent);
    return field;
}

// The layout has no parent yet; the caller gives it one with setLayout or addLayout.
QHBoxLayout* row(int spacing = 8) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QString compact(std::initializer_list<std::pair<const char*, QString>> entries) {
    // The ordered object keeps the keys in the order the caller wrote them. Values go in as texts,
    // and empty ones are kept: a label "Oil" without a unit gives {"label":"Oil","unit":""}.
    ordered_json obj = ordered_json::object();
    for (const auto& [key, value] : entries) {
        obj[key] = value;
    }
    return json::writeCompactText(obj);
}

// The numeric keyboard's characters of "Min" and "Max": a sign, digits and the decimal point.
QString numberCharacters(const QString& text) {
    // Filters character by character: "12 kg" becomes "12" and "1,5" becomes "15".
    QString kept;
    for (const QChar ch : text) {
        if (ch == u'-' || ch == u'.' || (ch >= u'0' && ch <= u'9')) {
            kept.append(ch);
        }
    }
    return kept;
}

QLabel* iconLabel(PmIcon icon, int size, std::function<QColor(const AppColorScheme&)> color, QWidget* parent) {
    auto* label = new QLabel(parent);
    // The colour comes as a function and the pixmap is made inside the theme callback, so a theme
    // change draws the icon again in its new colour.
    followTheme(label, [label, icon, size, color = std::move(color)] {
        label->setPixmap(QPixmap::fromImage(
            pmIcon(icon, size, color(CurrentTheme::instance().theme().colors), label->devicePixelRatioF())));
    });
    return label;
}

} // namespace

PmBlockTile::PmBlockTile(EmPMSectionModel section, int index, QWidget* parent)
    : QFrame(parent)
    , section_(std::move(section))
    , index_(index) {
    setObjectName(QStringLiteral("_BlockTile"));
    // Painted, not a style sheet: a sheet of its own would put every control of every tile on the
    // style sheet engine, which a card of many blocks pays for in building and layout.
    followTheme(this, [this] { update(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);
    // The header has to be built first: for a callout it creates badge_, which buildCallout uses.
    column->addWidget(buildHeader());
    buildEditor(column);
}

PmBlockTile::~PmBlockTile() = default;

void PmBlockTile::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = CurrentTheme::instance().theme().colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.outlineVariant, 1));
    painter.setBrush(c.surface);
    // Half a pixel inwards puts the 1 px line on the middle of the pixels; on the very edge, half
    // of it would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

QWidget* PmBlockTile::buildHeader() {
    const PmBlockKind& kind = pmBlockKind(section_.type);
    auto* header = new QWidget(this);
    QHBoxLayout* layout = row();
    header->setLayout(layout);
    layout->addWidget(iconLabel(kind.icon, 18, [](const AppColorScheme& c) { return c.primary; }, header));
    auto* label = new PlainLabel(QString::fromLatin1(kind.label), header);
    label->setObjectName(QStringLiteral("blockKindLabel"));
    label->setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
    layout->addWidget(label);
    if (section_.type == u"callout") {
        badge_ = new PlainLabel(header);
        badge_->setObjectName(QStringLiteral("_CalloutBadge"));
        badge_->setFont(AppFonts::font(Typeface::nunitoSans, 10, 700));
        layout->addWidget(badge_);
    }
    layout->addStretch();
    handle_ = iconLabel(PmIcon::DragHandle, 20, [](const AppColorScheme& c) { return c.onSurfaceVariant; }, header);
    handle_->setObjectName(QStringLiteral("blockDragHandle"));
    handle_->setCursor(Qt::OpenHandCursor);
    handle_->setToolTip(QStringLiteral("Drag to reorder"));
    layout->addWidget(handle_);
    remove_ = new QToolButton(header);
    remove_->setObjectName(QStringLiteral("blockRemove"));
    remove_->setAutoRaise(true);
    remove_->setToolTip(QStringLiteral("Remove"));
    followTheme(remove_, [this] {
        remove_->setIcon(QIcon(QPixmap::fromImage(
            pmIcon(PmIcon::Close, 18, CurrentTheme::instance().theme().colors.error, remove_->devicePixelRatioF()))));
    });
    // The tile passes the wish on and does not remove itself. The callback is looked up at the
    // click, so it can be set after construction.
    connect(remove_, &QToolButton::clicked, this, [this] {
        if (onRemove) {
            onRemove();
        }
    });
    layout->addWidget(remove_);
    return header;
}

// Edits of the content, the image and its description all leave the tile here. section_ is
// replaced before the owner is told, so the next edit builds on this one.
void PmBlockTile::report(EmPMSectionModel next) {
    section_ = std::move(next);
    if (onChanged) {
        onChanged(section_);
    }
}

// copyWith is given the content alone, so the block's other fields carry over unchanged.
void PmBlockTile::notifyContent(const QString& content) {
    report(section_.copyWith({.content = content}));
}

void PmBlockTile::refreshPreview(const QString& content) {
    // Blocks without a preview pass through. The preview gets a copy, and neither section_ nor the
    // owner is involved, so the build methods can call this without making the block count as
    // edited.
    if (preview_) {
        EmPMSectionModel shown = section_;
        shown.content = content;
        preview_->setSection(shown);
    }
}

void PmBlockTile::buildEditor(QVBoxLayout* column) {
    // A type that matches no branch below gets no editor: the tile is then its header alone, and
    // the content stays as it came.
    const QString& type = section_.type;
    if (type == u"header" || type == u"divider") {
        const bool header = type == u"header";
        _contentCtrl = lineEdit(QStringLiteral("blockContent"),
                                header ? QStringLiteral("e.g. Pre-Inspection Safety Check")
                                       : QStringLiteral("e.g. End of Pre-checks"),
                                this);
        _contentCtrl->setText(section_.content);
        if (header) {
            QFont bold = _contentCtrl->font();
            bold.setBold(true);
            _contentCtrl->setFont(bold);
        }
        column->addWidget(
            labeled(header ? QStringLiteral("Section heading") : QStringLiteral("Label (optional)"), _contentCtrl, this));
        if (!header) {
            preview_ = new PmSectionRender(section_, this);
            preview_->setObjectName(QStringLiteral("blockPreview"));
            preview_->setPreview(true);
            column->addWidget(preview_);
        }
        // textEdited comes from the user's typing and not from setText, so filling the field above
        // reports nothing.
        connect(_contentCtrl, &QLineEdit::textEdited, this, [this](const QString& text) {
            notifyContent(text);
            refreshPreview(text);
        });
    } else if (type == u"text") {
        _textCtrl = linesEdit(QStringLiteral("blockContent"), 3, 5, this);
        // Filled before the connect below, because textChanged is sent for setPlainText too and
        // would report an untouched block as edited.
        _textCtrl->setPlainText(section_.content);
        column->addWidget(labeled(QStringLiteral("Text content"), _textCtrl, this));
        connect(_textCtrl, &QPlainTextEdit::textChanged, this, [this] { notifyContent(_textCtrl->toPlainText()); });
    } else if (type == u"checklist") {
        buildChecklist(column);
    } else if (type == u"callout") {
        buildCallout(column);
    } else if (type == u"measurement") {
        buildMeasurement(column);
    } else if (type == u"number_input") {
        buildNumberInput(column);
    } else if (type == u"image") {
        buildImage(column);
    }
}

void PmBlockTile::buildChecklist(QVBoxLayout* column) {
    checklistRows_ = new QVBoxLayout;
    checklistRows_->setSpacing(6);
    column->addLayout(checklistRows_);
    // Content that cannot be read as an array counts as an empty list.
    QStringList items = pm_content::textArray(section_.content).value_or(QStringList());
    if (items.isEmpty()) {
        items.append(QString()); // one row to type in; the block stays as it is until edited
    }
    for (const QString& item : items) {
        addChecklistRow(item);
    }
    auto* add = new QPushButton(QStringLiteral("Add Item"), this);
    add->setObjectName(QStringLiteral("checklistAddItem"));
    setThemeKind(add, ThemeKind::elevatedButton);
    connect(add, &QPushButton::clicked, this, [this] {
        // The row comes first, since last() has to be its field. Syncing at once stores the blank
        // item, so the block changes with the click and not with the first character.
        addChecklistRow(QString());
        _checklistCtrls.last()->setFocus();
        syncChecklist();
    });
    column->addWidget(add, 0, Qt::AlignLeft);
}

void PmBlockTile::addChecklistRow(const QString& text) {
    auto* line = new QWidget(this);
    QHBoxLayout* layout = row();
    line->setLayout(layout);
    layout->addWidget(iconLabel(PmIcon::CheckBoxBlank, 18, [](const AppColorScheme& c) { return c.onSurfaceVariant; },
                                line),
                      0, Qt::AlignVCenter);
    auto* ctrl = lineEdit(QStringLiteral("checklistItem"), {}, line);
    ctrl->setText(text);
    // Counts the rows before this one is appended: with two there, the new one is "Task 3".
    auto* field = labeled(QStringLiteral("Task %1").arg(_checklistCtrls.size() + 1), ctrl, line);
    layout->addWidget(field, 1);
    auto* remove = new QToolButton(line);
    remove->setObjectName(QStringLiteral("checklistRemoveItem"));
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Remove item"));
    remove->setIcon(QIcon(QPixmap::fromImage(
        pmIcon(PmIcon::Close, 16, CurrentTheme::instance().theme().colors.onSurfaceVariant, devicePixelRatioF()))));
    layout->addWidget(remove, 0, Qt::AlignVCenter);
    connect(ctrl, &QLineEdit::textEdited, this, [this] { syncChecklist(); });
    // The handler holds the field and not its index, because removing a row shifts the indexes of
    // those after it.
    connect(remove, &QToolButton::clicked, this, [this, ctrl] { removeChecklistRow(ctrl); });
    // Layout and list both grow at the end, so a row has the same index in both;
    // removeChecklistRow relies on that.
    checklistRows_->addWidget(line);
    _checklistCtrls.append(ctrl);
}

void PmBlockTile::removeChecklistRow(QLineEdit* ctrl) {
    // A removed row lives on until its deferred deletion; a further click on it finds no index and
    // ends here.
    const qsizetype at = _checklistCtrls.indexOf(ctrl);
    if (at < 0) {
        return;
    }
    _checklistCtrls.removeAt(at);
    QWidget* line = checklistRows_->itemAt(int(at))->widget();
    checklistRows_->removeWidget(line);
    // The click that leads here comes from a button inside this line, so the line is hidden now
    // and deleted after the handler has returned.
    line->hide();
    line->deleteLater();
    // The rows after it move up a number.
    for (qsizetype i = at; i < _checklistCtrls.size(); ++i) {
        // The label is reached through the editor's parent. With the second of four rows gone, i
        // runs from 1 to 2, and the old tasks 3 and 4 become 2 and 3.
        if (auto* field = qobject_cast<LabeledField*>(_checklistCtrls[i]->parentWidget())) {
            field->label()->setText(QStringLiteral("Task %1").arg(i + 1));
        }
    }
    syncChecklist();
}

void PmBlockTile::syncChecklist() {
    // Blank rows are kept as empty texts. With the last row removed the content is an empty array,
    // which buildChecklist shows as one blank row when the tile is built again.
    ordered_json items = ordered_json::array();
    for (const QLineEdit* ctrl : _checklistCtrls) {
        items.push_back(ctrl->text());
    }
    notifyContent(json::writeCompactText(items));
}

void PmBlockTile::buildCallout(QVBoxLayout* column) {
    QString text;
    // Content that is not an object, or a level that is not a text, leaves _calloutLevel at the
    // value it already has.
    if (const std::optional<ordered_json> obj = pm_content::object(section_.content)) {
        if (const ordered_json* level = json::find(*obj, "level"); level && level->is_string()) {
            _calloutLevel = QString::fromStdString(level->get_ref<const std::string&>());
        }
        text = pm_content::text(*obj, "text");
    }
    calloutLevelBox_ = new QComboBox(this);
    calloutLevelBox_->setObjectName(QStringLiteral("calloutLevel"));
    emFitInputHeight(calloutLevelBox_);
    int shown = 0;
    for (int i = 0; i < int(std::size(kPmCalloutLevels)); ++i) {
        // The label is what the user sees; the level to be stored goes along as item data, and the
        // activated handler reads it back from there.
        calloutLevelBox_->addItem(QString::fromLatin1(kPmCalloutLevels[i].label),
                                  QString::fromLatin1(kPmCalloutLevels[i].level));
        if (_calloutLevel == QLatin1String(kPmCalloutLevels[i].level)) {
            shown = i;
        }
    }
    // A level outside the five shows "Info"; the block keeps its own until one is picked.
    calloutLevelBox_->setCurrentIndex(shown);
    column->addWidget(labeled(QStringLiteral("Level"), calloutLevelBox_, this));
    _calloutTextCtrl = linesEdit(QStringLiteral("calloutMessage"), 2, 4, this);
    // Filled before textChanged is connected further down, so that it is not taken for an edit.
    _calloutTextCtrl->setPlainText(text);
    column->addWidget(labeled(QStringLiteral("Message"), _calloutTextCtrl, this));
    preview_ = new PmSectionRender(section_, this);
    preview_->setObjectName(QStringLiteral("blockPreview"));
    preview_->setPreview(true);
    column->addWidget(preview_);
    // The preview starts from what the fields show, even where the stored content could not be
    // read. Nothing is reported, so the stored content stays until an edit.
    refreshPreview(compact({{"level", _calloutLevel}, {"text", text}}));
    // activated is sent for a choice by the user, even of the entry already shown. With a level
    // outside the list, picking the entry on display therefore still replaces it;
    // currentIndexChanged would stay silent.
    connect(calloutLevelBox_, &QComboBox::activated, this, [this](int index) {
        _calloutLevel = calloutLevelBox_->itemData(index).toString();
        syncCallout();
    });
    connect(_calloutTextCtrl, &QPlainTextEdit::textChanged, this, [this] { syncCallout(); });
    followTheme(badge_, [this] { updateBadge(); });
}

void PmBlockTile::syncCallout() {
    // One text goes to both the owner and the preview, so the two cannot differ.
    const QString content = compact({{"level", _calloutLevel}, {"text", _calloutTextCtrl->toPlainText()}});
    notifyContent(content);
    refreshPreview(content);
    updateBadge();
}

void PmBlockTile::updateBadge() {
    // The badge shows the level itself in capitals and not the list's label, so a level outside
    // the list can still be read here. The colours depend on level and theme, hence the calls from
    // syncCallout and from the theme callback.
    const PmCalloutLook look = pmCalloutLook(_calloutLevel, CurrentTheme::instance().theme().colors);
    badge_->setText(_calloutLevel.toUpper());
    badge_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 4px; padding: 1px 6px;")
                              .arg(look.badgeBackground.name(QColor::HexArgb), look.badgeText.name(QColor::HexArgb)));
}

void PmBlockTile::buildMeasurement(QVBoxLayout* column) {
    const std::optional<ordered_json> obj = pm_content::object(section_.content);
    // Gives an empty text for any key when the content is not an object. It refers to the local
    // obj, so it must not be captured by a handler that outlives this method.
    const auto value = [&obj](const char* key) { return obj ? pm_content::text(*obj, key) : QString(); };
    _measureLabelCtrl = lineEdit(QStringLiteral("measureLabel"), QStringLiteral("e.g. Belt tension"), this);
    _measureExpectedCtrl = lineEdit(QStringLiteral("measureExpected"), QStringLiteral("e.g. 50-60 or 55"), this);
    _measureUnitCtrl = lineEdit(QStringLiteral("measureUnit"), QStringLiteral("lbs, °C, psi …"), this);
    _measureNoteCtrl = lineEdit(QStringLiteral("measureNote"), QStringLiteral("e.g. ±5 lbs acceptable"), this);
    _measureLabelCtrl->setText(value("label"));
    _measureExpectedCtrl->setText(value("expected"));
    _measureUnitCtrl->setText(value("unit"));
    _measureNoteCtrl->setText(value("note"));
    column->addWidget(labeled(QStringLiteral("Measurement label"), _measureLabelCtrl, this));
    QHBoxLayout* pair = row(12);
    // The two fields share the width 3 to 2 after the gap of 12: of 512 px, 300 go to the expected
    // value and 200 to the unit.
    pair->addWidget(labeled(QStringLiteral("Expected value / range"), _measureExpectedCtrl, this), 3);
    pair->addWidget(labeled(QStringLiteral("Unit"), _measureUnitCtrl, this), 2);
    column->addLayout(pair);
    column->addWidget(labeled(QStringLiteral("Note / tolerance (optional)"), _measureNoteCtrl, this));
    preview_ = new PmSectionRender(section_, this);
    preview_->setObjectName(QStringLiteral("blockPreview"));
    preview_->setPreview(true);
    column->addWidget(preview_);
    for (QLineEdit* edit : {_measureLabelCtrl, _measureExpectedCtrl, _measureUnitCtrl, _measureNoteCtrl}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { syncMeasurement(); });
    }
    refreshPreview(compact({{"label", value("label")}, {"expected", value("expected")}, {"unit", value("unit")},
                            {"note", value("note")}}));
}

void PmBlockTile::syncMeasurement() {
    // Built from all four fields, whichever of them changed. Keys and their order match the first
    // preview in buildMeasurement.
    const QString content =
        compact({{"label", _measureLabelCtrl->text()}, {"expected", _measureExpectedCtrl->text()},
                 {"unit", _measureUnitCtrl->text()}, {"note", _measureNoteCtrl->text()}});
    notifyContent(content);
    refreshPreview(content);
}

void PmBlockTile::buildNumberInput(QVBoxLayout* column) {
    const std::optional<ordered_json> obj = pm_content::object(section_.content);
    const auto value = [&obj](const char* key) { return obj ? pm_content::text(*obj, key) : QString(); };
    _numLabelCtrl = lineEdit(QStringLiteral("numLabel"), QStringLiteral("e.g. Motor temperature"), this);
    _numMinCtrl = lineEdit(QStringLiteral("numMin"), {}, this);
    _numMaxCtrl = lineEdit(QStringLiteral("numMax"), {}, this);
    _numUnitCtrl = lineEdit(QStringLiteral("numUnit"), QStringLiteral("°C, RPM …"), this);
    _numLabelCtrl->setText(value("label"));
    _numMinCtrl->setText(value("min"));
    _numMaxCtrl->setText(value("max"));
    _numUnitCtrl->setText(value("unit"));
    column->addWidget(labeled(QStringLiteral("Reading label"), _numLabelCtrl, this));
    QHBoxLayout* three = row(12);
    three->addWidget(labeled(QStringLiteral("Min"), _numMinCtrl, this), 1);
    three->addWidget(labeled(QStringLiteral("Max"), _numMaxCtrl, this), 1);
    three->addWidget(labeled(QStringLiteral("Unit"), _numUnitCtrl, this), 1);
    column->addLayout(three);
    preview_ = new PmSectionRender(section_, this);
    preview_->setObjectName(QStringLiteral("blockPreview"));
    preview_->setPreview(true);
    column->addWidget(preview_);
    for (QLineEdit* edit : {_numLabelCtrl, _numUnitCtrl}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { syncNumberInput(); });
    }
    for (QLineEdit* edit : {_numMinCtrl, _numMaxCtrl}) {
        // The hint chooses an on-screen keyboard and holds back nothing typed on a real one or
        // pasted, so the handler below has to filter.
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Characters other than the sign, digits and the point are dropped as typed or pasted; a
        // keystroke that is dropped whole changes nothing.
        edit->setProperty(kShownText, edit->text());
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            const QString kept = numberCharacters(text);
            if (kept != text) {
                // The cursor goes behind the characters kept of those before it. "x5" pasted in
                // front of "12" gives "x512" with the cursor at 2; of "x5" the "5" is kept, so it
                // lands at 1 in "512".
                const int cursor = int(numberCharacters(text.left(edit->cursorPosition())).size());
                // setText moves the cursor to the end, so its position is worked out before and
                // set after. It sends no textEdited, so this handler is not entered again.
                edit->setText(kept);
                edit->setCursorPosition(cursor);
            }
            // A letter typed after "12" arrives as "12a", is put back to "12" and equals the
            // property, so the owner hears of no change.
            if (kept == edit->property(kShownText).toString()) {
                return;
            }
            edit->setProperty(kShownText, kept);
            syncNumberInput();
        });
    }
    refreshPreview(compact(
        {{"label", value("label")}, {"unit", value("unit")}, {"min", value("min")}, {"max", value("max")}}));
}

void PmBlockTile::syncNumberInput() {
    // The unit is written before min and max, unlike the order on screen. The first preview in
    // buildNumberInput uses the same order, so equal values give equal text.
    const QString content = compact({{"label", _numLabelCtrl->text()}, {"unit", _numUnitCtrl->text()},
                                     {"min", _numMinCtrl->text()}, {"max", _numMaxCtrl->text()}});
    notifyContent(content);
    refreshPreview(content);
}

// Builds both faces, the button and the picture with its description, and leaves the choice to
// showImage, so an image picked later needs no rebuilding.
void PmBlockTile::buildImage(QVBoxLayout* column) {
    addImage_ = new QPushButton(QStringLiteral("Tap to add image"), this);
    addImage_->setObjectName(QStringLiteral("blockAddImage"));
    addImage_->setFixedHeight(120);
    addImage_->setCursor(Qt::PointingHandCursor);
    followTheme(addImage_, [this] {
        const AppColorScheme& c = CurrentTheme::instance().theme().colors;
        addImage_->setIcon(QIcon(QPixmap::fromImage(pmIcon(PmIcon::AddPhoto, 28, c.onSurfaceVariant, devicePixelRatioF()))));
        addImage_->setIconSize(QSize(28, 28));
        addImage_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px dashed %3;"
                                                " border-radius: 8px; }")
                                     .arg(c.surfaceContainerHighest.name(), c.onSurfaceVariant.name(), c.outline.name()));
    });
    connect(addImage_, &QPushButton::clicked, this, &PmBlockTile::openImagePicker);
    column->addWidget(addImage_);

    imageShown_ = new QWidget(this);
    auto* shownColumn = new QVBoxLayout(imageShown_);
    shownColumn->setContentsMargins(0, 0, 0, 0);
    shownColumn->setSpacing(8);
    picture_ = new PmTilePicture(imageShown_);
    shownColumn->addWidget(picture_);
    _imgDescCtrl = lineEdit(QStringLiteral("blockImageDescription"), {}, imageShown_);
    _imgDescCtrl->setText(section_.imageDescription.value_or(QString()));
    shownColumn->addWidget(labeled(QStringLiteral("Image description"), _imgDescCtrl, imageShown_));
    auto* change = new QPushButton(QStringLiteral("Change Image"), imageShown_);
    change->setObjectName(QStringLiteral("blockChangeImage"));
    setThemeKind(change, ThemeKind::elevatedButton);
    shownColumn->addWidget(change, 0, Qt::AlignLeft);
    connect(change, &QPushButton::clicked, this, &PmBlockTile::openImagePicker);
    connect(_imgDescCtrl, &QLineEdit::textEdited, this,
            [this](const QString& text) { report(section_.copyWith({.imageDescription = text})); });
    column->addWidget(imageShown_);
    showImage();
}

void PmBlockTile::showImage() {
    // Empty data counts as no image, just like absent data. The picture is then given nothing, so
    // that it does not hold on to an earlier image.
    const bool has = section_.imageData && !section_.imageData->isEmpty();
    addImage_->setVisible(!has);
    imageShown_->setVisible(has);
    picture_->setData(has ? section_.imageData : std::nullopt);
}

void PmBlockTile::openImagePicker() {
    // Without a root window there is no navigator to push the page on, and the click does nothing.
    RootWindow* root = RootWindow::of(this);
    if (!root) {
        return;
    }
    ImageUploadModel model{.bresp = BaseResult{2, {}, {}},
                           .hasDescription = false,
                           .description = section_.imageDescription.value_or(QString())};
    QPointer<PmBlockTile> self(this);
    auto* page = new RUKImageUpload(std::move(model), [self](const ImageUploadModel& chosen) {
        // The tile can go while the page is open over its screen; nothing is stored then.
        return self ? self->saveImage(chosen) : BaseResult{0, {}, QStringLiteral("The block is no longer open.")};
    });
    root->navigator().push(page, RUKImageUpload::kRouteName);
}

BaseResult PmBlockTile::saveImage(const ImageUploadModel& model) {
    EmPMSectionModel next = section_;
    // Without new image data the old image stays and the description alone is taken over.
    // Otherwise the image is stored as a data URL: file type "png" gives the prefix
    // data:image/png;base64, and a missing file type counts as jpeg.
    if (model.base64String && !model.base64String->isEmpty()) {
        next.imageData = QStringLiteral("data:image/") + model.fileType.value_or(QStringLiteral("jpeg")) +
                         QStringLiteral(";base64,") + *model.base64String;
    }
    // Set even when the page gives no description, then as an empty text; the dereference after
    // the report relies on a value being there.
    next.imageDescription = model.description.value_or(QString());
    report(next);
    // Brings the field in line with the stored description. setText sends no textEdited, so the
    // block is not reported a second time.
    _imgDescCtrl->setText(*section_.imageDescription);
    showImage();
    return BaseResult{1, {}, {}};
}

} // namespace qv
