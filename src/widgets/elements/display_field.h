#pragma once

#include <QWidget>

namespace qv {

class PlainLabel;

struct DisplayFieldOptions {
    QString value;
    QWidget* child = nullptr;
    qreal width = 0; // largest width; 0 or less: no limit
};

// One labelled value, read-only, drawn like an outlined input field with its label always floating.
// A child widget, when given, takes the value's place (and becomes a child of the field).
class DisplayField : public QWidget {
    Q_OBJECT
public:
    using Options = DisplayFieldOptions;

    DisplayField(const QString& label, Options options = {}, QWidget* parent = nullptr);

    QString label() const { return label_; }
    QString valueText() const; // empty when a child is shown
    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();
    int labelHalfHeight() const;

    QString label_;
    PlainLabel* valueLabel_ = nullptr;
    QWidget* content_;
};

} // namespace qv
