/*
 * Translates the asset type to and from its JSON text, and pairs the members of `Asset` with their
 * JSON keys in one table handed to the record macro.
 */
#include "asset.h"

#include "recordfields.h"

namespace vlywallet::electrum::transaction_verbose {

namespace {
constexpr const char *kTransferText = "transfer";
constexpr const char *kIssueFirstText = "issuefirst";
} // namespace

void from_json(const nlohmann::json &json, Type &type)
{
    // Testing the kind first lets a number or null end in the `JsonSchemaError` below, not in the
    // library's type error from `get_ref`. The match is exact: "Transfer" throws too, and `type`
    // keeps its old value.
    if (json.is_string()) {
        const auto &text = json.get_ref<const std::string &>();
        if (text == kTransferText) {
            type = TRANSFER;
            return;
        }
        if (text == kIssueFirstText) {
            type = ISSUEFIRST;
            return;
        }
    }
    throw JsonSchemaError(kSchemaMismatchText);
}

void to_json(nlohmann::json &json, const Type &type)
{
    switch (type) {
    case TRANSFER:
        json = kTransferText;
        return;
    case ISSUEFIRST:
        json = kIssueFirstText;
        return;
    }
    // Only a cast can make another value; it has no text and cannot be read back.
    json = nullptr;
}

namespace {
// The strings are the keys in the JSON, so a member can be renamed without touching the format.
constexpr auto kFields = std::make_tuple(Field("name", &Asset::name), Field("issuetxid", &Asset::issuetxid),
                                         Field("assetref", &Asset::assetref), Field("qty", &Asset::qty),
                                         Field("raw", &Asset::raw), Field("type", &Asset::type));
} // namespace

VLY_JSON_RECORD(Asset, kFields)

} // namespace vlywallet::electrum::transaction_verbose
