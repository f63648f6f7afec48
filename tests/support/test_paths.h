#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace qv::test {

// A path the build hands over relative to the test executable's folder (see tests/CMakeLists.txt),
// made absolute, so a test finds it from any working folder.
inline QString besideTestExecutable(const char* relativePath) {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromUtf8(relativePath));
}

} // namespace qv::test
