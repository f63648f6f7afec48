// The yardstick of the start-up figures: a bare Qt window that paints one frame and quits.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class OneFrame : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        if (!painted_) {
            painted_ = true;
            QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
        }
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OneFrame window;
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
