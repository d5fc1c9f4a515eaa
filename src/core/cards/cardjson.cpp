#include "cardjson.h"

#include "electrum/records/jsonreader.h"

namespace api_responces {

std::shared_ptr<std::int64_t> ReadCardInteger(const nlohmann::json &object, const std::string &key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (it->is_boolean())
        return std::make_shared<std::int64_t>(it->get<bool>() ? 1 : 0);
    // Numbers as the server records read them: integers as they are, fractions cut toward zero
    // within range; texts, objects and arrays fail.
    return std::make_shared<std::int64_t>(vlywallet::electrum::ReadInt64(*it));
}

nlohmann::json ReadCardAny(const nlohmann::json &object, const std::string &key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nlohmann::json(nullptr) : *it;
}

} // namespace api_responces
