#pragma once

#include <cstdint>
#include <vector>

namespace bitcoin {

/// A byte string as the chain sees it: scripts, serialised transactions, pushes.
using data_chunk = std::vector<uint8_t>;

} // namespace bitcoin
