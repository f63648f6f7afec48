// The PDF module of the plug-in, loaded at the first PDF call.
#include "vistrel/plugin/pdf_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfDocument>

namespace vistrel {

namespace {

// Renders a PDF held in memory through QPdfDocument. The order of the members matters: buffer_
// reads data_ and the document reads buffer_, so they are built in that order and destroyed in
// reverse. Copying is ruled out because buffer_ points at this object's own data_.
class QtPdfFile : public PdfFile {
public:
    explicit QtPdfFile(const Bytes& bytes);
    ~QtPdfFile() override;
    QtPdfFile(const QtPdfFile&) = delete;
    QtPdfFile& operator=(const QtPdfFile&) = delete;

    bool isLoaded() const override;
    std::string errorText() const override;
    int pageCount() const override;
    QSizeF pageSize(int page) const override;
    QImage render(int page, QSize size) override;

private:
    QByteArray data_;
    QBuffer buffer_;
    std::unique_ptr<QPdfDocument> document_;
};

// Copies the bytes, so the caller's may go once this returns. A failed load does not throw here;
// isLoaded and errorText tell of it.
QtPdfFile::QtPdfFile(const Bytes& bytes)
    : data_(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
    , buffer_(&data_)
    , document_(std::make_unique<QPdfDocument>()) {
    buffer_.open(QIODevice::ReadOnly);
    // A buffer is random access, so the document loads before this returns.
    document_->load(&buffer_);
}

QtPdfFile::~QtPdfFile() {
    // The document reads from the buffer until it is closed.
    document_->close();
}

bool QtPdfFile::isLoaded() const {
    return document_->status() == QPdfDocument::Status::Ready;
}

std::string QtPdfFile::errorText() const {
    switch (document_->error()) {
    case QPdfDocument::Error::None:
        // With no error recorded the status may still be other than Ready, and the text then says
        // so.
        return isLoaded() ? "No error" : "The document did not load";
    case QPdfDocument::Error::DataNotYetAvailable:
        return "Data not yet available";
    case QPdfDocument::Error::FileNotFound:
        return "File not found";
    case QPdfDocument::Error::InvalidFileFormat:
        return "Invalid file format";
    case QPdfDocument::Error::IncorrectPassword:
        return "Incorrect password";
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return "Unsupported security scheme";
    case QPdfDocument::Error::Unknown:
        break;
    }
    return "Unknown error";
}

int QtPdfFile::pageCount() const {
    return document_->pageCount();
}

// The size is in points of 1/72 inch, so an A4 page gives about 595 x 842.
QSizeF QtPdfFile::pageSize(int page) const {
    return document_->pagePointSize(page);
}

// A null image means failure, either of rendering the page or of allocating the white canvas.
QImage QtPdfFile::render(int page, QSize size) {
    const QImage rendered = document_->render(page, size);
    if (rendered.isNull()) {
        return {};
    }
    // Transparent areas of the page come out white.
    QImage opaque(size, QImage::Format_RGB32);
    if (opaque.isNull()) {
        return {};
    }
    // RGB32 keeps no alpha, so the page is blended over white: a black pixel of alpha 128 ends up
    // mid grey, about 127.
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, rendered);
    return opaque;
}

} // namespace

} // namespace vistrel

// C linkage keeps the name unmangled, so it can be looked up at run time. The caller owns the
// object and must delete it. The pointer is not null even when the load failed, so isLoaded has to
// be asked before the pages are used.
extern "C" Q_DECL_EXPORT vistrel::PdfFile* VistrelOpenPdf(const vistrel::Bytes& bytes) {
    return new vistrel::QtPdfFile(bytes);
}
