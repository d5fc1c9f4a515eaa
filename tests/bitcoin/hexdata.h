#pragma once

#include "bitcoin/base16.h"
#include "bitcoin/datachunk.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Test data is written as hex; a typo in it is a fault of the test, not of the code under test.
inline bitcoin::data_chunk chunk(const std::string &hex)
{
    bitcoin::data_chunk out;
    if (!bitcoin::decode_base16(out, hex))
        qFatal("bad hex in test data: %s", hex.c_str());
    return out;
}

inline bitcoin::data_chunk chunk(const char *hex)
{
    return chunk(std::string(hex));
}

inline bitcoin::data_chunk chunk(const QByteArray &hex)
{
    return chunk(hex.toStdString());
}

inline QByteArray hexOf(const bitcoin::data_chunk &data)
{
    return QByteArray::fromStdString(bitcoin::encode_base16(data));
}

template <size_t Size> QByteArray hexOf(const std::array<uint8_t, Size> &data)
{
    return hexOf(bitcoin::data_chunk(data.begin(), data.end()));
}

// Bitcoin block 170: the first transaction that spends a coin, from the coinbase of block 9.
inline const char *const kBlock170Tx
    = "0100000001c997a5e56e104102fa209c6a852dd90660a20b2d9c352423edce25857fcd3704000000004847304402"
      "204e45e16932b8af514961a1d3a1a25fdf3f4f7732e9d624c6c61548ab5fb8cd410220181522ec8eca07de4860a4"
      "acdd12909d831cc56cbbac4622082221a8768d1d0901ffffffff0200ca9a3b00000000434104ae1a62fe09c5f51b"
      "13905f07f06b99a2f7159b2225f374cd378d71302fa28414e7aab37397f554a7df5f142c21c1b7303b8a0626f1ba"
      "ded5c72a704f7e6cd84cac00286bee0000000043410411db93e1dcdb8a016b49840f8c53bc1eb68a382e97b1482e"
      "cad7b148a6909a5cb2e0eaddfb84ccf9744464f82e160bfa9b8b64f9d4c03f999b8643f656b412a3ac00000000";
inline const char *const kBlock170TxId = "f4184fc596403b9d638783cf57adfe4c75c605f6356fbc91338530e9831e9e16";

// The coinbase of block 9, whose only output block 170 spends (a pay-to-public-key script).
inline const char *const kBlock9Coinbase
    = "01000000010000000000000000000000000000000000000000000000000000000000000000ffffffff0704ffff00"
      "1d0134ffffffff0100f2052a0100000043410411db93e1dcdb8a016b49840f8c53bc1eb68a382e97b1482ecad7b1"
      "48a6909a5cb2e0eaddfb84ccf9744464f82e160bfa9b8b64f9d4c03f999b8643f656b412a3ac00000000";
inline const char *const kBlock9CoinbaseId
    = "0437cd7f8525ceed2324359c2d0ba26006d92d856a9c20fa0241106ee5a597c9";

// The genesis coinbase: its 77-byte input script is a long direct push plus two short ones.
inline const char *const kGenesisCoinbase
    = "01000000010000000000000000000000000000000000000000000000000000000000000000ffffffff4d04ffff00"
      "1d0104455468652054696d65732030332f4a616e2f32303039204368616e63656c6c6f72206f6e206272696e6b20"
      "6f66207365636f6e64206261696c6f757420666f722062616e6b73ffffffff0100f2052a01000000434104678afd"
      "b0fe5548271967f1a67130b7105cd6a828e03909a67962e0ea1f61deb649f6bc3f4cef38c4f35504e51ec112de5c"
      "384df7ba0b8d578a4c702b6bf11d5fac00000000";
inline const char *const kGenesisCoinbaseId
    = "4a5e1e4baab89f3a32518a88c31bc87f618f76673e2cc77ab2127b7afdeda33b";
