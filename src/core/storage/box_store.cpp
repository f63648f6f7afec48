/*
 * Manages the boxes open in this process and maps their names to files. init() must set the folder
 * before a box can be opened. openBox() takes the lock, loads the file and only then enters the
 * box in boxes_, where the other calls find it by its lower-case name. closeBox() moves it to
 * closed_, and closeAll() destroys both groups.
 */
#include "core/storage/box_store.h"

#include <QDir>

namespace qv {

BoxStore::~BoxStore() {
    closeAll();
}

BoxStore& BoxStore::instance() {
    static BoxStore store;
    return store;
}

void BoxStore::init(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        throw BoxIoError("Cannot create the box folder " + folder.toStdString() + ".");
    }
    // An absolute path keeps the folder fixed if the working directory changes later.
    folder_ = QDir(folder).absolutePath();
}

QString BoxStore::pathFor(const QString& name, const char* suffix) const {
    if (folder_.isEmpty()) {
        throw BoxError("The box store has no folder yet: call init() first.");
    }
    // Names come from the code, but a separator or a leading dot would still leave the folder.
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/') || name.contains(QChar(0))) {
        throw BoxError("Invalid box name \"" + name.toStdString() + "\".");
    }
    // With the suffix ".box", "Settings" and "settings" both give "<folder>/settings.box".
    return folder_ + u'/' + name.toLower() + QLatin1String(suffix);
}

QString BoxStore::boxFilePath(const QString& name) const {
    return pathFor(name, ".box");
}

QString BoxStore::lockFilePath(const QString& name) const {
    return pathFor(name, ".lock");
}

Box& BoxStore::openBox(const QString& name) {
    if (isBoxOpen(name)) {
        return box(name);
    }
    const QString filePath = boxFilePath(name);
    auto opened =
        std::make_unique<Box>(*this, adapters_, name, filePath, BoxLock::acquire(lockFilePath(name)));
    // If loading throws, the box is destroyed here and never appears in boxes_.
    opened->load();
    // The reference stays valid after the move below, because only the pointer moves and not the
    // Box.
    Box& result = *opened;
    boxes_.emplace(name.toLower(), std::move(opened));
    return result;
}

Box& BoxStore::openBoxSafe(const QString& name) {
    if (isBoxOpen(name)) {
        return box(name);
    }
    try {
        return openBox(name);
    } catch (const BoxLockedError&) {
        // Taken over below if its holder has ended meanwhile; otherwise this throws again.
    }
    return openBox(name);
}

Box& BoxStore::box(const QString& name) const {
    const auto it = boxes_.find(name.toLower());
    if (it == boxes_.end()) {
        throw BoxError("The box \"" + name.toStdString() + "\" is not open.");
    }
    return *it->second;
}

void BoxStore::closeBox(const QString& name) {
    const auto it = boxes_.find(name.toLower());
    if (it == boxes_.end()) {
        return;
    }
    it->second->closeFile();
    closed_.push_back(std::move(it->second));
    boxes_.erase(it);
}

void BoxStore::deleteBoxFromDisk(const QString& name) {
    // Must come first: flock also conflicts between two opens within one process, so the box's own
    // lock would block the one taken next.
    closeBox(name);
    // Holding the lock keeps a box that another process has open from being deleted under it.
    BoxLock lock = BoxLock::acquire(lockFilePath(name));
    BoxFile::remove(boxFilePath(name));
}

void BoxStore::flush() {
    for (const auto& [name, box] : boxes_) {
        box->flush();
    }
}

void BoxStore::closeAll() {
    for (auto& [name, box] : boxes_) {
        box->closeFile();
    }
    boxes_.clear();
    // References to boxes closed earlier end here too.
    closed_.clear();
}

} // namespace qv
