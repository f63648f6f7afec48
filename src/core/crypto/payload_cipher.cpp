/*
 * Enciphers and deciphers text payloads with a key and vector that are checked once, at
 * construction. Text passes through UTF-8, the cipher and Base64 on the way out, and through the
 * same steps reversed on the way in. Both directions share one routine, which reports failure as
 * an empty optional; the public methods turn that into an exception with a message of their own.
 * The libcrypto functions come from a table filled on first use and shared by all instances.
 */
#include "core/crypto/payload_cipher.h"

#include "core/json/json.h"

#include <QFile>
#include <QLibrary>

#include <openssl/evp.h>

#include <memory>

namespace qv {

namespace {

// The EVP functions the cipher calls. libcrypto is opened on the first cipher call rather than
// linked: linked, it is mapped and relocated at every start, and nothing enciphers before sign-in.
struct Evp {
    decltype(&EVP_CIPHER_CTX_new) ctxNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) ctxFree = nullptr;
    decltype(&EVP_aes_256_cbc) aes256Cbc = nullptr;
    decltype(&EVP_CipherInit_ex) init = nullptr;
    decltype(&EVP_CipherUpdate) update = nullptr;
    decltype(&EVP_CipherFinal_ex) final = nullptr;

    bool complete() const { return ctxNew && ctxFree && aes256Cbc && init && update && final; }
};

template <typename Fn>
void resolve(QLibrary& library, Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(library.resolve(name));
}

const Evp& evp() {
    // Filled once, even when several threads arrive together. A failed load is remembered too: the
    // table stays incomplete and each later call throws without trying the library again.
    static const Evp functions = [] {
        Evp f;
        QLibrary library(QStringLiteral("crypto"), 3); // stays loaded: QLibrary unloads only when asked
        if (library.load()) {
            resolve(library, f.ctxNew, "EVP_CIPHER_CTX_new");
            resolve(library, f.ctxFree, "EVP_CIPHER_CTX_free");
            resolve(library, f.aes256Cbc, "EVP_aes_256_cbc");
            resolve(library, f.init, "EVP_CipherInit_ex");
            resolve(library, f.update, "EVP_CipherUpdate");
            resolve(library, f.final, "EVP_CipherFinal_ex");
        }
        return f;
    }();
    if (!functions.complete()) {
        throw CipherError("the cipher library (libcrypto 3) cannot be loaded");
    }
    return functions;
}

// A context can exist only after evp() has returned a complete table, so this second call does not
// throw inside the destructor of the unique_ptr.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { evp().ctxFree(c); }
};

// Expects a key of 32 bytes and a vector of 16, since OpenSSL reads both through bare pointers
// without a length. The constructor of PayloadCipher sees to that. When deciphering, nullopt
// covers wrong padding as well as a failed set-up.
std::optional<QByteArray> run(bool encrypting, const QByteArray& key, const QByteArray& iv, const QByteArray& in) {
    const Evp& f = evp();
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(f.ctxNew());
    if (!ctx || f.init(ctx.get(), f.aes256Cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                       reinterpret_cast<const unsigned char*>(iv.constData()), encrypting ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: 20 bytes become 32, and 16 also become 32, which needs the full
    // extra block.
    QByteArray out(in.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // The update step may hold back the last block, so the final step writes behind what is
    // already there and the two lengths are added up.
    if (f.update(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(in.constData()),
                 static_cast<int>(in.size())) != 1 ||
        f.final(ctx.get(), dst + written, &last) != 1) {
        return std::nullopt;
    }
    out.resize(written + last);
    return out;
}

QByteArray base64Value(const ordered_json& config, std::string_view key) {
    // Without the abort flag Qt skips characters outside the alphabet, and a mistyped key would
    // decode to different bytes instead of being reported.
    const auto decoded = QByteArray::fromBase64Encoding(json::toText(config, key).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        throw CipherError("cipher configuration: \"" + std::string(key) + "\" is not Base64");
    }
    return *decoded;
}

std::optional<QByteArray> decodeBase64(const QString& text) {
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

} // namespace

PayloadCipher::PayloadCipher(QByteArray key, QByteArray iv)
    : key_(std::move(key))
    , iv_(std::move(iv)) {
    // The parameters have been moved from by now, so the members are checked. A vector of 12 bytes
    // gets 4 zero bytes, one of 16 gets none.
    if (key_.size() != 32 || iv_.size() > 16) {
        throw CipherError("the payload cipher needs a 32-byte key and a vector of at most 16 bytes");
    }
    iv_.append(QByteArray(16 - iv_.size(), '\0'));
}

PayloadCipher PayloadCipher::fromConfigFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw CipherError("cipher configuration: cannot read " + path.toStdString());
    }
    try {
        const ordered_json config = json::requireObject(json::parse(file.readAll()), "cipher configuration");
        // A CipherError thrown here, for bad Base64 or a wrong length, is not a JsonReadError and
        // reaches the caller unchanged.
        return PayloadCipher(base64Value(config, "cipherKey"), base64Value(config, "cipherIv"));
    } catch (const JsonReadError& e) {
        // A parse error quotes the text it read, which may be part of the key: name the key only.
        throw CipherError(e.key().empty() ? std::string("cipher configuration: not valid JSON")
                                          : "cipher configuration: \"" + e.key() + "\" is missing or not a text");
    }
}

QString PayloadCipher::encrypt(const QString& plain) const {
    const auto out = run(true, key_, iv_, plain.toUtf8());
    if (!out) {
        throw CipherError("enciphering failed");
    }
    return QString::fromLatin1(out->toBase64());
}

QString PayloadCipher::decrypt(const QString& base64) const {
    const auto decoded = decodeBase64(base64);
    if (!decoded) {
        return {};
    }
    // Empty input passes this test, as 0 is a multiple of 16, but then fails in run because there
    // is no padding block to read.
    if (decoded->size() % 16 != 0) {
        throw CipherError("cipher text is not a whole number of blocks");
    }
    const auto plain = run(false, key_, iv_, *decoded);
    if (!plain) {
        throw CipherError("cipher text has a bad padding");
    }
    return QString::fromUtf8(*plain);
}

std::optional<QString> PayloadCipher::tryDecrypt(const QString& base64) const {
    // Tested first because decrypt answers "" for text that is not Base64, which would look the
    // same as an enciphered empty text. The catch below also turns a cipher library that cannot be
    // loaded into nullopt.
    if (!decodeBase64(base64)) {
        return std::nullopt;
    }
    try {
        return decrypt(base64);
    } catch (const CipherError&) {
        return std::nullopt;
    }
}

} // namespace qv
