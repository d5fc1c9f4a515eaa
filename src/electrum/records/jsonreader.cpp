/*
 * Turns single JSON values into C++ numbers and strings, throwing a JSON library exception on a
 * wrong kind. The integer readers branch on how the library stored the number, and check the range
 * of floating-point values before casting, because an out-of-range cast is undefined behaviour.
 */
#include "jsonreader.h"

namespace vlywallet::electrum {

namespace {

using value_t = nlohmann::json::value_t;

// 2^63 and 2^64, exact as doubles.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

// Being noreturn, it lets the readers' default cases end without a return value.
[[noreturn]] void throwNotNumber(const nlohmann::json &value)
{
    throw JsonSchemaError(std::string("type must be number, but is ") + value.type_name());
}

[[noreturn]] void throwOutOfRange(double number)
{
    throw JsonSchemaError("number " + std::to_string(number) + " is out of the range of a 64-bit integer");
}

} // namespace

// The base class keeps its own copy of the text, so callers may pass a temporary string.
JsonSchemaError::JsonSchemaError(const std::string &what)
    : nlohmann::json::exception(0, what.c_str())
{
}

std::int64_t ReadInt64(const nlohmann::json &value)
{
    // The library's parser stores 5 as unsigned and -5 as signed, so an ordinary integer can
    // arrive in either form.
    switch (value.type()) {
    case value_t::number_integer:
        return value.get<std::int64_t>();
    case value_t::number_unsigned:
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    case value_t::number_float: {
        const double number = value.get<double>();
        // The negated test also refuses NaN.
        if (!(number >= -kTwoPow63 && number < kTwoPow63))
            throwOutOfRange(number);
        // Here 2.9 gives 2 and -2.9 gives -2. The lower bound -2^63 is accepted, while 2^63 is
        // refused as one above the largest value.
        return static_cast<std::int64_t>(number);
    }
    default:
        throwNotNumber(value);
    }
}

std::uint64_t ReadUInt64(const nlohmann::json &value)
{
    switch (value.type()) {
    case value_t::number_integer:
        return static_cast<std::uint64_t>(value.get<std::int64_t>());
    case value_t::number_unsigned:
        return value.get<std::uint64_t>();
    case value_t::number_float: {
        const double number = value.get<double>();
        // The bound is -1 rather than 0 because the cast cuts toward zero: -0.5 passes and becomes
        // 0, while -1.0 is refused.
        if (!(number > -1.0 && number < kTwoPow64))
            throwOutOfRange(number);
        return static_cast<std::uint64_t>(number);
    }
    default:
        throwNotNumber(value);
    }
}

double ReadDouble(const nlohmann::json &value)
{
    if (!value.is_number())
        throwNotNumber(value);
    return value.get<double>();
}

std::string ReadString(const nlohmann::json &value)
{
    // The library's own conversion already refuses anything but a string.
    return value.get<std::string>();
}

} // namespace vlywallet::electrum
