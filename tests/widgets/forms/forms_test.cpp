/*
 * Checks when a form shows its fields' error messages, what counts as an edit, and how a verdict
 * from outside reaches a field. LocationForm joins two fields with rules in one Form; the tests
 * type into the editors as a user would and read the visible error labels. The validation mode
 * decides whether typing alone brings up a message or validate() must run first. Text set by code
 * is told apart from typed text, since only the latter marks the form as edited.
 */
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A location form: a name (required, at least 3 characters, not the name the back end rejected)
// and a code (required).
class LocationForm : public QWidget {
public:
    explicit LocationForm(Validation mode)
        : form(mode) {
        auto* column = new QVBoxLayout(this);
        name->setObjectName(QStringLiteral("nameField"));
        code->setObjectName(QStringLiteral("codeField"));
        nameField = new LabeledField(QStringLiteral("Location Name"), name);
        // Empty is tested before too short, because an empty text is both. The rule reads rejected
        // through this on each run, so a later change to it counts without setting the rule again.
        nameField->setTextRule([this](const QString& text) {
            if (text.isEmpty()) {
                return QStringLiteral("Please enter a Location name");
            }
            if (text.size() < 3) {
                return QStringLiteral("Location name must be at least 3 characters long");
            }
            // rejected starts out null, which equals an empty text, but a text that gets this far
            // has at least 3 characters, so nothing matches until a name is set.
            return text == rejected ? QStringLiteral("Location Name already Exists") : QString();
        });
        codeField = new LabeledField(QStringLiteral("Code"), code);
        codeField->setTextRule(
            [](const QString& text) { return text.isEmpty() ? QStringLiteral("Please enter a code") : QString(); });
        column->addWidget(nameField);
        column->addWidget(codeField);
        form.add(nameField);
        form.add(codeField);
        // The error labels count as visible only inside a shown window, which shown() relies on.
        show();
    }
    // Finds the error label by the editor's object name plus "Error"; a missing or hidden label
    // gives an empty string, meaning no message.
    QString shown(const char* editor) const {
        auto* error = findChild<QLabel*>(QString::fromLatin1(editor) + "Error");
        return error && error->isVisible() ? error->text() : QString();
    }

    // As a member, the form is destroyed before the base class deletes the child fields it refers
    // to.
    Form form;
    QLineEdit* name = new QLineEdit;
    QLineEdit* code = new QLineEdit;
    LabeledField* nameField;
    LabeledField* codeField;
    QString rejected;
};

TEST(Form, MessagesAppearWhenTheModeSays) {
    struct Step {
        const char* typed; // into the name field
        bool submit;
        const char* nameShows;
        const char* codeShows;
    };
    struct Case {
        Validation mode;
        std::vector<Step> steps;
    };
    // Typed text adds up across steps: "ab" and then "c" make "abc", which reaches the 3
    // characters. On submit the old message outlives the "c" until the next validate(); on user
    // interaction it goes with that key.
    const Case cases[] = {
        {Validation::onSubmit,
         {{"ab", false, "", ""},
          {"", true, "Location name must be at least 3 characters long", "Please enter a code"},
          {"c", false, "Location name must be at least 3 characters long", "Please enter a code"},
          {"", true, "", "Please enter a code"}}},
        {Validation::onUserInteraction,
         {{"ab", false, "Location name must be at least 3 characters long", ""},
          {"c", false, "", ""},
          {"", true, "", "Please enter a code"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == Validation::onSubmit ? "on submit" : "on user interaction");
        LocationForm screen(c.mode);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.typed);
            QTest::keyClicks(screen.name, step.typed);
            if (step.submit) {
                // False even once the name is valid, since the code stays empty throughout.
                EXPECT_FALSE(screen.form.validate());
            }
            EXPECT_EQ(screen.shown("nameField"), step.nameShows);
            EXPECT_EQ(screen.shown("codeField"), step.codeShows);
        }
        EXPECT_EQ(screen.code->property("qvError").toBool(), true);
        EXPECT_EQ(screen.name->property("qvError").toBool(), false);
    }
}

TEST(Form, FillingInIsNoEditAndOutsideChangesRevalidate) {
    LocationForm screen(Validation::onUserInteraction);
    EXPECT_EQ(screen.findChild<QLabel*>("nameFieldLabel")->text(), "Location Name");
    // One character breaks the length rule, yet no message shows, because setText() is not a
    // user's edit.
    screen.name->setText(QStringLiteral("x"));
    EXPECT_FALSE(screen.form.isEdited());
    EXPECT_EQ(screen.shown("nameField"), "");

    QTest::keyClicks(screen.name, "yz");
    EXPECT_TRUE(screen.form.isEdited());
    screen.code->setText(QStringLiteral("C1"));
    ASSERT_TRUE(screen.form.validate());

    // The back end rejected the name: the field says so at once; the code field keeps its state.
    screen.rejected = QStringLiteral("xyz");
    screen.form.revalidate();
    EXPECT_EQ(screen.shown("nameField"), "Location Name already Exists");
    EXPECT_FALSE(screen.form.validate());

    // The rule would still reject "xyz", so the message goes because of the reset and not because
    // the text became valid.
    screen.form.reset();
    EXPECT_EQ(screen.shown("nameField"), "");
    EXPECT_FALSE(screen.form.isEdited());
}

TEST(Form, OtherEditorsCountTheUsersChangesOnly) {
    auto* notes = new QPlainTextEdit;
    auto* kind = new QComboBox;
    kind->addItems({QString(), QStringLiteral("Cold room")});
    QWidget screen;
    auto* column = new QVBoxLayout(&screen);
    // The fields live on the stack but get screen as parent through the layout. Declared after it,
    // they are destroyed first and leave its child list, so screen doesn't delete them again.
    LabeledField notesField(QString(), notes);
    LabeledField kindField(QStringLiteral("Kind"), kind);
    kindField.setTextRule([](const QString& t) { return t.isEmpty() ? QStringLiteral("Pick a kind") : QString(); });
    column->addWidget(&notesField);
    column->addWidget(&kindField);
    Form form(Validation::onUserInteraction);
    form.add(&notesField);
    form.add(&kindField);
    screen.show();

    EXPECT_EQ(notesField.label(), nullptr);
    notes->setPlainText(QStringLiteral("filled in"));
    kind->setCurrentIndex(1);
    EXPECT_FALSE(form.isEdited());

    // Puts the cursor behind the text, so the "!" is appended rather than typed in front.
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, "!");
    EXPECT_TRUE(notesField.isEdited());
    EXPECT_EQ(notesField.text(), "filled in!");
    QTest::keyClick(kind, Qt::Key_Up); // the user picks the empty entry
    ASSERT_EQ(kind->currentIndex(), 0);
    EXPECT_EQ(kindField.errorText(), "Pick a kind");
}

} // namespace
} // namespace qv
