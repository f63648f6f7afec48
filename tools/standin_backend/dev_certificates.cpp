#include "standin_backend/dev_certificates.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <ctime>
#include <memory>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace qv::standin {
namespace {

constexpr auto kCaCertFile = "standin-ca.pem";
constexpr auto kCaKeyFile = "standin-ca.key";
constexpr auto kServerCertFile = "standin-server.pem";
constexpr auto kServerKeyFile = "standin-server.key";
// The CA outlasts the server certificate (3650 days against 825), so the same CA can sign several
// server certificates in turn.
constexpr long kCaDays = 3650;
constexpr long kServerDays = 825;
// Renew a little before the end, so a run never starts with a certificate about to lapse.
constexpr long kRenewSecondsBeforeEnd = 7L * 24 * 3600;

// These deleters let the smart pointers below release OpenSSL objects when check() throws halfway
// through a build.
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("stand-in certificates: " + what);
}

void check(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
}

PkeyPtr makeKey() {
    PkeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation failed");
    return key;
}

// Fills the certificate's own serial field in place; X509_get_serialNumber returns an internal
// pointer, so only the BIGNUM needs freeing.
void setRandomSerial(X509* cert) {
    unsigned char bytes[16];
    check(RAND_bytes(bytes, sizeof bytes) == 1, "no random serial");
    // ASN.1 integers are signed. Clearing the top bit leaves 127 random bits, for example 0xff
    // becomes 0x7f.
    bytes[0] &= 0x7f; // a positive serial
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(BN_bin2bn(bytes, sizeof bytes, nullptr), BN_free);
    check(bn && BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert)) != nullptr, "serial");
}

// The value uses OpenSSL's configuration syntax, where a "critical," prefix marks the extension
// critical. Values such as "hash" are worked out from the certificates in ctx, so those need their
// public keys first.
void addExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so ext is freed here in either case, before check() can throw.
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    check(added, "extension");
}

// Builds the unsigned part shared by both kinds. The caller still has to set the issuer, add
// extensions and sign, in that order, because the signature covers everything before it.
X509Ptr newCertificate(EVP_PKEY* key, const char* commonName, long days) {
    X509Ptr cert(X509_new());
    check(cert != nullptr, "X509_new");
    // Version numbers count from zero, so 2 means X.509 v3, which extensions require.
    check(X509_set_version(cert.get(), 2) == 1, "version");
    setRandomSerial(cert.get());
    // Starting an hour in the past tolerates a client clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 24 * 3600);
    check(X509_set_pubkey(cert.get(), key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Quarvel development"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    return cert;
}

X509Ptr makeCa(EVP_PKEY* key) {
    X509Ptr cert = newCertificate(key, "Quarvel stand-in development CA", kCaDays);
    check(X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get())) == 1, "issuer");
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate here, since the CA signs itself.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // With pathlen:0 this CA can issue end certificates but no further CAs below it.
    addExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(cert.get(), &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash");
    check(X509_sign(cert.get(), key, EVP_sha256()) > 0, "CA signature");
    return cert;
}

X509Ptr makeServer(EVP_PKEY* key, X509* ca, EVP_PKEY* caKey) {
    X509Ptr cert = newCertificate(key, "127.0.0.1", kServerDays);
    check(X509_set_issuer_name(cert.get(), X509_get_subject_name(ca)) == 1, "issuer");
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, ca, cert.get(), nullptr, nullptr, 0);
    addExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), &ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), &ctx, NID_ext_key_usage, "serverAuth");
    // Clients match the address they dial against these names, and usableServer() looks for the IP
    // entry too.
    addExtension(cert.get(), &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash");
    // Copied from the CA's subject key identifier; "always" makes this fail if the CA has none, so
    // makeCa() must keep adding it.
    addExtension(cert.get(), &ctx, NID_authority_key_identifier, "keyid:always");
    check(X509_sign(cert.get(), caKey, EVP_sha256()) > 0, "server signature");
    return cert;
}

QByteArray bioBytes(BIO* bio) {
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // Copies the bytes, because data points into the BIO's buffer and dies with it.
    return QByteArray(data, static_cast<qsizetype>(len));
}

QByteArray certPem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM write");
    return bioBytes(bio.get());
}

QByteArray keyPem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher or passphrase is given, so the key is written as plain PEM and readKey() can load
    // it without prompting.
    check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "PEM write");
    return bioBytes(bio.get());
}

// Written through a temporary file that is private before any byte goes in, then renamed.
void writeFile(const QString& path, const QByteArray& bytes, bool secret) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail("cannot write " + path.toStdString());
    }
    ::fchmod(file.handle(), secret ? 0600 : 0644);
    file.write(bytes);
    // commit() also fails if an earlier write did, so a short write ends here and the old file
    // stays in place.
    if (!file.commit()) {
        fail("cannot write " + path.toStdString());
    }
}

// An unopenable file gives empty bytes, which the PEM readers turn into a null pointer and the
// usable checks into a rebuild.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

X509Ptr readCert(const QString& path) {
    const QByteArray pem = readFile(path);
    BioPtr bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    return X509Ptr(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

PkeyPtr readKey(const QString& path) {
    const QByteArray pem = readFile(path);
    BioPtr bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    return PkeyPtr(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

bool stillValid(X509* cert) {
    time_t soon = std::time(nullptr) + kRenewSecondsBeforeEnd;
    // Both comparisons return 0 for a malformed time, which fails either test. A certificate
    // ending in six days is refused, one ending in eight passes.
    return X509_cmp_time(X509_get0_notAfter(cert), &soon) > 0 &&
           X509_cmp_current_time(X509_get0_notBefore(cert)) < 0;
}

bool usableCa(X509* cert, EVP_PKEY* key) {
    // The null tests come first because the later calls need real objects. The key match catches a
    // pair whose two files come from different runs.
    return cert && key && stillValid(cert) && X509_check_private_key(cert, key) == 1 &&
           X509_check_ca(cert) > 0;
}

bool usableServer(X509* cert, EVP_PKEY* key, X509* ca) {
    // Verifying with the current CA's public key rejects a server certificate signed by a CA that
    // has since been replaced.
    return cert && key && stillValid(cert) && X509_check_private_key(cert, key) == 1 &&
           X509_verify(cert, X509_get0_pubkey(ca)) == 1 && X509_check_ip_asc(cert, "127.0.0.1", 0) == 1;
}

QSslCertificate toQt(X509* cert) {
    return QSslCertificate(certPem(cert), QSsl::Pem);
}

} // namespace

DevCertificates DevCertificates::loadOrCreate(const QString& folder) {
    QDir dir(folder);
    if (!dir.mkpath(".")) {
        fail("cannot create " + folder.toStdString());
    }
    ::chmod(QFile::encodeName(dir.absolutePath()).constData(), 0700);

    X509Ptr ca = readCert(dir.filePath(kCaCertFile));
    PkeyPtr caKey = readKey(dir.filePath(kCaKeyFile));
    if (!usableCa(ca.get(), caKey.get())) {
        caKey = makeKey();
        ca = makeCa(caKey.get());
        // If a run stops between these two writes, the new key no longer matches the old
        // certificate, and the next run rebuilds the pair.
        writeFile(dir.filePath(kCaKeyFile), keyPem(caKey.get()), true);
        writeFile(dir.filePath(kCaCertFile), certPem(ca.get()), false);
    }

    X509Ptr server = readCert(dir.filePath(kServerCertFile));
    PkeyPtr serverKey = readKey(dir.filePath(kServerKeyFile));
    if (!usableServer(server.get(), serverKey.get(), ca.get())) {
        serverKey = makeKey();
        server = makeServer(serverKey.get(), ca.get(), caKey.get());
        writeFile(dir.filePath(kServerKeyFile), keyPem(serverKey.get()), true);
        writeFile(dir.filePath(kServerCertFile), certPem(server.get()), false);
    }

    DevCertificates out;
    out.caCertificatePath = dir.absoluteFilePath(kCaCertFile);
    out.caCertificate = toQt(ca.get());
    out.serverCertificate = toQt(server.get());
    // QSsl::Ec has to agree with the key type from makeKey(); a mismatch gives a null key, caught
    // just below.
    out.serverKey = QSslKey(keyPem(serverKey.get()), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    if (out.caCertificate.isNull() || out.serverCertificate.isNull() || out.serverKey.isNull()) {
        fail("Qt cannot read the generated certificates");
    }
    return out;
}

} // namespace qv::standin
