#pragma once

#include <QWidget>

#include <memory>

namespace qv {

class ModalFocusScope;
class Spinner;

// The full-screen loader layer: while raised it covers the whole client, takes all input, and the
// back action is ignored.
class LoaderLayer : public QWidget {
    Q_OBJECT
public:
    explicit LoaderLayer(QWidget* root);
    ~LoaderLayer() override;

    void raiseLayer();
    void lowerLayer();
    bool isRaised() const { return raised_; }

signals:
    void raisedChanged(bool raised);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Spinner* spinner_;
    bool raised_ = false;
    std::unique_ptr<ModalFocusScope> keyboard_;
};

} // namespace qv
