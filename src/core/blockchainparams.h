#pragma once

#include <array>
#include <cstddef>

namespace vlywallet {

/// One chain setting of the address and private-key encodings.
struct BlockchainParam
{
    const char *name;
    const char *value; ///< 8 lowercase hex digits: 4 bytes
};

/// Positions in `blockchainparams`.
enum BlockchainParamIndex : std::size_t {
    AddressPubkeyhashVersion = 0,
    AddressScripthashVersion = 1,
    PrivateKeyVersion = 2,
    AddressChecksumValue = 3,
};

/// The chain's MultiChain encoding parameters. Address and private-key texts agree with the
/// chain's other software only with the chain's own values.
inline constexpr std::array<BlockchainParam, 4> blockchainparams {{
    {"address-pubkeyhash-version", "40a0cbea"},
    {"address-scripthash-version", "185f3fad"},
    {"private-key-version", "806f14a4"},
    {"address-checksum-value", "9d3a62c5"},
}};

} // namespace vlywallet
