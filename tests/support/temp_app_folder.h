#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>

namespace qv::test {

// Points HOME and the XDG folders at a new temporary folder for as long as it lives, so no two
// tests share settings, boxes or logs. The previous values come back when it ends.
class TempAppFolder {
public:
    TempAppFolder();
    ~TempAppFolder();
    TempAppFolder(const TempAppFolder&) = delete;
    TempAppFolder& operator=(const TempAppFolder&) = delete;

    QString root() const { return dir_.path(); }
    // QStandardPaths::AppDataLocation as the code under test sees it.
    static QString appDataPath();

private:
    QTemporaryDir dir_;
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

} // namespace qv::test
