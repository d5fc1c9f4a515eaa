#include "core/crypto/base58.h"

#include <QtGlobal>

#include <openssl/crypto.h>

namespace {

constexpr char kAlphabet[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

} // namespace

std::string EncodeBase58(const std::vector<uint8_t> &bytes)
{
    Q_ASSERT_X(!bytes.empty(), "EncodeBase58", "!bytes.empty()");
    const std::size_t n = bytes.size();
    // log(256) / log(58) < 1.38: enough base-58 digits for n bytes, least significant first.
    std::vector<uint8_t> digits(n * 138 / 100 + 1, 0);
    std::size_t used = 1;
    for (const uint8_t byte : bytes) {
        unsigned int carry = byte;
        for (std::size_t i = 0; i < used; ++i) {
            const unsigned int value = digits[i] * 256u + carry;
            digits[i] = static_cast<uint8_t>(value % 58);
            carry = value / 58;
        }
        while (carry != 0) {
            digits[used++] = static_cast<uint8_t>(carry % 58);
            carry /= 58;
        }
    }
    // The private-key text is encoded here too: the digits are wiped, and the text is sized up
    // front so that growing it releases no copy.
    std::string text;
    text.reserve(n + digits.size());
    // An all-zero input leaves the single digit 0, which supplies the last "1".
    for (std::size_t i = 0; i + 1 < n && bytes[i] == 0; ++i) {
        text.push_back('1');
    }
    for (std::size_t i = used; i > 0; --i) {
        text.push_back(kAlphabet[digits[i - 1]]);
    }
    OPENSSL_cleanse(digits.data(), digits.size());
    return text;
}
