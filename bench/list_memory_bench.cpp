// Memory across large lists: the location list screen shows a location list of about 20 MB from the
// stand-in back end and is left, as when the user goes Home (the screen goes, its list's provider a turn
// later), five times over. Prints the resident size after sign-in, after each list has gone, the peak
// while each was read and shown, and at the end; with --trim, after each also what is left once the
// allocator has handed back every free page (what live objects hold). The client's allocator set-up
// (boundAllocatorPools) is made first, as in its main.
//
// The stand-in runs in a process of its own (this program started again with --serve), so its copy of
// the reply and the memory it writes the reply with are not counted, nor seen by a heap profiler that
// runs this program.
#include "core/network/api_gateway.h"
#include "core/platform/freed_memory.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/presentation/em_location_manage.h"
#include "process_memory.h"
#include "standin_backend/standin_backend.h"
#include "standin_backend/trust_ca.h"
#include "widgets/lists/recycle_list_view.h"
#include "work_order_viewer.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThreadPool>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace qv;

constexpr int kLists = 5;

QString locationsOfAbout20Mb(int* count) {
    ordered_json rows = ordered_json::array();
    std::size_t bytes = 2;
    while (bytes < 20u * 1024 * 1024) {
        const int id = int(rows.size()) + 1;
        EmLocationModel location;
        location.id = id;
        location.code = QStringLiteral("LOC-%1").arg(id, 6, 10, QLatin1Char('0'));
        location.name = QStringLiteral("Plant area %1, building %2").arg(id).arg(id % 40);
        location.description =
            QStringLiteral("Cooling and storage area %1 next to the loading bay of hall %2; "
                           "checked every shift by the maintenance crew.")
                .arg(id)
                .arg(id % 12);
        location.createdDate = DateTime::fromParts(2024, 1 + id % 12, 1 + id % 28, 8);
        location.createdBy = QStringLiteral("mlee");
        location.countRooms = id % 9;
        location.countEquipments = id % 31;
        location.imageList = QList<EMImageModel>();
        location.imageThumbURL = QStringLiteral("https://127.0.0.1/Images/location_%1.jpg").arg(id);
        ordered_json row = location.toJson();
        bytes += json::writeCompact(row).size() + 1;
        rows.push_back(std::move(row));
    }
    *count = int(rows.size());
    return json::writeCompactText(rows);
}

// The stand-in that answers every request with the rows. It writes its API URL and the row count to
// `out` and serves until the parent closes `alive`.
int serve(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const QString certificates = QString::fromLocal8Bit(argv[2]);
    const int out = atoi(argv[3]);
    const int alive = atoi(argv[4]);
    QCoreApplication app(argc, argv);
    int count = 0;
    const QString rows = locationsOfAbout20Mb(&count);
    standin::StandinBackend server(standin::StandinOptions{.certificateFolder = certificates});
    server.start();
    const standin::StandinReply reply = standin::StandinReply::success(rows);
    server.setDefaultReply(reply);
    const QByteArray hello =
        (server.apiUrl() + QStringLiteral("\n%1\n%2\n").arg(count).arg(reply.body.size())).toUtf8();
    if (write(out, hello.constData(), std::size_t(hello.size())) != hello.size()) {
        _exit(1);
    }
    close(out);
    QSocketNotifier parentGone(alive, QSocketNotifier::Read);
    QObject::connect(&parentGone, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return app.exec();
}

// This program again, serving, without what the environment preloads (a heap profiler).
[[noreturn]] void execStandin(const QString& certificates, int out, int alive) {
    std::vector<std::string> args = {"/proc/self/exe", "--serve", certificates.toStdString(),
                                     std::to_string(out), std::to_string(alive)};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    unsetenv("LD_PRELOAD");
    execv(argv[0], argv.data());
    _exit(127);
}

struct Standin {
    QString apiUrl;
    int rows = 0;
    qint64 bodyBytes = 0;
    int alive = -1; // closed by the parent's end
};

Standin startStandin(const QString& certificates) {
    int hello[2];
    int alive[2];
    if (pipe(hello) != 0 || pipe(alive) != 0) {
        qFatal("no pipe");
    }
    if (fork() == 0) {
        close(hello[0]);
        close(alive[1]);
        execStandin(certificates, hello[1], alive[0]);
    }
    close(hello[1]);
    close(alive[0]);
    QByteArray received;
    char buffer[256];
    for (ssize_t n; received.count('\n') < 3 && (n = read(hello[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, n);
    }
    close(hello[0]);
    const QList<QByteArray> lines = received.split('\n');
    if (lines.size() < 3) {
        qFatal("the stand-in did not start");
    }
    return {QString::fromUtf8(lines.at(0)), lines.at(1).toInt(), lines.at(2).toLongLong(), alive[1]};
}

double mb(qint64 kilobytes) {
    return double(kilobytes) / 1024.0;
}

// Turns the event loop until `done` holds; fatal after two minutes.
template <typename Done> void runUntil(Done done) {
    const QDeadlineTimer deadline(120000);
    while (!done()) {
        if (deadline.hasExpired()) {
            qFatal("the list did not come within two minutes");
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
}

// Lets what a gone screen left for later end: its provider (a turn later), deferred deletions, the
// worker that read the reply.
void settle() {
    QThreadPool::globalInstance()->waitForDone();
    const QDeadlineTimer deadline(300);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Resident in all, and of that what is not mapped from files (the libraries' code and data read so far).
void report(const char* step, bool trim) {
    std::printf("%-16s resident %7.1f MB (anonymous %6.1f MB)", step, mb(bench::statusKilobytes("VmRSS:")),
                mb(bench::statusKilobytes("RssAnon:")));
    if (trim) {
        malloc_trim(0);
        std::printf("   after a trim %7.1f MB", mb(bench::statusKilobytes("VmRSS:")));
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && qstrcmp(argv[1], "--serve") == 0) {
        return serve(argc, argv);
    }
    boundAllocatorPools(); // as the client's main does
    const bool trim = argc > 1 && qstrcmp(argv[1], "--trim") == 0;
    const QTemporaryDir certificates;
    const Standin standin = startStandin(certificates.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    standin::trustCaInThisProcess(
        QSslCertificate::fromPath(QDir(certificates.path()).filePath("standin-ca.pem")).value(0));
    const QString apiUrl = standin.apiUrl;
    ApiGateway::setContext(GatewayContext{.urlFor = [apiUrl](const QString& path) { return apiUrl + path; }});
    int result = 0;
    {
        bench::WorkOrderViewer signedIn;
        settle();
        std::printf("%d locations in a reply of about 20 MB (a body of %.1f MB)\n", standin.rows,
                    double(standin.bodyBytes) / (1024.0 * 1024.0));
        report("after sign-in", trim);
        for (int i = 1; i <= kLists; ++i) {
            const qint64 before = bench::statusKilobytes("VmRSS:");
            bench::resetPeak();
            auto screen = std::make_unique<EmLocationManage>();
            screen->resize(1280, 800);
            screen->show();
            runUntil([&] {
                return screen->hasList() && !screen->isSkeletonShown() &&
                       screen->listView()->model()->rowCount() == standin.rows;
            });
            const qint64 peak = bench::statusKilobytes("VmHWM:");
            screen.reset();
            settle();
            const QByteArray step = QByteArrayLiteral("after list ") + QByteArray::number(i);
            std::printf("%-16s peak     %7.1f MB (%5.1f MB over the resident size before)\n",
                        step.constData(), mb(peak), mb(peak - before));
            report(step.constData(), trim);
        }
        settle();
        report("at the end", trim);
        if (standin.rows == 0) {
            result = 1;
        }
    }
    ApiGateway::setInstance(nullptr);
    close(standin.alive);
    return result;
}
