/*
 * Fills an `AssetInfo` for the fetcher's `answer.get<api_responces::AssetInfo>()`, which finds
 * `from_json` by argument-dependent lookup in this namespace.
 */
#include "assetinfo.h"

#include "electrum/records/getoptional.h"

namespace api_responces {

using vlywallet::electrum::get_optional;

void from_json(const nlohmann::json &json, AssetInfo &info)
{
    info.error = get_optional<std::string>(json, "error");
    info.params = get_optional<Params>(json, "params");
}

} // namespace api_responces
