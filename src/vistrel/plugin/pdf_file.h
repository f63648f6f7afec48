#pragma once

#include "vistrel/plugin/image_codec.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <memory>
#include <string>

namespace vistrel {

// A PDF document loaded from bytes, for the length of one call. Create and use it on one thread.
class PdfFile {
public:
    explicit PdfFile(const Bytes& bytes);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    bool isLoaded() const;
    // Why the document did not load.
    std::string errorText() const;

    int pageCount() const;
    // The page's size in points, as the document gives it.
    QSizeF pageSize(int page) const;
    // The page drawn at exactly `size` pixels over opaque white; null when rendering fails.
    QImage render(int page, QSize size);

private:
    QByteArray data_;
    QBuffer buffer_;
    std::unique_ptr<QPdfDocument> document_;
};

} // namespace vistrel
