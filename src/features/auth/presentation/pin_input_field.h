#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

namespace qv {

// The PIN entry: a fixed number of masked cells. Takes only digits and the full stop (typed or
// pasted), shows each character as "•", marks the next empty cell while focused, and reports every
// change and the moment the last cell fills. Its error text shows under the cells while it does not
// have the focus.
class PinInputField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellSize = 62;
    static constexpr int kCellGap = 12;
    static constexpr int kErrorLine = 24;

    explicit PinInputField(int length = 4, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void clear() { setText(QString()); }
    int length() const { return length_; }
    // Empty clears the error.
    void setErrorText(const QString& text);
    QString errorText() const { return error_; }
    // The error as a person sees it: it stays, with the focus in the entry or not, until it is
    // cleared (the next try), so a failed sign-in keeps saying why.
    QString shownErrorText() const { return error_; }

    static bool isAccepted(QChar c);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void changed(const QString& text);
    void completed(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void append(const QString& typed);
    void change(const QString& text, bool typed);

    int length_;
    QString text_;
    QString error_;
    QVariantAnimation pop_; // the scale of the newest character
};

} // namespace qv
