#pragma once

// Strict readers of single JSON values for the server's records. The JSON library converts
// booleans to numbers and does not guard the range of a floating-point number it casts; the
// server's records accept only what their fields can hold.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace vlywallet::electrum {

/// A JSON value that does not fit the record it is read into. It is a JSON library exception, so
/// everything that catches the library's read errors catches this one too.
class JsonSchemaError : public nlohmann::json::exception
{
public:
    explicit JsonSchemaError(const std::string &what);
};

/// The text of the error for a value outside a closed list of texts.
inline constexpr const char *kSchemaMismatchText = "Input JSON does not conform to schema";

/// Any JSON number; a floating-point number is cut toward zero and must lie within range.
std::int64_t ReadInt64(const nlohmann::json &value);
std::uint64_t ReadUInt64(const nlohmann::json &value);
/// Any JSON number, as a double.
double ReadDouble(const nlohmann::json &value);
/// A JSON string only.
std::string ReadString(const nlohmann::json &value);

} // namespace vlywallet::electrum
