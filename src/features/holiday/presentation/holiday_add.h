#pragma once

#include "core/json/json.h"
#include "features/home/pages/page_descriptor.h"
#include "widgets/forms/press_guard.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace qv {

// The page that records a new holiday: name, date (today to start with) and notes. Saving adds it
// to the app-wide list and goes back; a failure keeps the page and its input.
class HolidayAdd : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNameRequired = QStringLiteral("Name is required");

    // `backPage`: the page to show on leaving; without one, the shell's empty page.
    explicit HolidayAdd(PageDescriptor backPage = {}, QWidget* parent = nullptr);

    // A page that goes back to the calendar.
    static PageDescriptor descriptor(const QString& returnTo = {});

    QToolButton* backButton() const { return back_; }
    QLineEdit* nameField() const { return name_; }
    QPushButton* dateField() const { return date_; }
    QPlainTextEdit* notesField() const { return notes_; }
    // Null without the create right.
    QPushButton* saveButton() const { return save_; }
    QString nameError() const;
    QDate selectedDate() const { return selected_; }

private:
    QWidget* buildCard();
    QWidget* buildBottomBar();
    bool validateName();
    void leave();
    QCoro::Task<> pickDate();
    // The new-holiday payload, keys in the back end's order.
    ordered_json payload() const;
    QCoro::Task<> save();

    PageDescriptor backPage_;
    QDate selected_;
    QToolButton* back_;
    QLineEdit* name_ = nullptr;
    QLabel* nameError_ = nullptr;
    QPushButton* date_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* save_ = nullptr;
    PressGuard busy_{this};
};

} // namespace qv
