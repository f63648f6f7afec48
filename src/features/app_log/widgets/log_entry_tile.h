#pragma once

#include "core/logging/app_log_entry.h"
#include "core/time/timer.h"

#include <QWidget>
#include <chrono>
#include <functional>

class QLabel;
class QTextEdit;

namespace qv {

struct AppTheme;
class PlainLabel;

// The colour that marks a level in the chips and the badges, from the theme.
QColor appLogLevelColor(AppLogLevel level, const AppTheme& theme);
// "M/d HH:mm:ss", as 3/7 09:05:02.
QString formatLogTimestamp(const DateTime& time);
// Details worth showing: present and not empty.
bool hasShownDetails(const AppLogEntry& entry);

// One entry of the log list: level badge, tag, time and chevron, the message, and the details when
// expanded. The list rebinds it to other entries while scrolling, so it shows only what bindEntry() gets;
// the expanded flag is kept by the page, per entry.
class LogEntryTile : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHold{500};

    explicit LogEntryTile(QWidget* parent = nullptr);

    struct Actions {
        std::function<void()> toggle; // a click on an entry with details
        std::function<void()> hold;   // press and hold
    };
    void bindEntry(const AppLogEntry& entry, bool expanded, Actions actions);

    // The height the tile needs at the width; cheap enough to ask for every row.
    static int heightFor(const AppLogEntry& entry, bool expanded, int width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitDetails();
    void holdReached();

    QLabel* badge_;
    QLabel* tag_;
    QLabel* time_;
    QLabel* chevron_;
    PlainLabel* message_;
    QTextEdit* details_; // wraps anywhere: a reply body may be one long word
    Actions actions_;
    CallbackTimer holdTimer_{[this] { holdReached(); }}; // a press kept kHold is a hold
    bool held_ = false;
};

} // namespace qv
