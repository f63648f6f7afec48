#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace qv {

struct SettingEditSpec {
    QString title;
    QString initial;
    bool numeric = false;   // asks on-screen keyboards for digits instead of a URL layout
    bool plainText = false; // no keyboard hint at all (names of networks)
};

// The dialog that edits one setting: the title, one field holding the initial text and the focus,
// "Cancel" and "Save". Answers the field's text without surrounding white space on "Save", nothing
// when the dialog closes any other way. The text is not checked.
QCoro::Task<std::optional<QString>> editSetting(const QWidget* context, SettingEditSpec spec);

} // namespace qv
