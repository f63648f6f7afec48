#pragma once

#include <chrono>
#include <string>

namespace qv {

// Whether what a thread worked out in local time may still be used: not once TZ has changed, nor a
// second after it was first remembered (the system's zone may change while TZ is unset).
class LocalZoneMemo {
public:
    // True when what was remembered must be forgotten now; remembering then starts again.
    bool expired();

private:
    bool started_ = false;
    bool hasZone_ = false;
    std::string zone_;
    std::chrono::steady_clock::time_point since_{};
};

} // namespace qv
