#include "bitcoin/base58.h"

#include "common/securetypes.h"

#include <algorithm>
#include <array>

namespace bitcoin {
namespace {

constexpr char kAlphabet[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

// Digit value of each character, -1 outside the alphabet.
constexpr std::array<int8_t, 256> makeDigits()
{
    std::array<int8_t, 256> table {};
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 58; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDigits = makeDigits();

} // namespace

std::string encode_base58(const data_chunk& data)
{
    const auto firstNonZero = std::find_if(data.begin(), data.end(), [](uint8_t b) { return b != 0; });
    const size_t zeros = static_cast<size_t>(firstNonZero - data.begin());

    // Base-58 digits, least significant first; log(256)/log(58) < 1.38. Private-key texts are
    // encoded here, so the digits are sized up front (they never move) and wiped on every way out.
    data_chunk digits((data.size() - zeros) * 138 / 100 + 1, 0);
    const vlywallet::WipeOnExit wipe(digits);
    size_t used = 0;
    for (auto it = firstNonZero; it != data.end(); ++it) {
        unsigned carry = *it;
        for (size_t i = 0; i < used; ++i) {
            carry += static_cast<unsigned>(digits[i]) << 8;
            digits[i] = static_cast<uint8_t>(carry % 58);
            carry /= 58;
        }
        while (carry != 0) {
            digits[used++] = static_cast<uint8_t>(carry % 58);
            carry /= 58;
        }
    }

    // Sized up front too, so that growing it releases no copy.
    std::string text;
    text.reserve(zeros + used);
    text.append(zeros, '1');
    for (size_t i = used; i > 0; --i)
        text.push_back(kAlphabet[digits[i - 1]]);
    return text;
}

bool decode_base58(data_chunk& out, const std::string& in)
{
    out.clear();
    size_t zeros = 0;
    while (zeros < in.size() && in[zeros] == '1')
        ++zeros;

    // Bytes, least significant first; log(58)/log(256) < 0.74. Private-key texts are decoded
    // here, so the scratch bytes are wiped on every way out, and sized so they never move.
    data_chunk bytes;
    const vlywallet::WipeOnExit wipe(bytes);
    bytes.reserve((in.size() - zeros) * 74 / 100 + 1);
    for (size_t i = zeros; i < in.size(); ++i) {
        const int value = kDigits[static_cast<uint8_t>(in[i])];
        if (value < 0)
            return false;
        unsigned carry = static_cast<unsigned>(value);
        for (auto& byte : bytes) {
            carry += static_cast<unsigned>(byte) * 58;
            byte = static_cast<uint8_t>(carry & 0xff);
            carry >>= 8;
        }
        while (carry != 0) {
            bytes.push_back(static_cast<uint8_t>(carry & 0xff));
            carry >>= 8;
        }
    }

    out.reserve(zeros + bytes.size());
    out.assign(zeros, 0);
    out.insert(out.end(), bytes.rbegin(), bytes.rend());
    return true;
}

} // namespace bitcoin
