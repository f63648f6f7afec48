/*
 * Implements a small plug-in that answers, fails, blocks or stays silent depending on the method
 * name, and records its lifetime and its sleeps in one process-wide probe. Registration creates
 * the plug-in, routes the channel's calls to it and hands its ownership to the registrar's
 * wrapper. The probe must be reset before registration, or the counts include earlier plug-ins.
 */
#include "test_plugin.h"

#include "vistrel/host/method_channel.h"
#include "vistrel/host/plugin_registrar_manager.h"

#include <chrono>
#include <thread>

namespace qv::test {

namespace {

using namespace vistrel;

class TestPlugin : public Plugin {
public:
    TestPlugin() { ++testPluginProbe().constructed; }
    ~TestPlugin() override { ++testPluginProbe().destroyed; }

    void handle(const MethodCall& call, std::unique_ptr<MethodResult> result) {
        const std::string& name = call.MethodName();
        if (name == "echo") {
            result->Success(call.Arguments());
        } else if (name == "fail") {
            result->Error("E_TEST", "failed", 42);
        } else if (name == "twice") {
            result->Success("first");
            result->Success("second");
        } else if (name == "sleep") {
            // Both log entries are written before the answer, so whoever has the reply also finds
            // the "end" entry.
            sleep(call);
            result->Success();
        }
    }

private:
    static void sleep(const MethodCall& call) {
        const auto& args = *call.Arguments().GetIf<EncodableMap>();
        const auto ms = *args.at("ms").GetIf<std::int32_t>();
        const auto tag = QString::fromStdString(*args.at("tag").GetIf<std::string>());
        testPluginProbe().append("start " + tag);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        testPluginProbe().append("end " + tag);
    }
};

} // namespace

void TestPluginProbe::reset() {
    constructed = 0;
    destroyed = 0;
    // The lock covers the log alone; the two counters are atomic and need none.
    std::lock_guard lock(mutex);
    log.clear();
}

void TestPluginProbe::append(const QString& entry) {
    std::lock_guard lock(mutex);
    log.append(entry);
}

QStringList TestPluginProbe::entries() {
    std::lock_guard lock(mutex);
    // Returns a copy made under the lock, so a test can look at it while the plug-in goes on
    // appending.
    return log;
}

TestPluginProbe& testPluginProbe() {
    static TestPluginProbe probe;
    return probe;
}

extern "C" void TestPluginRegisterWithRegistrar(VistrelRegistrar* registrar) {
    auto* wrapper = PluginRegistrarManager::GetInstance().GetRegistrar(registrar);
    MethodChannel channel(wrapper->messenger(), kTestChannel);
    auto plugin = std::make_unique<TestPlugin>();
    // The raw pointer is taken before the move below. Moving the unique_ptr leaves the object in
    // place, so the pointer holds as long as the wrapper keeps the plug-in.
    channel.SetMethodCallHandler(
        [self = plugin.get()](const MethodCall& call, std::unique_ptr<MethodResult> result) {
            self->handle(call, std::move(result));
        });
    wrapper->AddPlugin(std::move(plugin));
}

} // namespace qv::test
