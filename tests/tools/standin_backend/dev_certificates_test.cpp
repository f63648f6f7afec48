/*
 * Checks the certificate set that DevCertificates::loadOrCreate keeps in a folder: a CA and a
 * server certificate issued by it, with private keys in files of their own. Each test has its own
 * temporary folder, so its first call finds nothing there and must create the set. Further calls
 * on the same folder show what is read back and what is made anew after a file is removed or
 * damaged.
 */
#include "standin_backend/dev_certificates.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qv::standin {
namespace {

TEST(DevCertificates, MakesACaAndALoopbackServerCertificateWithPrivateKeyFiles) {
    QTemporaryDir dir;
    const DevCertificates made = DevCertificates::loadOrCreate(dir.path());

    EXPECT_EQ(made.caCertificatePath, dir.filePath("standin-ca.pem"));
    EXPECT_EQ(QSslCertificate::fromPath(made.caCertificatePath).value(0), made.caCertificate);
    EXPECT_EQ(made.serverCertificate.issuerDisplayName(), made.caCertificate.subjectDisplayName());
    const auto names = made.serverCertificate.subjectAlternativeNames();
    // TLS clients compare a dialled IP address with the IP entries and a host name with the DNS
    // entries, so both forms are needed.
    EXPECT_TRUE(names.values(QSsl::IpAddressEntry).contains("127.0.0.1"));
    EXPECT_TRUE(names.values(QSsl::DnsEntry).contains("localhost"));
    EXPECT_FALSE(made.serverKey.isNull());
    for (const char* key : {"standin-ca.key", "standin-server.key"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(key)).constData(), &info), 0);
        // The mask drops the file type bits; 0600 lets the owner alone read and write the key.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << key;
    }
}

TEST(DevCertificates, ReusesValidFilesAndRenewsOnlyWhatIsMissingOrBroken) {
    QTemporaryDir dir;
    const DevCertificates first = DevCertificates::loadOrCreate(dir.path());

    const DevCertificates again = DevCertificates::loadOrCreate(dir.path());
    EXPECT_EQ(again.caCertificate, first.caCertificate);
    EXPECT_EQ(again.serverCertificate, first.serverCertificate);

    // A certificate is of no use to a server without its matching key, so the server pair is
    // renewed while the intact CA stays.
    QFile::remove(dir.filePath("standin-server.key"));
    const DevCertificates newServer = DevCertificates::loadOrCreate(dir.path());
    EXPECT_EQ(newServer.caCertificate, first.caCertificate);
    EXPECT_NE(newServer.serverCertificate, first.serverCertificate);

    QFile broken(dir.filePath("standin-ca.pem"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("garbage");
    // Closing flushes the buffered bytes, so the next load meets the damaged file.
    broken.close();
    const DevCertificates newCa = DevCertificates::loadOrCreate(dir.path());
    EXPECT_NE(newCa.caCertificate, first.caCertificate);
    // A new CA forces a new server certificate, although the server's own files were intact.
    EXPECT_EQ(newCa.serverCertificate.issuerDisplayName(), newCa.caCertificate.subjectDisplayName());
    EXPECT_NE(newCa.serverCertificate, newServer.serverCertificate);
}

} // namespace
} // namespace qv::standin
