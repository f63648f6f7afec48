#include "core/app/app_identity.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qv::applyApplicationIdentity();
    QApplication::setApplicationDisplayName(QStringLiteral("Quarvel"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quarvel"));
    auto* label = new QLabel(QStringLiteral("Quarvel"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
