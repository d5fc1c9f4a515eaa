/*
 * Reads the card record that `AssetInfo` carries, with the nested picture and nationality objects
 * read as `Id` and `NationalityId`. Members are assigned one after another, so an exception from a
 * late one leaves the earlier ones filled in; the fetcher then drops the whole answer.
 */
#include "params.h"

#include "cardjson.h"
#include "electrum/records/getoptional.h"

namespace api_responces {

using vlywallet::electrum::get_optional;

void from_json(const nlohmann::json &json, Params &params)
{
    params.cardId = get_optional<Id>(json, "cardId");
    params.amCardId = get_optional<Id>(json, "amCardId");
    params.cp_asset = get_optional<std::string>(json, "cp_asset");
    params.date_of_birth = get_optional<std::string>(json, "date_of_birth");
    // A height of 181.5 gives 181; the text "181" throws.
    params.height = ReadCardInteger(json, "height");
    params.id = ReadCardInteger(json, "id");
    params.is_assistant_manager = ReadCardInteger(json, "is_assistant_manager");
    params.missing_reason = ReadCardInteger(json, "missing_reason");
    params.missing_status = ReadCardInteger(json, "missing_status");
    params.name = get_optional<std::string>(json, "name");
    params.nationalityId = get_optional<NationalityId>(json, "nationalityId");
    // Kept as raw JSON, so a value of another kind cannot fail the record.
    params.prefferred_foot = ReadCardAny(json, "prefferred_foot");
    params.profilePictureId = get_optional<Id>(json, "profilePictureId");
    params.rating_stars = ReadCardInteger(json, "rating_stars");
    params.shirt_no = ReadCardInteger(json, "shirt_no");
    params.team_name = get_optional<std::string>(json, "team_name");
    params.type = ReadCardInteger(json, "type");
    params.weight = ReadCardInteger(json, "weight");
}

} // namespace api_responces
