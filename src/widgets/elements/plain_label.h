#pragma once

#include <QLabel>

namespace qv {

// The label for every text that comes from the back end, a scan or the user: always plain text,
// so markup in the data is shown as it is and never interpreted.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace qv
