#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace qv {

class PlainLabel;

// What a list shows in place of its rows when its read failed: a plain sentence saying what could not
// be loaded, under it the back end's own words about the failure when it brought any, and a button
// that loads the list again. A failed read never shows as the list's empty state, which says that the
// back end holds no rows.
class ListErrorView : public QWidget {
    Q_OBJECT
public:
    // For a list that names nothing.
    static inline const QString kFallbackMessage = QStringLiteral("The list could not be loaded.");
    static inline const QString kRetryText = QStringLiteral("Try again");
    // The back end's words are cut with an ellipsis after this many lines; the whole text is the
    // tooltip.
    static constexpr int kMessageLines = 2;

    // Object names: `name` for the view, `name + "Text"` for the sentence, `name + "Message"` for the
    // back end's words, `name + "Retry"` for the button. A blank sentence shows kFallbackMessage.
    ListErrorView(const QString& name, const QString& sentence, QWidget* parent = nullptr);

    // The back end's own words about the failure; blank: none are shown.
    void setBackEndMessage(const QString& message);

    QString sentence() const;
    QString backEndMessage() const;
    // The lines of the back end's words as drawn at the current width.
    QStringList shownBackEndMessage() const;
    QWidget* backEndMessageView() const;
    QPushButton* retryButton() const { return retry_; }

signals:
    void retryRequested();

private:
    class MessageLines;

    PlainLabel* sentence_;
    MessageLines* message_;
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
