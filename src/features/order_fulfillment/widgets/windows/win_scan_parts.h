#pragma once

#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "vistrel/client/carcass_tag_line.h"

#include <QCoroTask>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace qv {

class DraggableSheet;
class Navigator;

namespace win_scan {

enum class Glyph { documentScanner, qrScanner, keyboard, camera, search, check, chevronRight };
QIcon glyphIcon(Glyph glyph, int size, const QColor& color);

// A photo the camera page answered: ours to delete once read, whatever happens meanwhile.
class TakenPhoto {
public:
    explicit TakenPhoto(std::optional<QString> path)
        : path_(std::move(path)) {}
    ~TakenPhoto();
    TakenPhoto(const TakenPhoto&) = delete;
    TakenPhoto& operator=(const TakenPhoto&) = delete;

    const std::optional<QString>& path() const { return path_; }

private:
    std::optional<QString> path_;
};

// Ends a page's busy state however its scan ends (a result, nothing, an error), if the page is still there.
class BusyScope {
public:
    BusyScope(QObject* page, std::function<void()> clear)
        : page_(page)
        , clear_(std::move(clear)) {}
    ~BusyScope() {
        if (page_) {
            clear_();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<QObject> page_;
    std::function<void()> clear_;
};

// A button with an icon before its text that turns the icon into a small turning ring, and takes the
// busy text if one is given, while it waits; it is disabled meanwhile.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { filled, outlined };

    BusyButton(Kind kind, Glyph glyph, const QString& text, const QString& busyText = {}, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

private:
    void restyle();
    void drawRing();

    Kind kind_;
    Glyph glyph_;
    QString text_;
    QString busyText_;
    bool busy_ = false;
    int angle_ = 0;
    QTimer turn_;
};

// The column of a scanning page under its app bar: the page's layout holds the bar and `body`, and
// the body scrolls `column`.
struct PageFrame {
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
};
PageFrame buildPage(QWidget* page, const QString& title);

// A line edit with its label above it and a glyph in front.
QLineEdit* addField(QVBoxLayout* column, const QString& objectName, const QString& label, Glyph glyph);
// An action button at the end of the field.
QAction* addFieldAction(QLineEdit* field, const QString& objectName, Glyph glyph, const QString& toolTip);
// A text in the theme's error colour, hidden while empty.
QLabel* addErrorLine(QVBoxLayout* column, const QString& objectName);
void addDivider(QVBoxLayout* column);

// The sheet of a carcass page's recent lookups over its body: from 0.15 up to 0.92, resting at 0.45 and
// 0.92. Select closes the page with the record; "Continue Scanning" lowers the sheet and then runs
// `afterContinue`.
inline constexpr double kSheetMin = 0.15;
inline constexpr double kSheetMax = 0.92;
inline constexpr double kSheetResults = 0.45;
inline constexpr int kRaiseMs = 300;
inline constexpr int kLowerMs = 250;
DraggableSheet* addResultsSheet(QWidget* page, QWidget* body, std::function<void()> afterContinue = {});
// Brings the results into view.
void raiseResults(DraggableSheet* sheet);

// Unless the button is busy already: keeps it busy while a photo from the camera page titled "Scan QR
// code" is taken and its QR code read. The code, or none when no photo came or the page went meanwhile;
// a photo without a code shows `noCodeNotice` for 4 seconds.
QCoro::Task<std::optional<QString>> scanQrWithCamera(QWidget* page, BusyButton* button, QString noCodeNotice);

// Takes a photo from the camera page with the title and reads its text lines; the photo is deleted
// after. None when no photo came or the page went meanwhile; a failing reading throws.
QCoro::Task<std::optional<QList<CarcassTagLine>>> readPhotoLines(QWidget* page, QString title);

// Pushes the page on the navigator of the context and waits for the value it closes with.
QCoro::Task<std::optional<QVariant>> pushForValue(QWidget* context, QWidget* page, const QString& routeName);
// Closes the page with the value, when it is the navigator's current page.
void closeWith(QWidget* page, const QVariant& value);

template <typename T>
QCoro::Task<std::optional<T>> pushFor(QWidget* context, QWidget* page, QString routeName) {
    auto pushed = pushForValue(context, page, routeName);
    const std::optional<QVariant> answer = co_await std::move(pushed);
    if (!answer || !answer->canConvert<T>()) {
        co_return std::nullopt;
    }
    co_return answer->value<T>();
}

} // namespace win_scan
} // namespace qv
