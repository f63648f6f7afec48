#pragma once

#include <QWidget>

namespace qv {

// The categories of the configuration page with nothing to set yet, and the crash-reporting note.
class AdvancedConfigPanel : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedConfigPanel(QWidget* parent = nullptr);
};

class NotificationsConfigPanel : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsConfigPanel(QWidget* parent = nullptr);
};

// No crash-reporting service is connected on this platform: the panel only says so, and its
// "FORCE CRASH" is always disabled.
class GoogleServicesConfigPanel : public QWidget {
    Q_OBJECT
public:
    explicit GoogleServicesConfigPanel(QWidget* parent = nullptr);
};

} // namespace qv
