#pragma once

namespace qv {

// The version the client reports in its log and to the back end.
inline constexpr char kAppVersion[] = "1.0.3.0";

// Names the application for QStandardPaths, so the application-support folder is
// <data home>/quarvel/quarvel_app in the client and in tests alike.
void applyApplicationIdentity();

} // namespace qv
