#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>


namespace qv::test {

// Points HOME and the XDG folders at a new temporary folder, so no two tests share settings, boxes
// or logs. The folder goes when it ends; the variables stay until the next folder replaces them.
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
};

} // namespace qv::test
