#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace qv {

class PlainLabel;

// What a list shows in place of its rows when its read failed: the reason, in the words the failure
// brought, and a button that loads the list again. A failed read never shows as the list's empty
// state, which says that the back end holds no rows.
class ListErrorView : public QWidget {
    Q_OBJECT
public:
    // For a failure that brought no words of its own.
    static inline const QString kFallbackMessage = QStringLiteral("The list could not be loaded.");
    static inline const QString kRetryText = QStringLiteral("Try again");

    // Object names: `name` for the view, `name + "Text"` for the reason, `name + "Retry"` for the button.
    explicit ListErrorView(const QString& name, QWidget* parent = nullptr);

    // An empty or blank reason shows kFallbackMessage.
    void setMessage(const QString& reason);
    QString message() const;
    QPushButton* retryButton() const { return retry_; }

signals:
    void retryRequested();

private:
    PlainLabel* text_;
    QPushButton* retry_;
};

// Tells of a record that failed to read (a tapped row's by-id read) in an error message over the
// page: the reason, or for a failure without words (a reply that did not read) kReadFailedMessage.
inline const QString kReadFailedMessage =
    QStringLiteral("An error has occured while processing the request. Please try again later.");
void showReadFailure(QWidget* page, const QString& reason);

// Whether a list state is a failed read with no rows to show: the error state, not the empty one.
template <typename State> bool isFailedRead(const State& state) {
    return !state.isLoading && state.items.isEmpty() && state.error.has_value();
}

} // namespace qv
