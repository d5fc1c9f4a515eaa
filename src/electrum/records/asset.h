#pragma once

#include "getoptional.h"

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlywallet::electrum::transaction_verbose {

/// How an output carries an asset: a transfer, or the first issue of the asset.
enum Type : std::int32_t {
    TRANSFER = 0, ///< "transfer"
    ISSUEFIRST = 1 ///< "issuefirst"
};

/// Any other value than "transfer" or "issuefirst" fails with JsonSchemaError.
void from_json(const nlohmann::json &json, Type &type);
void to_json(nlohmann::json &json, const Type &type);

/// An asset movement carried by an output.
struct Asset
{
    std::shared_ptr<std::string> name;
    std::shared_ptr<std::string> issuetxid;
    std::shared_ptr<std::string> assetref;
    std::shared_ptr<std::int64_t> qty;
    std::shared_ptr<std::int64_t> raw;
    std::shared_ptr<Type> type;
};

bool operator==(const Asset &a, const Asset &b);
inline bool operator!=(const Asset &a, const Asset &b)
{
    return !(a == b);
}

void from_json(const nlohmann::json &json, Asset &asset);
void to_json(nlohmann::json &json, const Asset &asset);

} // namespace vlywallet::electrum::transaction_verbose

Q_DECLARE_METATYPE(std::vector<vlywallet::electrum::transaction_verbose::Asset>)
