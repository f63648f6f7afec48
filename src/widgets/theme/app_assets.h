#pragma once

namespace qv {

// Registers the compiled-in pictures and fonts (":/assets/..."). A static library's resources are
// not registered on their own; every user of an asset calls this first. Cheap after the first call.
void ensureAppAssets();

} // namespace qv
