#pragma once

#include <QLabel>

namespace qv {

// The small capitalised heading above a card of setting rows ("Server" shows as SERVER).
class SettingsSectionHeader : public QLabel {
    Q_OBJECT
public:
    explicit SettingsSectionHeader(const QString& title, QWidget* parent = nullptr);
};

} // namespace qv
