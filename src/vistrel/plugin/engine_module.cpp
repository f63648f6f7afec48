/*
 * Loads the OCR and PDF modules on demand and turns their exported factory functions into owned
 * objects. Both Create and Open go through EngineModuleEntry, which remembers its outcome per
 * module, so only the first request touches the disk.
 */
#include "vistrel/plugin/engine_module.h"

#include "vistrel/plugin/ocr_engine.h"
#include "vistrel/plugin/pdf_file.h"

#include <QFileInfo>
#include <QLibrary>
#include <QtGlobal>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

namespace vistrel {

namespace {

// The folder of the library this code is linked into: the plug-in's, beside the executable.
QString OwnFolder() {
    Dl_info info{};
    // dladdr maps the address of a function in this library to the file it was loaded from; it
    // returns 0 when it finds none.
    if (dladdr(reinterpret_cast<void*>(&EngineModuleEntry), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

void* EngineModuleEntry(const char* module, const char* entry) {
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    // The lock is held through the load as well, so two first calls cannot load the same module
    // twice.
    const std::lock_guard lock(mutex);
    // The key is the module alone: a later call with another entry name would get the function
    // found first.
    const auto found = loaded.find(module);
    if (found != loaded.end()) {
        return found->second;
    }
    // Never unloaded: what the module made lives until the process ends.
    QLibrary library(OwnFolder() + QLatin1Char('/') + QLatin1String(module));
    void* function = library.load() ? reinterpret_cast<void*>(library.resolve(entry)) : nullptr;
    if (!function) {
        qWarning("vistrel: the engine module %s is not available: %s", module,
                 qPrintable(library.errorString()));
    }
    // A failure is stored too, as null, so it is neither retried nor reported again.
    loaded.emplace(module, function);
    return function;
}

std::unique_ptr<OcrEngine> OcrEngine::Create() {
    const auto factory = reinterpret_cast<OcrEngineFactory>(EngineModuleEntry(kOcrEngineModule, kOcrEngineFactory));
    return std::unique_ptr<OcrEngine>(factory ? factory() : nullptr);
}

std::unique_ptr<PdfFile> PdfFile::Open(const Bytes& bytes) {
    const auto factory = reinterpret_cast<PdfFileFactory>(EngineModuleEntry(kPdfModule, kPdfFileFactory));
    return std::unique_ptr<PdfFile>(factory ? factory(bytes) : nullptr);
}

} // namespace vistrel
