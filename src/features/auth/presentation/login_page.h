#pragma once

#include "features/auth/presentation/connection_banner.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>

namespace qv {

class Timer;
class LoginPageForm;
class ResponsiveBuilder;

// The employee-ID sign-in page ("/login"). On opening it tests the configured server once and shows
// the outcome in a banner, (re)starts the presence connection and asks for the location. Desktop
// and tablet landscape submit after a short busy pause; tablet portrait and mobile at once.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    using Status = ConnectionBanner::Status;
    // How long after a failed server test the page tests again.
    static constexpr std::chrono::milliseconds kRecheckInterval{5'000};
    // The busy pause of a desktop or tablet-landscape submit before the ID is checked.
    static constexpr std::chrono::milliseconds kSubmitPause{500};

    explicit LoginPage(QWidget* parent = nullptr);
    ~LoginPage() override;

    Status status() const { return banner_->status(); }
    ConnectionBanner* banner() const { return banner_; }
    LoginPageForm* form() const { return form_; }
    ResponsiveBuilder* layouts() const { return layouts_; }
    // A failed server test waits to be made again.
    bool isRecheckWaiting() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> _checkConnection(QPointer<LoginPage> self);
    static QCoro::Task<> submitAfterPause(QPointer<LoginPage> self);
    void submit();
    void openPin();
    void openSettings();
    void placeBanner();

    LoginPageForm* form_ = nullptr;
    bool submitting_ = false; // Enter under the overlay must not open a second PIN screen
    ResponsiveBuilder* layouts_ = nullptr;
    ConnectionBanner* banner_ = nullptr;
    std::unique_ptr<Timer> recheck_; // the page's: no test runs after it
};

} // namespace qv
