#pragma once

#include "widgets/navigation/root_window.h"
#include "widgets/notices/snack_bar_host.h"

#include <QStringList>

namespace qv::test {

// Texts of the snack bars the window has shown so far, oldest first.
inline QStringList shownSnackTexts(RootWindow& root) {
    QStringList texts;
    for (const auto& shown : root.snackBarHost().history()) {
        texts << shown.spec.text;
    }
    return texts;
}

} // namespace qv::test
