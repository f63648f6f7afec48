#pragma once

#include <QString>

namespace qv {

class BoxStore;

// Start-up's storage steps: the store in the application-support folder, the two record types
// (ids 0 and 1), and the boxes "PrefGeneralSettings", "PrefUserAccessCache" and
// "prefStoreOrderCache", opened one after another, each recovering once from a stale lock.
// Throws BoxError (BoxLockedError when another running client holds a box).
void openAppBoxes(BoxStore& store, const QString& folder);

} // namespace qv
