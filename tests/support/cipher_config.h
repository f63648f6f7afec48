#pragma once

#include "core/utils/ccommon.h"
#include "support/temp_app_folder.h"

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

namespace qv::test {

inline const QByteArray kCipherKey(32, 'k');
inline const QByteArray kCipherIv(16, 'v');

// Writes "cipher.json" into the test's application folder and makes CCommon read it afresh.
inline void writeCipherConfig(const QByteArray& key = kCipherKey, const QByteArray& iv = kCipherIv) {
    QFile config(TempAppFolder::appDataPath() + "/cipher.json");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write("{\"cipherKey\":\"" + key.toBase64() + "\",\"cipherIv\":\"" + iv.toBase64() + "\"}");
    config.close();
    CCommon::resetCipherForTesting();
}

} // namespace qv::test
