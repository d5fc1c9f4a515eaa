#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace api_responces {

/// The nationality of a card's player. Every member is empty when its key is absent or null.
struct NationalityId
{
    std::shared_ptr<std::string> country_code;
    std::shared_ptr<std::int64_t> id;
    std::shared_ptr<std::string> iso;
    std::shared_ptr<std::string> name;
    std::shared_ptr<std::string> tel_area_code;
    nlohmann::json tel_trunk_prefix; ///< any value; null when absent
};

/// A value that is no object gives a record whose members are all empty.
void from_json(const nlohmann::json &json, NationalityId &nationality);

} // namespace api_responces
