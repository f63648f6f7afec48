/*
 * Checks AES-256-CBC encryption of short texts to Base64 and back, with the key and vector given
 * directly or read from a JSON file. Fixed results pin the output to that of the openssl command,
 * so a change in padding, mode or encoding shows up at once. The other tests settle which bad
 * inputs throw, which give an empty text and which are filled up.
 */
#include "core/crypto/payload_cipher.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qv::CipherError;
using qv::PayloadCipher;

namespace {

const QByteArray kKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const QByteArray kIv = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");

// Each call overwrites the same file, so a configuration must be loaded before the next one is
// written. The file is closed on return, which flushes the text before the caller reads it.
QString writeConfig(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("cipher.json");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
}

QByteArray config(const QByteArray& key, const QByteArray& iv) {
    return "{\"cipherKey\": \"" + key.toBase64() + "\", \"cipherIv\": \"" + iv.toBase64() + "\"}";
}

} // namespace

TEST(PayloadCipher, MatchesOpensslEncWithTheConfiguredKeyAndVector) {
    QTemporaryDir dir;
    const PayloadCipher cipher = PayloadCipher::fromConfigFile(writeConfig(dir, config(kKey, kIv)));

    // openssl enc -aes-256-cbc -K <key> -iv <iv> -base64 -A
    EXPECT_EQ(cipher.encrypt("1001:1234:1001"), "PCag1bzRSFmpNTx9JMc6pQ==");
    // Padding adds a whole block to an empty text: 16 bytes, which are 24 characters in Base64.
    EXPECT_EQ(cipher.encrypt(""), "2vAVsV0lVEqVELhPttlO/Q==");
    EXPECT_EQ(cipher.encrypt("").size(), 24);
    EXPECT_EQ(cipher.decrypt("2vAVsV0lVEqVELhPttlO/Q=="), "");
    EXPECT_EQ(cipher.decrypt("PCag1bzRSFmpNTx9JMc6pQ=="), "1001:1234:1001");
    EXPECT_EQ(cipher.decrypt(cipher.encrypt("Zoë 12:34")), "Zoë 12:34");
}

TEST(PayloadCipher, ShortVectorIsFilledWithZeroBytes) {
    // Two bytes are given and fourteen zeros are added to reach the 16-byte block. A short key
    // gets no such filling: 31 bytes throw.
    const PayloadCipher shortIv(kKey, QByteArray::fromHex("0f0e"));
    const PayloadCipher padded(kKey, QByteArray::fromHex("0f0e") + QByteArray(14, '\0'));
    EXPECT_EQ(shortIv.encrypt("x"), padded.encrypt("x"));
    EXPECT_THROW(PayloadCipher(kKey.left(31), kIv), CipherError);
}

TEST(PayloadCipher, UnreadableCipherText) {
    const PayloadCipher cipher(kKey, kIv);
    // No character here belongs to the Base64 alphabet, so there are no bytes to decrypt and the
    // result is empty, not an error. tryDecrypt, below, reports the same input as nullopt.
    EXPECT_EQ(cipher.decrypt("@@@"), "");
    EXPECT_THROW(cipher.decrypt(QByteArray(15, 'a').toBase64()), CipherError); // not whole blocks
    EXPECT_THROW(cipher.decrypt(QByteArray(16, 'a').toBase64()), CipherError); // bad padding
    for (const QByteArray& bad : {QByteArray("@@@"), QByteArray(15, 'a').toBase64(), QByteArray(16, 'a').toBase64()}) {
        EXPECT_EQ(cipher.tryDecrypt(bad), std::nullopt);
    }
}

TEST(PayloadCipher, RejectsBadConfigurationFiles) {
    QTemporaryDir dir;
    // The last entry has a vector of 17 bytes: one that is too long is refused, though a short one
    // is filled.
    const QByteArray cases[] = {
        "not json",
        "[]",
        "{\"cipherIv\": \"" + kIv.toBase64() + "\"}",
        config(kKey.left(31), kIv),
        "{\"cipherKey\": \"@@\", \"cipherIv\": \"" + kIv.toBase64() + "\"}",
        config(kKey, QByteArray(17, 'a')),
    };
    for (const QByteArray& text : cases) {
        EXPECT_THROW(PayloadCipher::fromConfigFile(writeConfig(dir, text)), CipherError) << text.constData();
    }
    EXPECT_THROW(PayloadCipher::fromConfigFile(dir.filePath("missing.json")), CipherError);

    // The error never quotes the file, which holds the secret.
    try {
        // The string is never closed, so parsing fails in the middle of the key, where a parser's
        // message could quote what it had read.
        PayloadCipher::fromConfigFile(writeConfig(dir, "{\"cipherKey\": \"SECRETKEYPART\n"));
        FAIL() << "expected a cipher error";
    } catch (const CipherError& e) {
        EXPECT_EQ(std::string(e.what()).find("SECRETKEYPART"), std::string::npos) << e.what();
    }
}
