#pragma once

#include <QCoroTask>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;
class QToolButton;

namespace qv {

class CameraPreview;
class CameraSession;
class PlainLabel;

// A full page that takes one photo with the first camera and answers its file (a temporary file
// that the caller owns from then on), or nothing when left without one. Opens the camera as soon as
// it is made and releases it when it goes.
class NativeCameraPicker : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("NativeCameraPicker");

    explicit NativeCameraPicker(QWidget* parent = nullptr);
    ~NativeCameraPicker() override;

    // Pushes a picker on the navigator of the context and waits for its answer.
    static QCoro::Task<std::optional<QString>> pick(QWidget* context);

    bool isInitialised() const { return initialised_; }
    QString errorText() const { return error_; }
    CameraPreview* preview() const { return preview_; }

protected:
    // How a page built on the picker looks: its title, always above every state on black with white
    // text, and a progress ring in the capture button while a picture is taken.
    struct Look {
        QString title;
        bool titledDark = false;
    };
    NativeCameraPicker(const Look& look, QWidget* parent);
    // Pushes the page and waits for its file.
    static QCoro::Task<std::optional<QString>> pickWith(QWidget* context, NativeCameraPicker* page,
                                                        const QString& routeName);

    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> openCamera();
    QCoro::Task<> capture();
    void showState();
    void placeCaptureButton();
    void showCaptureRing(bool shown);

    std::unique_ptr<CameraSession> controller_;
    bool initialised_ = false;
    QString error_;
    bool capturing_ = false;

    QStackedLayout* states_;
    PlainLabel* errorLabel_;
    QWidget* opening_;
    QWidget* ready_;
    CameraPreview* preview_;
    QToolButton* captureButton_;
    QToolButton* leave_;
    QWidget* captureRing_ = nullptr;
    QIcon captureIcon_;
};

} // namespace qv
