#pragma once

#include "id.h"
#include "nationalityid.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace api_responces {

/// The card itself. Every member is empty when its key is absent or null. The wallet uses the
/// card id and the three picture entries; the rest travels along.
struct Params
{
    std::shared_ptr<Id> cardId;
    std::shared_ptr<Id> amCardId;
    std::shared_ptr<std::string> cp_asset;
    std::shared_ptr<std::string> date_of_birth;
    std::shared_ptr<std::int64_t> height;
    /// The card id, which names the card's page in the web store.
    std::shared_ptr<std::int64_t> id;
    std::shared_ptr<std::int64_t> is_assistant_manager;
    std::shared_ptr<std::int64_t> missing_reason;
    std::shared_ptr<std::int64_t> missing_status;
    std::shared_ptr<std::string> name;
    std::shared_ptr<NationalityId> nationalityId;
    nlohmann::json prefferred_foot; ///< any value; null when absent
    std::shared_ptr<Id> profilePictureId;
    std::shared_ptr<std::int64_t> rating_stars;
    std::shared_ptr<std::int64_t> shirt_no;
    std::shared_ptr<std::string> team_name;
    std::shared_ptr<std::int64_t> type;
    std::shared_ptr<std::int64_t> weight;
};

/// A value that is no object gives a record whose members are all empty; a member of the wrong
/// kind fails the read with a JSON library exception.
void from_json(const nlohmann::json &json, Params &params);

} // namespace api_responces
