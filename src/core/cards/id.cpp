/*
 * Reads one picture entry; `Params` holds up to three. `caption` goes through `ReadCardAny`, so no
 * kind of value there can fail the read, while a `status` given as true becomes 1.
 */
#include "id.h"

#include "cardjson.h"
#include "electrum/records/getoptional.h"

namespace api_responces {

using vlywallet::electrum::get_optional;

void from_json(const nlohmann::json &json, Id &id)
{
    id.avatar_url = get_optional<std::string>(json, "avatar_url");
    id.big_url = get_optional<std::string>(json, "big_url");
    id.caption = ReadCardAny(json, "caption");
    id.full_url = get_optional<std::string>(json, "full_url");
    id.id = ReadCardInteger(json, "id");
    id.name = get_optional<std::string>(json, "name");
    id.path = get_optional<std::string>(json, "path");
    id.status = ReadCardInteger(json, "status");
    id.type = ReadCardInteger(json, "type");
}

} // namespace api_responces
