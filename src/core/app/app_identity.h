#pragma once

namespace qv {

// Names the application for QStandardPaths, so the application-support folder is
// <data home>/quarvel/quarvel_app in the client and in tests alike.
void applyApplicationIdentity();

} // namespace qv
