#include "subscribeblockheaders.h"

#include <cstdlib>

SubscribeBlockHeaders::SubscribeBlockHeaders()
{
    Init(QStringLiteral("blockchain.headers.subscribe"), {});
}

void SubscribeBlockHeaders::OnAnswer(const nlohmann::json &response)
{
    Answer(
        response,
        [](const nlohmann::json &result) {
            const auto height = result.find("height");
            return result.is_object() && height != result.end() && height->is_number();
        },
        [](const nlohmann::json &result) {
            // The number's text read as a decimal integer: a fraction is cut off, and a value
            // beyond 64 bits saturates instead of overflowing.
            const std::string text = result.at("height").dump();
            return static_cast<unsigned long long>(std::strtoll(text.c_str(), nullptr, 10));
        });
}
