#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace api_responces {

/// One picture entry of a card. Every member is empty when its key is absent or null.
struct Id
{
    std::shared_ptr<std::string> avatar_url;
    /// The picture address the wallet downloads.
    std::shared_ptr<std::string> big_url;
    nlohmann::json caption; ///< any value; null when absent
    std::shared_ptr<std::string> full_url;
    std::shared_ptr<std::int64_t> id;
    std::shared_ptr<std::string> name;
    std::shared_ptr<std::string> path;
    std::shared_ptr<std::int64_t> status;
    std::shared_ptr<std::int64_t> type;
};

/// A value that is no object gives an entry whose members are all empty; a member of the wrong
/// kind fails the read with a JSON library exception.
void from_json(const nlohmann::json &json, Id &id);

} // namespace api_responces
