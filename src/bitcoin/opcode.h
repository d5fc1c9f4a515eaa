#pragma once

#include <cstdint>

namespace bitcoin {

/// Script opcodes the wallet builds or recognises. Values 0x01 to 0x4b push that many bytes;
/// any other byte value may appear in parsed scripts and is kept as it is.
enum class opcode : uint8_t {
    push_size_0 = 0x00,
    push_size_20 = 0x14,
    push_size_75 = 0x4b,
    push_one_size = 0x4c,
    push_two_size = 0x4d,
    push_four_size = 0x4e,
    push_negative_1 = 0x4f,
    reserved_80 = 0x50,
    push_positive_1 = 0x51,
    push_positive_16 = 0x60,
    nop = 0x61,
    drop = 0x75,
    dup = 0x76,
    equal = 0x87,
    equalverify = 0x88,
    hash160 = 0xa9,
    codeseparator = 0xab,
    checksig = 0xac,
    checkmultisig = 0xae,
};

} // namespace bitcoin
