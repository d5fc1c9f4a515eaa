#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/hash.h"
#include "bitcoin/script.h"
#include "bitcoin/transaction.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vlywallet {

/// The address form and the output scripts that the coin send and the asset send share.
class SendScripts
{
public:
    SendScripts() = delete;

    /// Bytes of a MultiChain address: four version bytes spread through a 20-byte key hash,
    /// then a 4-byte checksum.
    static constexpr std::size_t kAddressSize = 28;
    /// The largest asset payload one push can carry.
    static constexpr std::size_t kMaxPayloadSize = bitcoin::operation::max_push_size;

    /// The key hash of an address text of this chain: its version bytes must be
    /// "address-pubkeyhash-version" and its checksum right under "address-checksum-value", the
    /// parameters the wallet writes its own address with. False for every other text: a typo, an
    /// address of another chain and a pay-to-script-hash address (which these sends would pay as
    /// a key hash) must not lose the coins.
    [[nodiscard]] static bool DestinationKeyHash(bitcoin::short_hash &out, const QString &address);

    /// Appends an input with an empty script and the final sequence that spends output `index`
    /// of the transaction whose id text is `txid`. False, nothing appended, unless the id is
    /// exactly 64 hex digits.
    [[nodiscard]] static bool AppendInput(bitcoin::transaction &tx, const std::string &txid,
                                          std::uint32_t index);

    /// DUP HASH160 <hash> EQUALVERIFY CHECKSIG.
    [[nodiscard]] static bitcoin::script PayKeyHash(const bitcoin::short_hash &hash);

    /// The pay-to-key-hash script, one shortest push of the payload, then DROP. False when the
    /// payload is longer than one push can be.
    [[nodiscard]] static bool AssetOutput(bitcoin::script &out, const bitcoin::short_hash &hash,
                                          const bitcoin::data_chunk &payload);
};

} // namespace vlywallet
