/*
 * Provides the transaction pieces that both sends share: the key hash behind an address, unsigned
 * inputs, and the output scripts. The coin send pays with PayKeyHash, the asset send with
 * AssetOutput, which extends the same script pattern by a payload.
 */
#include "sendscripts.h"

#include "bitcoin/base16.h"
#include "bitcoin/opcode.h"
#include "bitcoin/operation.h"
#include "core/crypto/multichaintext.h"
#include "core/keygenerator.h"

#include <QByteArray>

#include <algorithm>

namespace vlywallet {

bool SendScripts::DestinationKeyHash(bitcoin::short_hash &out, const QString &address)
{
    secure_bytes_t keyHash;
    // The size must match exactly, since the copy below fills a fixed-size hash.
    if (!MultichainText::Decode(keyHash, address.toUtf8().toStdString(),
                                KeyGenerator::ParamBytes(AddressPubkeyhashVersion),
                                KeyGenerator::ParamBytes(AddressChecksumValue))
        || keyHash.size() != out.size())
        return false;
    std::copy(keyHash.begin(), keyHash.end(), out.begin());
    return true;
}

bool SendScripts::AppendInput(bitcoin::transaction &tx, const std::string &txid, std::uint32_t index)
{
    bitcoin::hash_digest previous {};
    if (!bitcoin::decode_hash(previous, txid))
        return false;
    tx.inputs().emplace_back(bitcoin::output_point(previous, index), bitcoin::script(),
                             bitcoin::input::final_sequence);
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
    // The payload is pushed and dropped again after the key-hash check, so the script carries it
    // without changing the result of that check.
    ops.emplace_back(payload, true);
    ops.emplace_back(bitcoin::opcode::drop);
    out = bitcoin::script(ops);
    return true;
}

} // namespace vlywallet
