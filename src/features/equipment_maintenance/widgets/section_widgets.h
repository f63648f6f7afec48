#pragma once

#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace qv {

class ElidedLabel;
class PlainLabel;

// The small display elements of the location and room detail panels. They keep their colours and
// fonts with the theme and do nothing but draw and pass taps on.

// A button of a panel's action bar: the glyph and the label on a rounded box, sized to its content.
// Without colours it takes the theme's primary and on-primary colours, following the theme.
class ActionBtn : public QPushButton {
    Q_OBJECT
public:
    ActionBtn(EmGlyph icon, const QString& label, std::function<void()> onPressed,
              std::optional<QColor> background = std::nullopt, std::optional<QColor> foreground = std::nullopt,
              QWidget* parent = nullptr);

    QColor backgroundColor() const;
    QColor foregroundColor() const;

private:
    void restyle();
    EmGlyph glyph_;
    std::optional<QColor> background_;
    std::optional<QColor> foreground_;
};

// A section's heading: the glyph in a tinted square, the title, and a line filling the rest.
class SectionHeader : public QWidget {
    Q_OBJECT
public:
    SectionHeader(const QString& title, EmGlyph icon, QWidget* parent = nullptr);
    QString title() const;

private:
    PlainLabel* title_;
};

// A label and its value on one line, the value wrapping. An empty value takes no space at all unless
// the row is kept when empty.
class DetailRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelWidth = 120;

    DetailRow(const QString& label, const QString& value, QWidget* parent = nullptr);
    // The equipment panel's look: its own label column and value size.
    DetailRow(const QString& label, const QString& value, int labelWidth, int valuePixelSize,
              QWidget* parent = nullptr);

    QString label() const { return label_; }
    QString value() const { return value_; }
    // A blank row takes no space: one with an empty value, unless it is kept when empty.
    bool isBlank() const { return value_.isEmpty() && !keptWhenEmpty_; }
    // A kept row shows its label beside the empty value.
    void setKeptWhenEmpty(bool kept);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // Shows the label and value, or folds the row to nothing while it is blank.
    void followBlank();

    QString label_;
    QString value_;
    bool keptWhenEmpty_ = false;
};

// The bordered box around a record's rows, one under the other.
class DetailsCard : public QFrame {
    Q_OBJECT
public:
    explicit DetailsCard(const QList<QWidget*>& children = {}, QWidget* parent = nullptr);
    void addRow(QWidget* child);
    // The rows that show something (DetailRows with a value), in order.
    QList<DetailRow*> shownRows() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column_;
};

// A bordered box around one view (the work-order and schedule lists of a panel).
class SectionPanel : public QFrame {
    Q_OBJECT
public:
    explicit SectionPanel(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* child_;
};

// A tappable row: an accent bar, the title over the subtitle (each on one line, cut with an
// ellipsis) and a chevron.
class ListRow : public QAbstractButton {
    Q_OBJECT
public:
    ListRow(const QString& title, const QString& subtitle, const QColor& accent, std::function<void()> onTap,
            QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QColor accent() const { return accent_; }
    QString shownTitle() const;
    QString shownSubtitle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    QColor accent_;
};

// The text of a section with nothing to show.
class InlineEmpty : public QWidget {
    Q_OBJECT
public:
    explicit InlineEmpty(const QString& message, QWidget* parent = nullptr);
    QString message() const;

private:
    PlainLabel* label_;
};

// The flat "Try again" of a section or tab that failed to load, in the theme's primary colour.
QPushButton* retryLink(const QString& objectName, int pointSize, QWidget* parent);

// The text of a section that failed to load, in the theme's error colour.
class InlineError : public QWidget {
    Q_OBJECT
public:
    // With `retry`, a "Try again" button under the message calls it (a failed read read again).
    explicit InlineError(const QString& message, std::function<void()> retry = {}, QWidget* parent = nullptr);
    QString message() const;

private:
    PlainLabel* label_;
};

} // namespace qv
