#pragma once

namespace qv {

class PreferencesStore;

// The application's preferences store, which start-up loads before any screen exists, for the
// providers that are built synchronously from it. Throws what loading the store throws.
PreferencesStore& loadedPreferences();

} // namespace qv
