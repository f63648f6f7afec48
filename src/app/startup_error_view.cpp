/*
 * Shows a failed start-up as a centred column of three labels: a heading, the failed step and the
 * reason. The texts are copied into the labels, so the outcome need not outlive the constructor.
 */
#include "startup_error_view.h"

#include "startup.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {
QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // The reason is an exception's text; as plain text, any markup in it appears literally instead
    // of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

StartupErrorView::StartupErrorView(const StartupOutcome& outcome, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("startupErrorView"));
    setWindowTitle(QStringLiteral("Quarvel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 48, 48, 48);
    // This stretch and the one at the end share the spare height equally, which keeps the labels
    // in the middle.
    column->addStretch();
    auto* heading =
        plainLabel(QStringLiteral("Quarvel could not start"), QStringLiteral("startupErrorTitle"), this);
    QFont f = heading->font();
    // The application font may be set in pixels or in points.
    if (f.pixelSize() > 0) {
        // A font sized in points reports a pixel size of -1 and takes the other branch. Pixels are
        // whole numbers, so 13 px becomes 20.8 and is rounded to 21; 10 pt becomes 16 pt.
        f.setPixelSize(qRound(f.pixelSize() * 1.6));
    } else {
        f.setPointSizeF(f.pointSizeF() * 1.6);
    }
    f.setBold(true);
    heading->setFont(f);
    column->addWidget(heading);
    column->addWidget(
        plainLabel(QStringLiteral("Step: ") + outcome.failedStep, QStringLiteral("startupErrorStep"), this));
    column->addWidget(plainLabel(outcome.reason, QStringLiteral("startupErrorReason"), this));
    column->addStretch();
}

} // namespace qv
