#pragma once

#include <stdexcept>

namespace qv {

// The preferences file exists but is not a JSON object.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored preference read through the getter of another kind (getInt on a text).
class PreferencesTypeError : public PreferencesError {
public:
    using PreferencesError::PreferencesError;
};

} // namespace qv
