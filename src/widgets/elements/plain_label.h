#pragma once

#include <QLabel>
#include <QMargins>

namespace qv {

// The label for every text that comes from the back end, a scan or the user: always plain text,
// so markup in the data is shown as it is and never interpreted.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);

    // Room around the text, in the size hint and the painting. Use it, not setContentsMargins: a
    // label is a frame, and a frame sets its contents margins afresh from its frame on a polish, a
    // new parent or a style change, to nothing while it is narrower than them (not laid out yet, or
    // laid out in a list that had no width). The label puts its padding back each time.
    void setPadding(const QMargins& padding);
    QMargins padding() const { return padding_; }

protected:
    bool event(QEvent* event) override;

private:
    QMargins padding_;
};

} // namespace qv
