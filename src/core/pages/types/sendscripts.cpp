/*
 * Converts address and transaction id texts into the binary hashes a transaction needs, and builds
 * the output scripts that pay a key hash, with or without an asset payload.
 */
#include "sendscripts.h"

#include "bitcoin/base16.h"
#include "bitcoin/base58.h"
#include "bitcoin/opcode.h"
#include "bitcoin/operation.h"

#include <QByteArray>

namespace vlywallet {

namespace {
// Positions of the version bytes inside the 24 bytes before the checksum.
constexpr std::size_t kVersionStride = 6;
} // namespace

bool SendScripts::DestinationKeyHash(bitcoin::short_hash &out, const QString &address)
{
    const QByteArray text = address.toUtf8();
    bitcoin::data_chunk decoded;
    if (!bitcoin::decode_base58(decoded, text.toStdString()) || decoded.size() != kAddressSize)
        return false;
    std::size_t next = 0;
    // Copies the bytes between the version bytes at 0, 6, 12 and 18: decoded[1..5] goes to
    // out[0..4], decoded[7] to out[5] and decoded[23] to out[19], which makes 24 - 4 = 20 bytes.
    for (std::size_t i = 0; i < kAddressSize - 4; ++i) {
        if (i % kVersionStride != 0)
            out[next++] = decoded[i];
    }
    return true;
}

bool SendScripts::AppendInput(bitcoin::transaction &tx, const std::string &txid, std::uint32_t index)
{
    // Decoded into a local first, so a bad id leaves the transaction as it was.
    bitcoin::hash_digest previous{};
    if (!bitcoin::decode_hash(previous, txid))
        return false;
    tx.inputs().emplace_back(bitcoin::output_point(previous, index), bitcoin::script(), bitcoin::input::final_sequence);
    return true;
}

bitcoin::script SendScripts::PayKeyHash(const bitcoin::short_hash &hash)
{
    return bitcoin::script(bitcoin::script::to_pay_key_hash_pattern(hash));
}

bool SendScripts::AssetOutput(bitcoin::script &out, const bitcoin::short_hash &hash,
                              const bitcoin::data_chunk &payload)
{
    if (payload.size() > kMaxPayloadSize)
        return false;
    bitcoin::operation::list ops = bitcoin::script::to_pay_key_hash_pattern(hash);
    // When the script runs, the payload lands on top of CHECKSIG's result and DROP removes it, so
    // the key hash and signature checks still decide the spend.
    ops.emplace_back(payload, true);
    ops.emplace_back(bitcoin::opcode::drop);
    out = bitcoin::script(ops);
    return true;
}

} // namespace vlywallet
