#pragma once

#include <QWidget>

namespace qv {

class SettingsPageFrame;

// The configuration of signed-in users: advanced, networking, notifications, appearance and
// crash reporting, one panel at a time. Each panel is made afresh when its category is selected,
// so it keeps nothing while another is shown.
class SystemsConfigurationPage : public QWidget {
    Q_OBJECT
public:
    explicit SystemsConfigurationPage(QWidget* parent = nullptr);

    SettingsPageFrame* frame() const { return frame_; }

private:
    SettingsPageFrame* frame_;
};

} // namespace qv
