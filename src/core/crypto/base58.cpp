/*
 * Hands the bytes to the bitcoin encoder; debug builds assert there are some.
 */
#include "core/crypto/base58.h"

#include "bitcoin/base58.h"

#include <QtGlobal>

std::string EncodeBase58(const std::vector<uint8_t> &bytes)
{
    Q_ASSERT_X(!bytes.empty(), "EncodeBase58", "!bytes.empty()");
    return bitcoin::encode_base58(bytes);
}
