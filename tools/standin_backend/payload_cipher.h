#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qv::standin {

// The payload cipher of the back end: AES-256-CBC with PKCS#7 padding, Base64 on the wire.
// The key and vector come from a JSON file {"cipherKey": "<64 hex digits>", "cipherIv": "<32 hex digits>"}.
class PayloadCipher {
public:
    PayloadCipher(QByteArray key, QByteArray iv);

    // Throws std::runtime_error naming what is wrong with the file (never its values).
    static PayloadCipher fromConfigFile(const QString& path);

    QString encrypt(const QString& plain) const;
    // nullopt for text that is not Base64, of a wrong length or with a bad padding.
    std::optional<QString> decrypt(const QString& base64) const;

private:
    QByteArray key_;
    QByteArray iv_;
};

} // namespace qv::standin
