// The imaging operations behind the channel's methods. Each one answers exactly once and turns its
// own failures into the method's error reply.
#include "vistrel/plugin/card_number_mask.h"
#include "vistrel/plugin/image_codec.h"
#include "vistrel/plugin/ocr_engine.h"
#include "vistrel/plugin/pdf_file.h"
#include "vistrel/plugin/vistrel_plugin.h"
#include "vistrel/plugin/watermark_geometry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {

namespace {

using Bytes = VistrelPlugin::Bytes;

// Large enough for any photo, small enough that a call cannot exhaust memory.
constexpr off_t kMaxImageFileBytes = off_t{64} * 1024 * 1024;
// The longest side, in pixels, that a rendered PDF page may have.
constexpr double kMaxPdfSide = 3000.0;
// OcrWord carries no confidence, so the reply states this fixed value for each word.
constexpr double kWordConfidence = 0.9;
constexpr char kNoPdfSupport[] = "PDF support not available";

// Closes the descriptor on every way out of the reading function. A negative value stands for a
// failed open and is not closed; copying is deleted because two owners would close the same
// descriptor twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The whole of a regular file of at most kMaxImageFileBytes; none for anything else. Opened without
// blocking and checked on the open descriptor, so a FIFO or device never stalls the plug-in thread.
std::optional<Bytes> ReadImageFile(const std::string& path) {
    // c_str() ends at the first NUL for the system call, so a path of "a.png", NUL and more text
    // would otherwise open "a.png".
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // The order matters: fstat needs a valid descriptor, and `status` is meaningful only once
    // fstat has succeeded. A file of size 0 passes and gives empty bytes, which then fail at
    // decoding.
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxImageFileBytes) {
        return std::nullopt;
    }
    Bytes bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    // read may deliver less than asked for, so the loop goes on from `done`; a call interrupted by
    // a signal is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        // The file ended before the size fstat gave, for instance because it was shortened
        // meanwhile. What was read is kept.
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Drops the unread tail: with 1000 bytes announced and 600 read, 600 remain. A file that grew
    // meanwhile is read only up to the announced size.
    bytes.resize(done);
    return bytes;
}

// Keeps a word with at least one ASCII letter or digit: "a-1" stays, "***" goes, and so does a
// word written wholly in non-ASCII characters. The explicit ranges do not depend on the locale and
// are well defined for negative char values.
bool IsRetained(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

EncodableMap BoxMap(const OcrRect& box) {
    return {{"height", static_cast<double>(box.height)},
            {"left", static_cast<double>(box.x)},
            {"top", static_cast<double>(box.y)},
            {"width", static_cast<double>(box.width)}};
}

// The separator goes in only when text is already there, so the result neither starts nor ends
// with one as long as the parts are not empty, which retained words guarantee.
void AppendJoined(std::string& text, const std::string& part, char separator) {
    if (!text.empty()) {
        text += separator;
    }
    text += part;
}

// The block of one line, or none when the line has no retained word.
std::optional<EncodableMap> BlockOf(const OcrLine& line, std::string& lineText) {
    // `lineText` is appended to, so the caller must pass it in empty.
    EncodableList elements;
    double confidenceSum = 0;
    for (const auto& word : line.words) {
        if (!IsRetained(word.text)) {
            continue;
        }
        elements.emplace_back(EncodableMap{
            {"boundingBox", BoxMap(word.box)}, {"confidence", kWordConfidence}, {"text", word.text}});
        AppendJoined(lineText, word.text, ' ');
        confidenceSum += kWordConfidence;
    }
    if (elements.empty()) {
        return std::nullopt;
    }
    // The box of the line's first word, retained or not.
    const EncodableMap box = BoxMap(line.words.front().box);
    // The early return above rules out a division by zero, and the size has to be read before
    // `elements` is moved into the map below.
    const double confidence = confidenceSum / static_cast<double>(elements.size());
    EncodableMap lineMap{{"boundingBox", box},
                         {"confidence", confidence},
                         {"elements", std::move(elements)},
                         {"text", lineText}};
    // Each block holds exactly one line, so box and text appear at both levels with the same
    // values.
    return EncodableMap{{"boundingBox", box},
                        {"lines", EncodableList{std::move(lineMap)}},
                        {"recognizedLanguage", "en"},
                        {"text", lineText}};
}

QImage DrawWatermark(const QImage& image, const std::map<std::string, std::string>& lines) {
    const int width = image.width();
    const int height = image.height();
    const WatermarkGeometry g = WatermarkGeometry::For(width, height, lines.size());
    const std::int64_t canvasHeight = std::int64_t{height} + g.bandHeight;
    // The cap applies to the photo and the band together, so a photo that fits by itself can still
    // be refused: 8192 by 8192 already uses it up, leaving no room for a band. The test against
    // INT_MAX keeps the cast to int below exact.
    if (canvasHeight > INT_MAX || !ImageCodec::FitsPixelCap(width, canvasHeight)) {
        return {};
    }
    QImage canvas(width, static_cast<int>(canvasHeight), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) {
        return {};
    }
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawImage(0, 0, image);
    painter.fillRect(QRect(0, height, width, static_cast<int>(g.bandHeight)), QColor(0, 0, 0, 180));

    // The em size is in pixels: at 96 dpi, an em of 24 becomes 24 * 72 / 96 = 18 points.
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // In points at the canvas's resolution, so the em size in pixels keeps its fraction.
    font.setPointSizeF(g.emSize * 72.0 / canvas.logicalDpiY());
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 204));
    // drawText places the baseline at the given point, so the ascent is added to each line's top.
    // The metrics are taken for the canvas, so they match its resolution.
    const qreal ascent = QFontMetricsF(font, &canvas).ascent();
    float top = g.firstTop;
    // A std::map iterates in key order, so the lines appear sorted by label, not in the order the
    // caller wrote them.
    for (const auto& [label, value] : lines) {
        painter.drawText(QPointF(g.textLeft, top + ascent), QString::fromStdString(label + ": " + value));
        top += g.lineStep;
    }
    // Ending the painter here means none is still active on the canvas when it is handed over.
    painter.end();
    return canvas;
}

// The page size widened from single precision, with the scale capped so neither side passes 3000.
std::optional<QSize> PdfTargetSize(const QSizeF& pageSize, double scale) {
    const double width = static_cast<float>(pageSize.width());
    const double height = static_cast<float>(pageSize.height());
    // Written as a negated condition so that NaN, for which every comparison is false, is rejected
    // as well.
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
        return std::nullopt;
    }
    // The smaller ratio keeps the proportions: a 1000 by 1500 page at scale 3 would be 3000 by
    // 4500, so the scale drops to min(3, 2) = 2 and the result is 2000 by 3000.
    if (width * scale > kMaxPdfSide || height * scale > kMaxPdfSide) {
        scale = std::min(kMaxPdfSide / width, kMaxPdfSide / height);
    }
    const double targetWidth = std::trunc(width * scale);
    const double targetHeight = std::trunc(height * scale);
    // Capping can shrink a very narrow page to nothing: 6000 by 1 at scale 2 is cut to 0.5, and
    // the short side truncates to 0.
    if (targetWidth < 1 || targetHeight < 1) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(targetWidth), static_cast<int>(targetHeight));
}

} // namespace

void VistrelPlugin::RecognizeFromPath(const RecognizeFromPathCall& call, Result result) {
    // The file is read before the engine is asked for, so an unreadable path is answered with
    // INVALID_ARG even when there is no engine.
    std::optional<Bytes> bytes = ReadImageFile(call.imagePath);
    if (!bytes) {
        result->Error("INVALID_ARG", "Could not open file: " + call.imagePath);
        return;
    }
    // The result object moves along with the bytes, so from here on the other method alone
    // answers.
    RecognizeFromBytes(RecognizeFromBytesCall{std::move(*bytes)}, std::move(result));
}

void VistrelPlugin::RecognizeFromBytes(const RecognizeFromBytesCall& call, Result result) {
    // The first recognition loads the engine at this point, and without one the image is not
    // decoded at all.
    OcrEngine* engine = Engine();
    if (!engine) {
        result->Error("NOT_INITIALIZED", "OCR engine not available");
        return;
    }
    try {
        std::string error;
        const QImage image = ImageCodec::Load(call.bytes, &error);
        if (image.isNull()) {
            result->Error("RECOGNITION_FAILED", error.empty() ? "Could not decode image" : error);
            return;
        }
        const OcrLines lines = engine->Recognize(image);
        // The original bytes go along because the masked copy is made by decoding them again. An
        // exception from that step fails the whole recognition, even though the text was already
        // read.
        result->Success(BuildResultMap(lines, call.bytes));
    } catch (const std::exception& e) {
        result->Error("RECOGNITION_FAILED", e.what());
    }
}

EncodableMap VistrelPlugin::BuildResultMap(const OcrLines& lines, const Bytes& imageBytes) {
    std::string wholeText;
    EncodableList blocks;
    for (const auto& line : lines) {
        // A fresh string for each line, since BlockOf appends to it; lines without a block add
        // nothing to the whole text, not even a line break.
        std::string lineText;
        if (auto block = BlockOf(line, lineText)) {
            blocks.emplace_back(std::move(*block));
            AppendJoined(wholeText, lineText, '\n');
        }
    }
    // Masking searches all words of the lines, including those left out of the blocks. An empty
    // result becomes a null value in the reply.
    Bytes masked = MaskCardNumbers(imageBytes, lines);
    return {{"blocks", std::move(blocks)},
            {"isPrinted", true},
            {"maskedImageBytes", masked.empty() ? EncodableValue() : EncodableValue(std::move(masked))},
            {"text", wholeText}};
}

Bytes VistrelPlugin::MaskCardNumbers(const Bytes& imageBytes, const OcrLines& lines) {
    const std::vector<OcrRect> rectangles = CardNumberMask::FindRectangles(lines);
    // Without a match the image is not decoded a second time.
    if (rectangles.empty()) {
        return {};
    }
    return CardNumberMask::Apply(imageBytes, rectangles);
}

void VistrelPlugin::BurnWatermark(const BurnWatermarkCall& call, Result result) {
    Bytes bytes;
    try {
        bytes = RenderWatermark(call.imageBytes, call.lines, call.quality);
    } catch (const std::exception&) {
        bytes.clear();
    }
    // Empty bytes stand for every kind of failure: an exception, an undecodable photo, a canvas
    // over the cap or a refusal by the encoder.
    if (bytes.empty()) {
        result->Error("WATERMARK_FAILED", "Could not burn watermark");
        return;
    }
    result->Success(std::move(bytes));
}

Bytes VistrelPlugin::RenderWatermark(const Bytes& imageBytes, const std::map<std::string, std::string>& lines,
                                     int quality) {
    const QImage image = ImageCodec::Load(imageBytes);
    if (image.isNull()) {
        return {};
    }
    const QImage canvas = DrawWatermark(image, lines);
    // Quality 90 gives a JPEG, while 100 and above give a lossless PNG for which the number is not
    // used. A negative quality goes to the JPEG branch and comes back empty, as does a null
    // canvas.
    if (quality < 100) {
        return ImageCodec::Encode(canvas, ImageEncoder::Jpeg, quality);
    }
    return ImageCodec::Encode(canvas, ImageEncoder::Png);
}

void VistrelPlugin::CompressImage(const CompressImageCall& call, Result result) {
    Bytes bytes;
    try {
        bytes = ReencodeJpeg(call.imageBytes, call.quality);
    } catch (const std::exception&) {
        bytes.clear();
    }
    // This method has no error reply: when re-encoding yields nothing, because of bad bytes or a
    // quality such as 150, the caller gets the original bytes back.
    result->Success(bytes.empty() ? call.imageBytes : std::move(bytes));
}

Bytes VistrelPlugin::ReencodeJpeg(const Bytes& imageBytes, int quality) {
    // No check is needed in between, since a null image makes Encode return empty bytes.
    return ImageCodec::Encode(ImageCodec::Load(imageBytes), ImageEncoder::Jpeg, quality);
}

void VistrelPlugin::RenderPdfPage(const RenderPdfPageCall& call, Result result) {
    constexpr char kFailed[] = "PDF_RENDER_FAILED";
    try {
        const std::unique_ptr<PdfFile> pdf = PdfFile::Open(call.pdfBytes);
        if (!pdf) {
            result->Error(kFailed, kNoPdfSupport);
            return;
        }
        // The page count and page size below are asked for only after this check, because `Open`
        // also returns documents that did not load.
        if (!pdf->isLoaded()) {
            result->Error(kFailed, pdf->errorText());
            return;
        }
        // The cast to unsigned catches negative pages with the same comparison: -1 becomes
        // 4294967295. With three pages 0 to 2 pass, and with none every page is refused.
        if (static_cast<std::uint32_t>(call.page) >= static_cast<std::uint32_t>(pdf->pageCount())) {
            result->Error("INVALID_ARG", "Page out of range");
            return;
        }
        // isfinite is needed beside the sign test because NaN <= 0 is false and would let NaN
        // through.
        if (!std::isfinite(call.scale) || call.scale <= 0) {
            result->Error(kFailed, "Invalid scale");
            return;
        }
        const std::optional<QSize> size = PdfTargetSize(pdf->pageSize(call.page), call.scale);
        if (!size) {
            result->Error(kFailed, "Page has no size");
            return;
        }
        const QImage page = pdf->render(call.page, *size);
        // The page is drawn straight to JPEG; PNG, the renderer's own encoding, when that fails.
        Bytes bytes = ImageCodec::Encode(page, ImageEncoder::Jpeg, 85);
        // A null page from a failed rendering leaves both attempts empty and so ends in the error
        // below.
        if (bytes.empty()) {
            bytes = ImageCodec::Encode(page, ImageEncoder::Png);
        }
        if (bytes.empty()) {
            result->Error(kFailed, "Could not render page");
            return;
        }
        result->Success(std::move(bytes));
    } catch (const std::exception& e) {
        result->Error(kFailed, e.what());
    }
}

void VistrelPlugin::GetPdfPageCount(const GetPdfPageCountCall& call, Result result) {
    try {
        const std::unique_ptr<PdfFile> pdf = PdfFile::Open(call.pdfBytes);
        if (!pdf || !pdf->isLoaded()) {
            // The two cases share a code but not a text: a missing module has no document to ask
            // for its reason.
            result->Error("PDF_READ_FAILED", pdf ? pdf->errorText() : kNoPdfSupport);
            return;
        }
        result->Success(static_cast<std::int32_t>(pdf->pageCount()));
    } catch (const std::exception& e) {
        result->Error("PDF_READ_FAILED", e.what());
    }
}

} // namespace vistrel
