/*
 * Runs a program as a coroutine and answers its output, through one shared runner that tests can
 * replace. The real one awaits the start and the end of the process, so the event loop keeps
 * running; the fake looks its answer up by program name.
 */
#include "core/platform/process_runner.h"
#include "core/platform/instance_slot.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

namespace qv {

ProcessRunner& ProcessRunner::instance() {
    auto& runner = instanceSlot<ProcessRunner>();
    if (!runner) {
        runner = std::make_shared<SystemProcessRunner>();
    }
    return *runner;
}

void ProcessRunner::setInstanceForTesting(std::shared_ptr<ProcessRunner> runner) { instanceSlot<ProcessRunner>() = std::move(runner); }

QCoro::Task<std::optional<QString>> SystemProcessRunner::run(QString program, QStringList arguments) {
    const QString tool = QStandardPaths::findExecutable(program);
    if (tool.isEmpty()) {
        co_return std::nullopt;
    }
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    auto coProcess = qCoro(process);
    // At most 5 s to start, then 10 s to finish. On a timeout the return destroys the QProcess,
    // which kills a program still running.
    if (!co_await coProcess.start(QIODevice::ReadOnly, std::chrono::seconds(5)) ||
        !co_await coProcess.waitForFinished(std::chrono::seconds(10))) {
        co_return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        co_return std::nullopt;
    }
    co_return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QCoro::Task<std::optional<QString>> FakeProcessRunner::run(QString program, QStringList arguments) {
    calls.append(QStringList{program} + arguments);
    const auto it = outputs.constFind(program);
    // An empty output that was set answers an empty string, not nullopt.
    co_return it == outputs.cend() ? std::nullopt : std::optional(*it);
}

} // namespace qv
