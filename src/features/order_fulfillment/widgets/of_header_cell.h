#pragma once

#include <QLabel>

namespace qv {

// A column heading of the wide order lists: bold, letter-spaced, muted; it takes `flex` shares of the
// heading row, as the cells of the rows below it do.
class OFHeaderCell : public QLabel {
    Q_OBJECT
public:
    OFHeaderCell(const QString& label, int flex, QWidget* parent = nullptr);
    int flex() const { return flex_; }

private:
    int flex_;
};

} // namespace qv
