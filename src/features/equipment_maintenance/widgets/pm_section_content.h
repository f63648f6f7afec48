#pragma once

#include "core/json/json.h"
#include "widgets/theme/app_color_scheme.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

enum class PmIcon;

// Reading a block's content leniently, shared by the renderer and the builder: what cannot be read
// counts as empty, never as an error.
namespace pm_content {

// The JSON object the content holds, or none when it is not JSON or not an object.
std::optional<ordered_json> object(const QString& content);
// The text under the key; empty when it is absent, null or not a text.
QString text(const ordered_json& obj, std::string_view key);
// Whether the key is absent, null or a text.
bool isTextOrAbsent(const ordered_json& obj, std::string_view key);
// The items of a JSON array of texts; none when the content is not one (an array holding a number too).
std::optional<QStringList> textArray(const QString& content);

// The callout as the renderer reads it: the level ("info" when absent or null) and the message, which
// is empty when the content is not an object or either value is present but not a text.
struct Callout {
    QString level = QStringLiteral("info");
    QString text;
};
Callout callout(const QString& content);

} // namespace pm_content

// The five callout levels in the order of the level drop-down.
struct PmCalloutLevel {
    const char* level;
    const char* label;
};
inline constexpr PmCalloutLevel kPmCalloutLevels[] = {
    {"info", "Info"}, {"note", "Note"}, {"caution", "Caution"}, {"warning", "Warning"}, {"danger", "Danger"}};

// How a callout of a level looks; a level outside the five looks like "info".
struct PmCalloutLook {
    QColor background, accent, text;
    QColor badgeBackground, badgeText;
    PmIcon icon;
};
PmCalloutLook pmCalloutLook(const QString& level, const AppColorScheme& colors);

} // namespace qv
