/*
 * Checks PayloadCipher, which turns text into Base64 AES-256-CBC cipher text and back, using a key
 * and vector read from a JSON file. The tests write a configuration to a temporary folder, load
 * it, and compare the results with fixed openssl output. Cipher text that can't be read gives
 * nullopt, while a bad configuration throws std::runtime_error.
 */
#include "standin_backend/payload_cipher.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::standin {
namespace {

// 64 hex digits make the 32-byte key that AES-256 needs; the vector's 32 digits make one 16-byte
// block.
const QByteArray kKeyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const QByteArray kIvHex = "0f0e0d0c0b0a09080706050403020100";

// Truncating lets repeated calls in one folder replace the earlier file. `file` is closed on
// return, so the text is on disk before the caller loads it.
QString writeConfig(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("cipher.json");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
}

PayloadCipher testCipher(const QTemporaryDir& dir) {
    return PayloadCipher::fromConfigFile(
        writeConfig(dir, "{\"cipherKey\": \"" + kKeyHex + "\", \"cipherIv\": \"" + kIvHex + "\"}"));
}

TEST(PayloadCipher, MatchesOpensslEncWithTheConfiguredKeyAndVector) {
    QTemporaryDir dir;
    const PayloadCipher cipher = testCipher(dir);

    // openssl enc -aes-256-cbc -K <key> -iv <iv> -base64 -A
    EXPECT_EQ(cipher.encrypt("1001:1234:1001"), "PCag1bzRSFmpNTx9JMc6pQ==");
    // Padding always adds at least one byte, so empty text still gives a whole block: 16 bytes, or
    // 24 Base64 characters.
    EXPECT_EQ(cipher.encrypt(""), "2vAVsV0lVEqVELhPttlO/Q==");
    EXPECT_EQ(cipher.decrypt("PCag1bzRSFmpNTx9JMc6pQ=="), "1001:1234:1001");
    EXPECT_EQ(cipher.decrypt(cipher.encrypt("Zoë 12:34")), "Zoë 12:34");
}

TEST(PayloadCipher, UnreadableCipherTextGivesNothing) {
    QTemporaryDir dir;
    const PayloadCipher cipher = testCipher(dir);

    EXPECT_EQ(cipher.decrypt("@@@"), std::nullopt);
    EXPECT_EQ(cipher.decrypt(QByteArray(15, 'a').toBase64()), std::nullopt); // not whole blocks
    EXPECT_EQ(cipher.decrypt(QByteArray(16, 'a').toBase64()), std::nullopt); // bad padding
}

TEST(PayloadCipher, RejectsBadConfigurationFiles) {
    QTemporaryDir dir;
    // In order: no JSON, no object at the root, no key, a 31-byte key, a full-length key ending in
    // non-hex digits, and a full-length vector without hex digits.
    const QByteArray cases[] = {
        "not json",
        "[]",
        "{\"cipherIv\": \"" + kIvHex + "\"}",
        "{\"cipherKey\": \"" + kKeyHex.left(62) + "\", \"cipherIv\": \"" + kIvHex + "\"}",
        "{\"cipherKey\": \"" + kKeyHex.left(62) + "zz\", \"cipherIv\": \"" + kIvHex + "\"}",
        "{\"cipherKey\": \"" + kKeyHex + "\", \"cipherIv\": \"" + QByteArray(32, '=') + "\"}",
    };
    for (const QByteArray& text : cases) {
        EXPECT_THROW(PayloadCipher::fromConfigFile(writeConfig(dir, text)), std::runtime_error)
            << text.constData();
    }
    EXPECT_THROW(PayloadCipher::fromConfigFile(dir.filePath("missing.json")), std::runtime_error);
}

} // namespace
} // namespace qv::standin
