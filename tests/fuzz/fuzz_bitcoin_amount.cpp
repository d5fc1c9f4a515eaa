// Amount text is typed by the user; a decoded value must print back to the same value.
#include "bitcoin/amount.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const uint8_t places : {uint8_t{0}, uint8_t{8}}) {
        uint64_t value = 0;
        if (!bitcoin::decode_base10(value, text, places))
            continue;
        if (text.find_first_not_of("0123456789.") != std::string::npos)
            std::abort();
        uint64_t again = 0;
        if (!bitcoin::decode_base10(again, bitcoin::encode_base10(value, places), places) || again != value)
            std::abort();
    }
    return 0;
}
