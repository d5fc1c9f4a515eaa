/*
 * Reduces an error code of varying JSON type to an int; strings, null and other non-numeric types
 * give 0, except booleans.
 */
#include "jsonrpcmessage.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vlywallet::api {

int ErrorCodeFromJson(const nlohmann::json &code)
{
    if (code.is_boolean())
        return code.get<bool>() ? 1 : 0;
    // Tested before the signed case because `is_number_integer()` is true for unsigned numbers
    // too.
    if (code.is_number_unsigned())
        return static_cast<int>(static_cast<std::uint32_t>(code.get<std::uint64_t>()));
    if (code.is_number_integer())
        return static_cast<int>(static_cast<std::uint32_t>(code.get<std::int64_t>()));
    if (code.is_number_float()) {
        const double cut = std::trunc(code.get<double>());
        if (std::isnan(cut))
            return 0;
        // Saturated first: casting an out-of-range double to an integer is undefined.
        constexpr double kTwoTo63 = 9223372036854775808.0;
        const std::int64_t whole = cut >= kTwoTo63 ? std::numeric_limits<std::int64_t>::max()
            : cut < -kTwoTo63                      ? std::numeric_limits<std::int64_t>::min()
                                                   : static_cast<std::int64_t>(cut);
        // 4294967297.9 is cut to 4294967297, whose low 32 bits give 1; 1e300 saturates to the
        // 64-bit maximum and gives -1.
        return static_cast<int>(static_cast<std::uint32_t>(whole));
    }
    return 0;
}

} // namespace vlywallet::api
