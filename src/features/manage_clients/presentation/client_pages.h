#pragma once

namespace qv {

// Makes the shell show the client list and the client form for their page kinds.
void registerClientPages();

} // namespace qv
