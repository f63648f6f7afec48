#pragma once

namespace qv {

// Columns of a card grid for the available width: 6 from 1600, 5 from 1280, 4 from 900, 3 from
// 600, else (also not a number) 2.
int emCrossAxisCount(double width);

} // namespace qv
