#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vlywallet::BIP39 {

inline constexpr std::size_t WORDLIST_SIZE = 2048;

/// The 2048 words of the BIP-39 English list, in the standard's (alphabetical) order; each is 3
/// to 8 letters a-z.
extern const std::array<std::string_view, WORDLIST_SIZE> ENGLISH_WORDLIST;

} // namespace vlywallet::BIP39
