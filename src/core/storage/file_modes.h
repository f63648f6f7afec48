#pragma once

#include <QFileDevice>

namespace qv {

// Boxes, preferences and the log hold user rows and session facts: readable by their owner only.
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace qv
