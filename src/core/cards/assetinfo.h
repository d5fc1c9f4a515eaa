#pragma once

#include "params.h"

#include <QMetaType>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace api_responces {

/// The card web API's answer for one asset. Every member is empty when its key is absent or null.
struct AssetInfo
{
    std::shared_ptr<std::string> error;
    std::shared_ptr<Params> params;
};

/// A member of the wrong kind anywhere in the answer fails the read with a JSON library
/// exception; the answer must then not be used.
void from_json(const nlohmann::json &json, AssetInfo &info);

} // namespace api_responces

Q_DECLARE_METATYPE(api_responces::AssetInfo)
