#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class PlainLabel;

// Shown in place of a page the user has no right to view: a lock and the message, centred.
class NoAccessView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDefaultMessage =
        QStringLiteral("You don't have permission to view this page.");

    explicit NoAccessView(const QString& message = kDefaultMessage, QWidget* parent = nullptr);

    QString message() const;

private:
    void applyLook();

    QLabel* icon_;
    PlainLabel* message_;
};

} // namespace qv
