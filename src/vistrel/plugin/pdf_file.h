#pragma once

#include "vistrel/plugin/image_codec.h"

#include <QImage>
#include <QSizeF>
#include <memory>
#include <string>

namespace vistrel {

// A PDF document loaded from bytes, for the length of one call. Create and use it on one thread.
// It comes from the PDF module beside the plug-in, loaded by the first Open().
class PdfFile {
public:
    // The document of the bytes, loaded or not; none when the PDF module is missing.
    static std::unique_ptr<PdfFile> Open(const Bytes& bytes);

    virtual ~PdfFile() = default;

    virtual bool isLoaded() const = 0;
    // Why the document did not load.
    virtual std::string errorText() const = 0;

    virtual int pageCount() const = 0;
    // The page's size in points, as the document gives it.
    virtual QSizeF pageSize(int page) const = 0;
    // The page drawn at exactly `size` pixels over opaque white; null when rendering fails.
    virtual QImage render(int page, QSize size) = 0;
};

// The module's exported function: the document of the bytes, owned by the caller.
using PdfFileFactory = PdfFile* (*)(const Bytes& bytes);
inline constexpr char kPdfModule[] = "vistrel_pdf";
inline constexpr char kPdfFileFactory[] = "VistrelOpenPdf";

} // namespace vistrel
