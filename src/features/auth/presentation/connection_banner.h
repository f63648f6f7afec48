#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv {

class Spinner;

// The strip across the top of the sign-in page that tells how the server test went: a thin running
// bar with "Verifying server connection…" while it runs, "Unable to reach server." with "Settings"
// when it failed, nothing when it succeeded.
class ConnectionBanner : public QWidget {
    Q_OBJECT
public:
    enum class Status { checking, ok, error };

    explicit ConnectionBanner(QWidget* parent = nullptr);

    void setStatus(Status status);
    Status status() const { return status_; }
    QString text() const;
    int preferredHeight() const;

signals:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();

    Status status_ = Status::checking;
    QProgressBar* progress_;
    QWidget* strip_;
    QLabel* icon_;
    Spinner* spinner_;
    QLabel* text_;
    QPushButton* settings_;
};

} // namespace qv
