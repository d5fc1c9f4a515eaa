#pragma once

#include "common/securetypes.h"

#include <string>

namespace vlywallet {

/// Two lowercase hex digits per byte, high nibble first; empty bytes give an empty text.
[[nodiscard]] std::string BytesToHex(const secure_bytes_t &bytes);

/// Hex text (optional "0x" prefix, an even number of digits, at least one byte) to bytes.
/// Any other text gives an empty vector, which no valid text yields.
[[nodiscard]] secure_bytes_t HexToBytes(const std::string &text);

} // namespace vlywallet
