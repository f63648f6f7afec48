/*
 * Runs a camera page that opens the first available camera, shows its live picture and hands the
 * path of a captured photo to whoever pushed the page. The constructor builds three stacked states
 * (error, opening, ready) and starts openCamera(), whose outcome showState() puts on screen. The
 * capture button starts capture(), which pops the page with the file as its result, and pickWith()
 * receives that result on the other side. Both coroutines can outlive the page, so they check a
 * QPointer to it after each wait before touching members.
 */
#include "widgets/camera/native_camera_picker.h"

#include "core/async/spawn.h"
#include "core/platform/camera_platform.h"
#include "widgets/camera/camera_preview.h"
#include "widgets/camera/photo_app_bar.h"
#include "widgets/camera/photo_glyphs.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/snack_bar_service.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_theme.h"

#include <QFile>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kCaptureSize = 64;
constexpr int kCaptureMargin = 24;

// Rethrows to recover the exception's type, which needs a non-null pointer; both callers check for
// one first.
QString reasonOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const CameraError& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The box is returned without a parent; the layout it is added to supplies one.
QWidget* centred(QWidget* child) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

} // namespace

NativeCameraPicker::NativeCameraPicker(QWidget* parent)
    : NativeCameraPicker(Look{QStringLiteral("Camera")}, parent) {}

NativeCameraPicker::NativeCameraPicker(const Look& look, QWidget* parent)
    : QWidget(parent)
    , states_(new QStackedLayout)
    , errorLabel_(new PlainLabel)
    , opening_(centred(new Spinner(AppTheme::current().colors.primary, 40)))
    , ready_(new QWidget)
    , preview_(new CameraPreview)
    , captureButton_(new QToolButton(ready_))
    , leave_(new QToolButton(this)) {
    const AppTheme& theme = AppTheme::current();
    setObjectName(QStringLiteral("nativeCameraPicker"));
    setAutoFillBackground(true);

    errorLabel_->setObjectName(QStringLiteral("cameraErrorText"));
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setWordWrap(true);
    opening_->setObjectName(QStringLiteral("cameraOpening"));

    auto* column = new QVBoxLayout(ready_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // In this look the title bar belongs to the ready page alone, so the other two states depend
    // on the floating back button. The dark look puts its bar above all three.
    if (!look.titledDark) {
        column->addWidget(new PhotoAppBar(look.title, {}, ready_));
    }
    column->addWidget(preview_, 1);
    // The button is a child of ready_ but is not in its column, so it floats over the preview and
    // placeCaptureButton() must position it.
    captureButton_->setObjectName(QStringLiteral("captureButton"));
    captureButton_->setToolTip(QStringLiteral("Take picture"));
    captureButton_->setFixedSize(kCaptureSize, kCaptureSize);
    captureIcon_ = photoGlyphIcon(PhotoGlyph::camera, 28, theme.colors.onPrimary, devicePixelRatioF());
    captureButton_->setIcon(captureIcon_);
    captureButton_->setIconSize(QSize(28, 28));
    captureButton_->setFocusPolicy(Qt::StrongFocus);
    // A radius of half the fixed size, 64 / 2 = 32, makes the square button a circle.
    captureButton_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }"
                                                 "QToolButton:focus { border: 3px solid %3; }"
                                                 "QToolButton:disabled { background: %4; }")
                                      .arg(theme.colors.primary.name())
                                      .arg(kCaptureSize / 2)
                                      .arg(theme.colors.onPrimary.name(), theme.colors.outline.name()));
    connect(captureButton_, &QToolButton::clicked, this, [this] { spawn(capture()); });

    // Without a title bar the failed and opening states still offer a way back to the mouse.
    leave_->setObjectName(QStringLiteral("cameraLeave"));
    leave_->setToolTip(QStringLiteral("Back"));
    leave_->setAutoRaise(true);
    leave_->setIcon(photoGlyphIcon(PhotoGlyph::arrowBack, 24, theme.colors.onSurface, devicePixelRatioF()));
    leave_->setIconSize(QSize(24, 24));
    leave_->move(8, 8);
    connect(leave_, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) {
            nav->maybePop();
        }
    });

    // The order of these three calls fixes the indices showState() uses: 0 for the error, 1 for
    // opening, 2 for ready.
    states_->addWidget(centred(errorLabel_));
    states_->addWidget(opening_);
    states_->addWidget(ready_);
    if (look.titledDark) {
        QPalette dark = palette();
        dark.setColor(QPalette::Window, Qt::black);
        dark.setColor(QPalette::WindowText, Qt::white);
        setPalette(dark);
        errorLabel_->setStyleSheet(QStringLiteral("color: white;"));
        // Created only for the dark look; elsewhere a null captureRing_ is how the code recognises
        // the other look. The offset (64 - 32) / 2 = 16 centres it in the button.
        captureRing_ = new Spinner(theme.colors.onPrimary, 32, captureButton_);
        captureRing_->setObjectName(QStringLiteral("captureRing"));
        captureRing_->move((kCaptureSize - 32) / 2, (kCaptureSize - 32) / 2);
        captureRing_->hide();
        auto* bar = new PhotoAppBar(look.title, {}, this);
        bar->setObjectName(QStringLiteral("cameraAppBar"));
        bar->setColors(Qt::black, Qt::white);
        auto* page = new QVBoxLayout(this);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);
        page->addWidget(bar);
        page->addLayout(states_, 1);
        delete leave_;
        leave_ = bar->backButton(); // the bar's own back arrow takes the place of the floating one
    } else {
        setLayout(states_);
    }
    // These come last because both work on the widgets and the stack built above.
    showState();
    spawn(openCamera());
}

NativeCameraPicker::~NativeCameraPicker() = default;

QCoro::Task<std::optional<QString>> NativeCameraPicker::pick(QWidget* context) {
    return pickWith(context, new NativeCameraPicker, kRouteName);
}

// Takes over the page: it is deleted here when there is no navigator to push it on, and otherwise
// handed to the navigator. Leaving without a photo gives nullopt.
QCoro::Task<std::optional<QString>> NativeCameraPicker::pickWith(QWidget* context, NativeCameraPicker* page,
                                                                 const QString& routeName) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        delete page;
        co_return std::nullopt;
    }
    auto pushed = nav->pushForResult(page, routeName);
    const auto answer = co_await std::move(pushed);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return answer->toString();
}

QCoro::Task<> NativeCameraPicker::openCamera() {
    QPointer<NativeCameraPicker> self(this);
    CameraPlatform& platform = CameraPlatform::instance();
    std::exception_ptr failure;
    try {
        const QList<CameraDescription> cameras = co_await platform.availableCameras();
        if (!self) {
            co_return;
        }
        if (cameras.isEmpty()) {
            error_ = QStringLiteral("No camera found on this device.");
            showState();
            co_return;
        }
        auto opening = platform.open(cameras.constFirst());
        std::unique_ptr<CameraSession> session = co_await std::move(opening);
        if (!self) {
            co_return; // the page went while the camera opened: released here
        }
        // The page owns the session, while the preview only watches it through a QPointer. The
        // session must be in place before showState() reveals the capture button, because
        // capture() does nothing without one.
        controller_ = std::move(session);
        preview_->setSession(controller_.get());
        initialised_ = true;
        showState();
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure may arrive after the page has gone, in which case there is nowhere to show it.
    if (failure && self) {
        error_ = QStringLiteral("Camera error: ") + reasonOf(failure);
        showState();
    }
}

QCoro::Task<> NativeCameraPicker::capture() {
    // Ignores a request made before the camera is open or while an earlier capture is still
    // running.
    if (!controller_ || capturing_) {
        co_return;
    }
    QPointer<NativeCameraPicker> self(this);
    capturing_ = true;
    captureButton_->setEnabled(false);
    showCaptureRing(true);
    QString file;
    std::exception_ptr failure;
    try {
        file = co_await controller_->capture();
    } catch (...) {
        failure = std::current_exception();
    }
    // This test comes before any member is touched. After a failure there is no path to remove, as
    // file was never assigned.
    if (!self) {
        if (!failure) {
            QFile::remove(file); // nobody is left to take the picture
        }
        co_return;
    }
    // Restored on success and failure alike, so after a failed capture the user can try again on
    // the same page.
    capturing_ = false;
    captureButton_->setEnabled(true);
    showCaptureRing(false);
    if (failure) {
        if (RootWindow* root = RootWindow::of(this)) {
            root->snackBars().showSnackBar(SnackBarOptions{QStringLiteral("Capture failed: ") + reasonOf(failure)});
        }
        co_return;
    }
    Navigator* nav = Navigator::of(this);
    // A successful pop passes the file on to the caller awaiting pickWith(). If the result cannot
    // be delivered, the photo is deleted rather than left behind.
    if (!nav || !nav->popWithResult(this, file)) {
        QFile::remove(file);
    }
}

// An error takes precedence over everything else, then the opening state lasts until initialised_
// is set. Call it after changing error_ or initialised_, as nothing else switches the page.
void NativeCameraPicker::showState() {
    if (!error_.isEmpty()) {
        errorLabel_->setText(error_);
        states_->setCurrentIndex(0);
    } else if (!initialised_) {
        states_->setCurrentIndex(1);
    } else {
        states_->setCurrentIndex(2);
        placeCaptureButton();
        // The button overlaps the preview, so it has to be on top to be seen and clicked; the
        // focus lets the keyboard trigger it.
        captureButton_->raise();
        captureButton_->setFocus();
    }
    if (!captureRing_) {
        // The ready page has its own title bar, so the floating arrow shows only in the other two
        // states. It is raised because the stacked page covers the same area.
        leave_->setVisible(states_->currentIndex() != 2);
        leave_->raise();
    }
}

// Does nothing in the look without a ring. Otherwise the icon is blanked while the ring turns, so
// the two do not overlap, and then restored from captureIcon_.
void NativeCameraPicker::showCaptureRing(bool shown) {
    if (captureRing_) {
        captureRing_->setVisible(shown);
        captureButton_->setIcon(shown ? QIcon() : captureIcon_);
    }
}

void NativeCameraPicker::placeCaptureButton() {
    // Centred horizontally and 24 pixels above the bottom edge: on a 400x600 page that is x = (400
    // - 64) / 2 = 168 and y = 600 - 64 - 24 = 512.
    captureButton_->move((ready_->width() - kCaptureSize) / 2, ready_->height() - kCaptureSize - kCaptureMargin);
}

void NativeCameraPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the button, so each resize has to move it; showState() does the same when
    // the ready page comes up.
    placeCaptureButton();
}

} // namespace qv
