#pragma once

#include <QCoroTask>
#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

namespace qv {

// Runs a program with a fixed argument list, never through a shell, and answers its standard
// output as text; nullopt when the program is missing, cannot start, times out or ends with a
// failure status.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual QCoro::Task<std::optional<QString>> run(QString program, QStringList arguments) = 0;

    static ProcessRunner& instance();
    // Tests replace it; nullptr restores the real one.
    static void setInstanceForTesting(std::shared_ptr<ProcessRunner> runner);
};

class SystemProcessRunner : public ProcessRunner {
public:
    QCoro::Task<std::optional<QString>> run(QString program, QStringList arguments) override;
};

// Answers per program what it is told (nothing for programs it was not told about) and records
// each call as the program followed by its arguments.
class FakeProcessRunner : public ProcessRunner {
public:
    QHash<QString, QString> outputs;
    QList<QStringList> calls;
    QCoro::Task<std::optional<QString>> run(QString program, QStringList arguments) override;
};

} // namespace qv
