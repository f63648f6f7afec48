#pragma once

#include <QWidget>

namespace qv {

// A titled part of the fulfillment filter sheet: a bold, letter-spaced, muted title, 8 of space, then
// the content, aligned at the start.
class OFSheetSection : public QWidget {
    Q_OBJECT
public:
    // The section takes over `child`.
    OFSheetSection(const QString& title, QWidget* child, QWidget* parent = nullptr);
    QString title() const;

private:
    class QLabel* title_;
};

} // namespace qv
