#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class ElidedLabel;

// One row of a settings card: an icon, a title, a one-line subtitle cut with an ellipsis and a
// chevron. A click, Enter or Space on it emits clicked().
class SettingRow : public QWidget {
    Q_OBJECT
public:
    SettingRow(const QString& objectName, const QByteArray& glyph, const QString& title, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString& text);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* title_;
    ElidedLabel* subtitle_;
    bool hovered_ = false;
};

} // namespace qv
