/*
 * Wraps a line edit with a caption above and an error line below, and groups such fields for joint
 * validation. Typing passes through the optional filter, then edited is emitted, upon which the
 * FormFields group validates all its fields again. A validator answers with a message, and an
 * empty one means valid; showError turns it into the error line and the edit's invalid mark
 * together.
 */
#include "features/auth/presentation/form_field.h"

#include "features/auth/presentation/sign_in_icons.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

FormField::FormField(const QString& name, const QString& label, const QString& hint, SignInIcon icon,
                     Validator validator, QWidget* parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this))
    , error_(new QLabel(this))
    , validator_(std::move(validator)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* caption = new QLabel(label, this);
    caption->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
    followThemeColor(caption, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    caption->setBuddy(edit_);
    column->addWidget(caption);

    edit_->setObjectName(name);
    edit_->setPlaceholderText(hint);
    edit_->setAccessibleName(label);
    QAction* leading = edit_->addAction(QIcon(), QLineEdit::LeadingPosition);
    followTheme(leading, [leading, icon] { leading->setIcon(signInIcon(icon, AppTheme::current().colors.onSurfaceVariant)); });
    column->addWidget(edit_);

    error_->setObjectName(name + QStringLiteral("Error"));
    error_->setTextFormat(Qt::PlainText);
    error_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    followThemeColor(error_, QPalette::WindowText, [](const AppTheme& t) { return t.colors.error; });
    error_->hide();
    column->addWidget(error_);

    // textEdited fires for the user's typing only, so the setText in onTextEdited does not call
    // the slot again.
    connect(edit_, &QLineEdit::textEdited, this, &FormField::onTextEdited);
}

// With a filter that keeps digits, "1a2" with the caret after the "a" becomes "12"; filtering the
// left part "1a" gives one character, so the caret lands after the "1". It is worked out before
// setText, which moves the caret to the end.
void FormField::onTextEdited(const QString& text) {
    if (filter_) {
        const QString kept = filter_(text);
        if (kept != text) {
            // The caret stays after the characters kept before it.
            const int caret = filter_(text.left(edit_->cursorPosition())).size();
            edit_->setText(kept);
            edit_->setCursorPosition(caret);
        }
    }
    // Emitted after filtering, so listeners read the cleaned text.
    emit edited();
}

QString FormField::text() const {
    return edit_->text();
}

// A field without a validator is always valid, and validating it clears an error shown earlier.
bool FormField::validate() {
    const QString message = validator_ ? validator_(edit_->text()) : QString();
    showError(message);
    return message.isEmpty();
}

QString FormField::errorText() const {
    return error_->isHidden() ? QString() : error_->text();
}

void FormField::showError(const QString& message) {
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
    markInputInvalid(edit_, !message.isEmpty());
}

void FormFields::add(FormField* field) {
    fields_.push_back(field);
    // The field is the connection's context, so the connection ends with it. The lambda keeps a
    // bare pointer to the group, which must therefore stay in place as long as its fields can be
    // edited.
    QObject::connect(field, &FormField::edited, field, [this] {
        touched_ = true;
        validateAll();
    });
}

bool FormFields::validateAll() const {
    bool valid = true;
    for (FormField* field : fields_) {
        // validate() stands on the left of && so that it runs for every field; the other way
        // round, fields after the first invalid one would not update their errors.
        valid = field->validate() && valid;
    }
    return valid;
}

} // namespace qv
