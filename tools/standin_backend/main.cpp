// quarvel_standin: the stand-in back end with demo data, for running the client locally.
#include "standin_backend/demo_backend.h"
#include "core/crypto/payload_cipher.h"
#include "standin_backend/standin_backend.h"
#include "standin_backend/standin_images.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

using qv::PayloadCipher;

// Without a path the program still runs, just without a cipher. The call sits inside main's try
// block, so an exception from loading a given file ends the program with code 1.
std::optional<PayloadCipher> loadCipher(const QString& path) {
    if (path.isEmpty()) {
        // Messages go to stderr because stdout carries the port, ca and api lines.
        std::fprintf(stderr, "quarvel_standin: no --cipher-config given; PIN sign-in will fail\n");
        return std::nullopt;
    }
    return PayloadCipher::fromConfigFile(path);
}

void logRequest(const qv::standin::RecordedRequest& request) {
    // Path and procedure only: bodies carry PINs, passwords and tokens.
    std::fprintf(stderr, "%s %s %s\n", request.method.constData(), qPrintable(request.path),
                 qPrintable(request.procedure));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Must come before the options are built: the default of --data-dir contains the application
    // name.
    QCoreApplication::setApplicationName("quarvel_standin");

    QCommandLineParser parser;
    parser.setApplicationDescription("Stand-in back end on https://127.0.0.1 with demo data.");
    parser.addHelpOption();
    const QCommandLineOption port("port", "Port to listen on (0: a free one).", "port", "0");
    const QCommandLineOption dataDir("data-dir", "Folder of the development CA and server certificate.",
                                     "dir",
                                     QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    const QCommandLineOption demoDir("demo-dir", "Folder of the demo JSON files.", "dir",
                                     QV_STANDIN_DEMO_DIR);
    const QCommandLineOption cipherConfig("cipher-config", "JSON file with cipherKey and cipherIv (hex).",
                                          "file");
    const QCommandLineOption apiPath("api-path", "API path prefix.", "path", "/MobileApi/api");
    parser.addOptions({port, dataDir, demoDir, cipherConfig, apiPath});
    // process() ends the program itself for --help and for unknown options.
    parser.process(app);

    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // The range is checked before the cast to 16 bits, which would turn 65536 into 0 and so ask
    // for a free port. Text such as "abc" or "-1" fails the conversion. Bad usage exits with 2, a
    // failure while running with 1.
    if (!portOk || portNumber > 65535) {
        std::fprintf(stderr, "quarvel_standin: --port must be a number from 0 to 65535\n");
        return 2;
    }

    try {
        qv::standin::DemoBackend demo(parser.value(demoDir), loadCipher(parser.value(cipherConfig)), true);
        qv::standin::StandinBackend backend(
            {parser.value(dataDir), parser.value(apiPath), static_cast<quint16>(portNumber)});
        const qv::standin::StandinImages images(parser.value(demoDir) + QStringLiteral("/images"));
        // The handler holds references to demo and images, which stay in scope while exec() runs.
        // Pictures are tried first, and a request that images does not answer goes on to the demo
        // data.
        backend.setHandler([&demo, &images](const qv::standin::RecordedRequest& request) {
            if (auto picture = images.answer(request)) {
                return picture;
            }
            return demo.answer(request);
        });
        // Connected before start() so that the first request is logged too.
        QObject::connect(&backend, &qv::standin::StandinBackend::requestReceived, &logRequest);
        backend.start();
        // Printed after start() because with --port 0 the number is not known until listening
        // begins.
        std::printf("port %u\nca %s\napi %s\n", backend.port(), qPrintable(backend.caCertificatePath()),
                    qPrintable(backend.apiUrl()));
        // stdout is usually block buffered when piped, and exec() does not return for a long time;
        // without the flush a program waiting for these lines would not see them.
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarvel_standin: %s\n", e.what());
        return 1;
    }
}
