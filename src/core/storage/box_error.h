#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Every failure of the box store derives from BoxError, so a caller can catch them all at once.
class BoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored value read as another kind (an int getter on a text, a record of another type).
class BoxTypeError : public BoxError {
public:
    using BoxError::BoxError;
};

// Adapter bytes or a value encoding that ended early or does not decode.
class BoxReadError : public BoxError {
public:
    using BoxError::BoxError;
    static BoxReadError notEnoughBytes() { return BoxReadError("Not enough bytes available."); }
};

// The box's lock is held by a live process (another running client).
class BoxLockedError : public BoxError {
public:
    using BoxError::BoxError;
};

// The file system refused a read or a write.
class BoxIoError : public BoxError {
public:
    using BoxError::BoxError;
};

} // namespace qv
