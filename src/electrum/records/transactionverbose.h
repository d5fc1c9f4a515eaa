#pragma once

// The verbose form of one transaction: the answer to "blockchain.transaction.get" with verbose
// output, and the JSON text the cache keeps. Every member is optional (empty when its key is
// absent or null); copies share their member values.

#include "asset.h"
#include "getoptional.h"
#include "scriptpubkey.h"
#include "scriptsig.h"
#include "vin.h"
#include "vout.h"

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlywallet::electrum::transaction_verbose {

struct TransactionVerbose
{
    std::shared_ptr<std::string> hex; ///< the raw transaction
    std::shared_ptr<std::string> txid;
    std::shared_ptr<std::int64_t> version;
    std::shared_ptr<std::int64_t> locktime;
    std::shared_ptr<std::vector<Vin>> vin;
    std::shared_ptr<std::vector<Vout>> vout;
    std::shared_ptr<std::string> blockhash;
    std::shared_ptr<std::int64_t> confirmations;
    std::shared_ptr<std::int64_t> time; ///< seconds since 1970
    std::shared_ptr<std::int64_t> blocktime; ///< seconds since 1970
};

bool operator==(const TransactionVerbose &a, const TransactionVerbose &b);
inline bool operator!=(const TransactionVerbose &a, const TransactionVerbose &b)
{
    return !(a == b);
}

/// Keys the record does not hold are ignored; a present member of the wrong kind fails the read
/// with a JSON library exception, and the record must then not be used.
void from_json(const nlohmann::json &json, TransactionVerbose &tx);
/// Writes every member, the empty ones as null.
void to_json(nlohmann::json &json, const TransactionVerbose &tx);

} // namespace vlywallet::electrum::transaction_verbose

Q_DECLARE_METATYPE(vlywallet::electrum::transaction_verbose::TransactionVerbose)
