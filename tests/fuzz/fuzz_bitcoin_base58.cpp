// Base58 text is typed or pasted by the user (addresses, private-key text).
#include "bitcoin/base58.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The conversion is quadratic in the length; the texts it serves are under 100 characters.
    if (size > 1024)
        return 0;
    const std::string text(reinterpret_cast<const char *>(data), size);
    bitcoin::data_chunk decoded;
    if (bitcoin::decode_base58(decoded, text) && bitcoin::encode_base58(decoded) != text)
        std::abort();

    const bitcoin::data_chunk bytes(data, data + size);
    bitcoin::data_chunk back;
    if (!bitcoin::decode_base58(back, bitcoin::encode_base58(bytes)) || back != bytes)
        std::abort();
    return 0;
}
