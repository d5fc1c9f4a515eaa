#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Base58 text with the Bitcoin alphabet: one "1" per leading zero byte, then the digits of the
/// whole input read as a big-endian number. The input holds at least one byte. The scratch
/// digits are wiped, as private-key texts are encoded here.
[[nodiscard]] std::string EncodeBase58(const std::vector<uint8_t> &bytes);
