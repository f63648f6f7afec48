#pragma once

#include <QCoroTask>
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
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> openCamera();
    QCoro::Task<> capture();
    void showState();
    void placeCaptureButton();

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
};

} // namespace qv
