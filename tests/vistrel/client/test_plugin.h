#pragma once

#include "vistrel/host/vistrel_plugin_api.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>

namespace qv::test {

inline constexpr char kTestChannel[] = "test/probe";

// A plug-in linked into the test, on the channel "test/probe":
//   "echo"   answers its argument
//   "fail"   answers error "E_TEST" / "failed" with details 42
//   "sleep"  blocks for {"ms": int32} milliseconds and logs "start <tag>" / "end <tag>"
//   "twice"  answers twice (only the first may arrive)
//   anything else goes unanswered by the handler (the wrapper answers "not implemented")
struct TestPluginProbe {
    std::atomic<int> constructed{0};
    std::atomic<int> destroyed{0};
    std::mutex mutex;
    QStringList log;

    void reset();
    void append(const QString& entry);
    QStringList entries();
};

TestPluginProbe& testPluginProbe();

extern "C" void TestPluginRegisterWithRegistrar(VistrelRegistrar* registrar);

} // namespace qv::test
