#pragma once

#include "core/storage/box.h"
#include "core/storage/box_adapter_registry.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace qv {

// The box store: a folder of boxes, the record adapters, and the boxes open in this process.
// A box "Name" lives in "<folder>/name.box" (the name in lower case) beside its lock file
// "<folder>/name.lock", which is flock-ed for as long as the box is open. Box names are
// case-insensitive. All calls are synchronous and made from one thread.
class BoxStore {
public:
    BoxStore() = default;
    ~BoxStore();
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    // The store of the application.
    static BoxStore& instance();

    // Uses (and creates) this folder for the boxes opened from now on. Throws BoxIoError.
    void init(const QString& folder);
    const QString& folder() const { return folder_; }

    // Throws BoxError when the type id or the record type has an adapter already.
    void registerAdapter(std::unique_ptr<BoxTypeAdapter> adapter) { adapters_.add(std::move(adapter)); }
    template <typename Adapter, typename... Args> void registerAdapter(Args&&... args) {
        registerAdapter(std::make_unique<Adapter>(std::forward<Args>(args)...));
    }
    bool isAdapterRegistered(int typeId) const { return adapters_.contains(typeId); }
    const BoxAdapterRegistry& adapters() const { return adapters_; }

    // Opens the box, or returns it when it is open already. Throws BoxLockedError when another live
    // process has it open (a lock file left by a dead one is taken over), BoxIoError, or BoxError
    // (no init, a bad name, a record type without adapter, a file that is no box file).
    Box& openBox(const QString& name);
    // Start-up opening: like openBox, but after a BoxLockedError it tries once more, for a holder
    // that was just ending. A lock held by a live process is never removed; the second error
    // reaches the caller.
    Box& openBoxSafe(const QString& name);
    bool isBoxOpen(const QString& name) const { return boxes_.contains(name.toLower()); }
    // The open box; throws BoxError when it is not open.
    Box& box(const QString& name) const;

    void closeBox(const QString& name);
    // Closes the box if it is open here and deletes its file. Throws BoxLockedError when another
    // process has it open.
    void deleteBoxFromDisk(const QString& name);
    void flush();
    void closeAll();

    QString boxFilePath(const QString& name) const;
    QString lockFilePath(const QString& name) const;

private:
    QString pathFor(const QString& name, const char* suffix) const;

    QString folder_;
    BoxAdapterRegistry adapters_;
    std::map<QString, std::unique_ptr<Box>> boxes_;
    // Closed boxes stay allocated so references handed out earlier never dangle; they are emptied.
    std::vector<std::unique_ptr<Box>> closed_;
};

} // namespace qv
