#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace qv {

// A failure of the cipher itself: no configuration, or cipher text of a wrong length or padding.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The payload cipher shared with the back end: AES-256-CBC with PKCS#7 padding, Base64 (standard
// alphabet, "=" padding, no line breaks) on the wire, one key and vector for every message.
//
// Its configuration is a JSON file {"cipherKey": "<Base64 of 32 bytes>", "cipherIv": "<Base64 of up
// to 16 bytes>"}; a shorter vector is filled up with zero bytes. The values are secrets: they are never
// logged, shown or written anywhere else.
class PayloadCipher {
public:
    static constexpr const char* kConfigFileName = "cipher.json";

    // Throws CipherError unless the key has 32 bytes and the vector at most 16.
    PayloadCipher(QByteArray key, QByteArray iv);

    // Throws CipherError naming what is wrong with the file, never its values.
    static PayloadCipher fromConfigFile(const QString& path);

    QString encrypt(const QString& plain) const;
    // "" for text that is not Base64; CipherError for data that is not whole blocks or whose padding
    // is wrong. Malformed UTF-8 in the result becomes U+FFFD.
    QString decrypt(const QString& base64) const;
    // As decrypt, but nullopt for every unreadable input.
    std::optional<QString> tryDecrypt(const QString& base64) const;

private:
    QByteArray key_;
    QByteArray iv_;
};

} // namespace qv
