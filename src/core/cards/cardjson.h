#pragma once

// Readers of the card web API's members. Texts go through the shared optional reader; integers
// here also take booleans and fractions, as the card API writes flags and sizes either way.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace api_responces {

/// The integer member `key` of `object`: any JSON number (a fraction cut toward zero) or a
/// boolean (0 or 1); empty when `object` is not an object, lacks the key or holds null. Any other
/// value, or a number outside the 64-bit range, fails the read with a JSON library exception.
std::shared_ptr<std::int64_t> ReadCardInteger(const nlohmann::json &object, const std::string &key);

/// The member `key` of `object` as it stands; null when absent or when `object` is no object.
nlohmann::json ReadCardAny(const nlohmann::json &object, const std::string &key);

} // namespace api_responces
