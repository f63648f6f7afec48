/*
 * Turns the stored JSON text of a procedure block into plain values and picks the colours and icon
 * of a callout. object() and textArray() parse, and catch the reader's error so that bad text
 * becomes an empty optional; callout() builds on object(), isTextOrAbsent() and text(). The level
 * it returns is not checked there, because pmCalloutLook() maps a level it does not know to the
 * info look.
 */
#include "features/equipment_maintenance/widgets/pm_section_content.h"

#include "features/equipment_maintenance/widgets/pm_section_icons.h"

namespace qv::pm_content {

std::optional<ordered_json> object(const QString& content) {
    try {
        ordered_json value = json::parse(content);
        if (value.is_object()) {
            return value;
        }
    } catch (const JsonReadError&) {
    }
    return std::nullopt;
}

QString text(const ordered_json& obj, std::string_view key) {
    const ordered_json* value = json::find(obj, key);
    return value && value->is_string() ? QString::fromStdString(value->get_ref<const std::string&>()) : QString();
}

bool isTextOrAbsent(const ordered_json& obj, std::string_view key) {
    const ordered_json* value = json::find(obj, key);
    return !value || value->is_null() || value->is_string();
}

std::optional<QStringList> textArray(const QString& content) {
    try {
        const ordered_json value = json::parse(content);
        if (!value.is_array()) {
            return std::nullopt;
        }
        QStringList items;
        for (const ordered_json& item : value) {
            if (!item.is_string()) {
                // One item that is not a text voids the whole list: ["a", 1] gives none, while []
                // gives an empty list.
                return std::nullopt;
            }
            items.append(QString::fromStdString(item.get_ref<const std::string&>()));
        }
        return items;
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

Callout callout(const QString& content) {
    const std::optional<ordered_json> obj = object(content);
    // A wrong type under either key discards both: {"level": 5, "text": "Hot"} reads as info with
    // no message, while {"text": "Hot"} keeps its message.
    if (!obj || !isTextOrAbsent(*obj, "level") || !isTextOrAbsent(*obj, "text")) {
        return {};
    }
    Callout read;
    if (const ordered_json* level = json::find(*obj, "level"); level && level->is_string()) {
        read.level = QString::fromStdString(level->get_ref<const std::string&>());
    }
    read.text = text(*obj, "text");
    return read;
}

} // namespace qv::pm_content

namespace qv {

PmCalloutLook pmCalloutLook(const QString& level, const AppColorScheme& c) {
    if (level == u"note") {
        return {c.surfaceContainerHighest, c.outline, c.onSurface, c.surfaceContainerHighest, c.onSurfaceVariant,
                PmIcon::Note};
    }
    if (level == u"caution") {
        // A scheme without a valid tertiary colour gets its secondary one as the accent.
        const QColor accent = c.tertiary.isValid() ? c.tertiary : c.secondary;
        return {c.tertiaryContainer, accent, c.onTertiaryContainer, c.tertiaryContainer, c.onTertiaryContainer,
                PmIcon::Caution};
    }
    if (level == u"warning") {
        return {c.errorContainer, c.error, c.onErrorContainer, c.errorContainer, c.onErrorContainer, PmIcon::Warning};
    }
    if (level == u"danger") {
        // A copy is thinned to alpha 25 of 255, about a tenth; the accent and the badge keep the
        // solid error colour.
        QColor faint = c.error;
        faint.setAlpha(25);
        return {faint, c.error, c.onSurface, c.error, c.onError, PmIcon::Danger};
    }
    return {c.secondaryContainer, c.secondary, c.onSecondaryContainer, c.secondaryContainer, c.onSecondaryContainer,
            PmIcon::Info};
}

} // namespace qv
