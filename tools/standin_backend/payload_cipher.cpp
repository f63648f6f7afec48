/*
 * Encrypts and decrypts payload text with OpenSSL and builds the cipher from a JSON file holding
 * the key and vector as hex. Both directions go through one helper, which works on raw bytes,
 * while the public methods add the UTF-8 and Base64 steps around it. Bad configuration is reported
 * by exceptions, undecryptable input by an empty optional. The two members are fixed once the
 * constructor has checked their sizes, and the const methods only read them.
 */
#include "standin_backend/payload_cipher.h"

#include "core/json/json.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace qv::standin {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// OpenSSL gets bare pointers without lengths and reads 32 key bytes and 16 vector bytes, so
// callers must pass arrays of those sizes; the constructor of PayloadCipher ensures it.
std::optional<QByteArray> run(bool encrypting, const QByteArray& key, const QByteArray& iv,
                              const QByteArray& in) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                          reinterpret_cast<const unsigned char*>(key.constData()),
                          reinterpret_cast<const unsigned char*>(iv.constData()), encrypting ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding can add up to one block of 16 bytes: 5 bytes in give 16 out, and 16 bytes in give
    // 32.
    QByteArray out(in.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // The final step writes right behind what the update wrote. When decrypting, it also checks
    // the padding and fails on an incomplete last block.
    if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(in.constData()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) {
        return std::nullopt;
    }
    out.resize(written + last);
    return out;
}

QByteArray hexValue(const ordered_json& config, std::string_view key, qsizetype bytes) {
    const QByteArray hex = qv::json::toText(config, key).toLatin1();
    const QByteArray raw = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits, so lengths alone prove too little. A
    // 64-character text with one bad character leaves 63 digits, which still decode to 32 bytes;
    // only the round trip through toHex exposes it. toHex writes lower case, hence toLower.
    if (hex.size() != bytes * 2 || raw.size() != bytes || raw.toHex() != hex.toLower()) {
        throw std::runtime_error("cipher configuration: \"" + std::string(key) + "\" must be " +
                                 std::to_string(bytes * 2) + " hex digits");
    }
    return raw;
}

} // namespace

PayloadCipher::PayloadCipher(QByteArray key, QByteArray iv)
    : key_(std::move(key))
    , iv_(std::move(iv)) {
    // Checks the members because the parameters have already been moved from.
    if (key_.size() != 32 || iv_.size() != 16) {
        throw std::invalid_argument("payload cipher needs a 32-byte key and a 16-byte vector");
    }
}

PayloadCipher PayloadCipher::fromConfigFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cipher configuration: cannot read " + path.toStdString());
    }
    try {
        const ordered_json config =
            qv::json::requireObject(qv::json::parse(file.readAll()), "cipher configuration");
        return PayloadCipher(hexValue(config, "cipherKey", 32), hexValue(config, "cipherIv", 16));
    } catch (const JsonReadError& e) {
        throw std::runtime_error("cipher configuration: " + std::string(e.what()));
    }
}

QString PayloadCipher::encrypt(const QString& plain) const {
    return QString::fromLatin1(run(true, key_, iv_, plain.toUtf8()).value_or(QByteArray()).toBase64());
}

std::optional<QString> PayloadCipher::decrypt(const QString& base64) const {
    // Without the abort flag, Qt would skip foreign characters and decode the rest.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    const std::optional<QByteArray> plain = run(false, key_, iv_, *decoded);
    if (!plain) {
        return std::nullopt;
    }
    // Success means the padding fitted, not that the text is meaningful: bytes that are not valid
    // UTF-8 become replacement characters.
    return QString::fromUtf8(*plain);
}

} // namespace qv::standin
