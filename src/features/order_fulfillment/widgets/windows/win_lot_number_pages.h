#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace qv {

namespace win_scan {
class BusyButton;
}

// One lot or serial number from a keyboard-wedge scanner or a QR code on a photo. A decoded code fills
// the field for the user to confirm. Closes with the trimmed text, or with nothing by the back action.
class WinLotNumberScannerPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("WinLotNumberScannerPage");

    explicit WinLotNumberScannerPage(QWidget* parent = nullptr);

    static QCoro::Task<std::optional<QString>> open(QWidget* context);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit(const QString& text);
    QCoro::Task<> scanWithCamera();

    QLineEdit* value_;
    win_scan::BusyButton* camera_;
};

// The text lines of a photo to pick one from, edit and use; or a value typed by hand. Closes with the
// trimmed text, or with nothing by the back action.
class WinLotNumberOcrPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("WinLotNumberOcrPage");

    explicit WinLotNumberOcrPage(QWidget* parent = nullptr);

    static QCoro::Task<std::optional<QString>> open(QWidget* context);

    // "3 results — tap one to use it".
    static QString resultsHeading(qsizetype count);

    QStringList results() const { return results_; }
    bool isBusy() const { return busy_; }

private:
    QCoro::Task<> captureAndScan();
    QCoro::Task<> selectResult(QString text);
    void submitManual(const QString& text);
    void showResults();
    void showError(const QString& text);

    bool busy_ = false;
    QStringList results_;
    win_scan::BusyButton* capture_;
    QLabel* error_;
    QLabel* heading_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    QLineEdit* manual_;
};

} // namespace qv
