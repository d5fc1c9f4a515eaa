/*
 * Reads the player's nationality for `Params`. `id` takes a number or a boolean, so 49.0 gives 49,
 * while `tel_trunk_prefix` is kept as raw JSON and accepts text, number or null alike.
 */
#include "nationalityid.h"

#include "cardjson.h"
#include "electrum/records/getoptional.h"

namespace api_responces {

using vlywallet::electrum::get_optional;

void from_json(const nlohmann::json &json, NationalityId &nationality)
{
    nationality.country_code = get_optional<std::string>(json, "country_code");
    nationality.id = ReadCardInteger(json, "id");
    nationality.iso = get_optional<std::string>(json, "iso");
    nationality.name = get_optional<std::string>(json, "name");
    nationality.tel_area_code = get_optional<std::string>(json, "tel_area_code");
    nationality.tel_trunk_prefix = ReadCardAny(json, "tel_trunk_prefix");
}

} // namespace api_responces
