/*
 * Checks that StandinImages answers GET requests under /Images/ with files lying directly in its
 * folder and refuses other names. The test lays out files inside, below and beside that folder,
 * then runs a table of requests through answer(). An empty result means the request is not one for
 * images, while a 404 means that it is but no file is served for it.
 */
#include "standin_backend/standin_images.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::standin {
namespace {

TEST(StandinImages, ServesPlainNamesOfItsFolderOnly) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("images/sub"));
    // ASSERT_TRUE leaves just the lambda, which must return void for it; a failed write marks the
    // test as failed but does not stop it.
    const auto write = [&](const QString& path, const QByteArray& bytes) {
        QFile f(root.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("images/pump.png", "PNGDATA");
    write("images/tag.JPG", "JPGDATA");
    write("images/.hidden.png", "HIDDEN");
    write("images/sub/deep.png", "DEEP");
    // This file exists one level above the served folder, so the 404 for "../secret.txt" can't be
    // put down to a missing file.
    write("secret.txt", "SECRET");
    const StandinImages images(root.filePath("images"));

    const struct {
        const char* method;
        const char* path;
        int status; // 0: not an image request
        const char* body;
        const char* contentType;
    } cases[] = {
        {"GET", "/Images/pump.png", 200, "PNGDATA", "image/png"},
        {"GET", "/Images/tag.JPG", 200, "JPGDATA", "image/jpeg"},
        {"GET", "/Images/missing.png", 404, nullptr, nullptr},
        {"GET", "/Images/../secret.txt", 404, nullptr, nullptr},
        {"GET", "/Images/%2e%2e/secret.txt", 404, nullptr, nullptr},
        {"GET", "/Images/.hidden.png", 404, nullptr, nullptr},
        {"GET", "/Images/sub/deep.png", 404, nullptr, nullptr},
        {"GET", "/Images/", 404, nullptr, nullptr},
        {"POST", "/Images/pump.png", 0, nullptr, nullptr},
        {"GET", "/MobileApi/api/Images/pump.png", 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Adds the method and path to failure messages, since all rows share the same checks.
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        RecordedRequest request;
        request.method = c.method;
        request.path = QString::fromUtf8(c.path);
        const auto reply = images.answer(request);
        if (c.status == 0) {
            EXPECT_FALSE(reply.has_value());
            continue;
        }
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, c.status);
        if (c.body) {
            EXPECT_EQ(reply->body, c.body);
            ASSERT_FALSE(reply->headers.isEmpty());
            // The content type is expected as the first header; rows without a body skip this
            // check.
            EXPECT_EQ(reply->headers.constFirst().second, c.contentType);
        }
    }
}

} // namespace
} // namespace qv::standin
