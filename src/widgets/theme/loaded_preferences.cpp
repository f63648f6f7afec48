#include "widgets/theme/loaded_preferences.h"

#include "core/storage/preferences_store.h"

#include <QCoroTask>
#include <exception>
#include <stdexcept>

namespace qv {

namespace {

// getInstance() never suspends (the file is read synchronously), so this finishes before it returns.
QCoro::Task<> fetch(PreferencesStore*& out, std::exception_ptr& error) {
    try {
        out = co_await PreferencesStore::getInstance();
    } catch (...) {
        error = std::current_exception();
    }
}

} // namespace

PreferencesStore& loadedPreferences() {
    PreferencesStore* store = nullptr;
    std::exception_ptr error;
    fetch(store, error);
    if (error) {
        std::rethrow_exception(error);
    }
    if (!store) {
        throw std::logic_error("the preferences store did not load synchronously");
    }
    return *store;
}

} // namespace qv
