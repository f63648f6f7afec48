/*
 * Turns a look function into a style sheet on one widget. setOwnLook finds or creates a keeper
 * object among the widget's children; the keeper works out the look for the current theme,
 * remembers it for ownLook and writes the sheet, then does so again on each theme change.
 */
#include "widgets/theme/own_look.h"

#include "widgets/theme/current_theme.h"

#include <QWidget>

namespace qv {

namespace {

// The selector in sheetFor spells this name out, so the two must change together.
constexpr const char* kProperty = "qvOwnLook";

QString argbText(const QColor& c) {
    // Written as #AARRGGBB, so transparency survives: half-transparent red becomes #80ff0000.
    return c.name(QColor::HexArgb);
}

QString sheetFor(const OwnLook& look) {
    QString rules;
    if (look.text.isValid()) {
        rules += QStringLiteral("color: %1;").arg(argbText(look.text));
    }
    if (look.background.isValid()) {
        rules += QStringLiteral("background: %1;").arg(argbText(look.background));
    }
    if (look.border.isValid()) {
        rules += QStringLiteral("border: 1px solid %1;").arg(argbText(look.border));
    }
    if (look.italic) {
        rules += QStringLiteral("font-style: italic;");
    }
    // Keyed on the property, so children keep their own looks.
    return rules.isEmpty() ? QString() : QStringLiteral("*[qvOwnLook=\"true\"]:enabled { %1 }").arg(rules);
}

// Holds the widget's look function and re-applies it on theme changes; one per widget.
class OwnLookKeeper : public QObject {
public:
    // The widget is the parent, so the keeper and its theme connection end with it.
    explicit OwnLookKeeper(QWidget* widget)
        : QObject(widget)
        , widget_(widget) {
        setObjectName(QStringLiteral("qvOwnLookKeeper"));
        connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, [this] { apply(); });
    }

    void set(OwnLookOf look) {
        look_ = std::move(look);
        apply();
    }
    OwnLook current() const { return current_; }

private:
    void apply() {
        // An empty function gives the default look, whose sheet is empty, and so clears an earlier
        // one.
        current_ = look_ ? look_(AppTheme::current()) : OwnLook{};
        const QString sheet = sheetFor(current_);
        // Setting a style sheet re-polishes the widget, so an unchanged text is skipped.
        if (widget_->styleSheet() != sheet) {
            // Set before the sheet, whose selector matches only widgets with this property.
            widget_->setProperty(kProperty, true);
            if (current_.background.isValid()) {
                widget_->setAttribute(Qt::WA_StyledBackground); // a plain QWidget paints no sheet background otherwise
            }
            widget_->setStyleSheet(sheet);
        }
    }

    QWidget* widget_;
    OwnLookOf look_;
    OwnLook current_;
};

OwnLookKeeper* keeperOf(const QWidget* widget) {
    // The class has no Q_OBJECT, so the type alone would match any QObject child; the object name
    // is what picks out the keeper.
    return widget->findChild<OwnLookKeeper*>(QStringLiteral("qvOwnLookKeeper"), Qt::FindDirectChildrenOnly);
}

} // namespace

void setOwnLook(QWidget* widget, OwnLookOf look) {
    OwnLookKeeper* keeper = keeperOf(widget);
    if (!keeper) {
        keeper = new OwnLookKeeper(widget);
    }
    keeper->set(std::move(look));
}

OwnLook ownLook(const QWidget* widget) {
    const OwnLookKeeper* keeper = keeperOf(widget);
    return keeper ? keeper->current() : OwnLook{};
}

} // namespace qv
