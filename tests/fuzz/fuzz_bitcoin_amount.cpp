// Amount text is typed by the user; a decoded value must print back to the same value.
#include "bitcoin/amount.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (const uint8_t places : {uint8_t {0}, uint8_t {8}}) {
        uint64_t value = 0;
        if (!bitcoin::decode_base10(value, text, places))
            continue;
        if (text.find_first_not_of("0123456789.") != std::string::npos)
            std::abort();
        uint64_t again = 0;
        if (!bitcoin::decode_base10(again, bitcoin::encode_base10(value, places), places) || again != value)
            std::abort();
    }

    // A double from the server prints as plain digits that read back to its rounded count.
    if (size >= sizeof(double)) {
        double coins = 0;
        std::memcpy(&coins, data, sizeof coins);
        if (const auto text = bitcoin::encode_coins(coins)) {
            const int64_t units = *bitcoin::coins_to_units(coins);
            const bool negative = (*text)[0] == '-';
            uint64_t back = 0;
            if (negative != (units < 0) || !bitcoin::decode_base10(back, text->substr(negative ? 1 : 0), 8)
                || back != static_cast<uint64_t>(units < 0 ? -units : units))
                std::abort();
        }
    }
    return 0;
}
