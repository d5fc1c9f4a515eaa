#include "crashreport/envelopebuilder.h"

#include "common/hex.h"
#include "crashreport/framesymbol.h"
#include "crashreport/signalnames.h"
#include "crashreport/timeformat.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

namespace vlywallet::crashreport {

namespace {

using nlohmann::json;

// The longest result is "0x", 16 digits and the terminator, 19 bytes, so 24 is enough for any
// 64-bit value.
std::string hexAddress(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// Yields the description, then the code name in parentheses, then " at 0x10" for a fault address
// of 16. A code without a known name is left out here, though event still sends its number.
std::string exceptionValue(const CrashReport &report)
{
    std::string value = SignalDescription(report.signalNumber);
    if (report.code) {
        if (const char *codeName = SignalCodeName(report.signalNumber, *report.code)) {
            value += std::string(" (") + codeName + ")";
        }
    }
    if (report.faultAddress) {
        value += " at " + hexAddress(*report.faultAddress);
    }
    return value;
}

// Frames oldest call first, as the protocol wants them, starting at the interrupted one: the
// frames of the handler itself (above the program counter) are dropped when it is found.
json stackFrames(const CrashReport &report)
{
    std::vector<std::optional<FrameSymbol>> parsed;
    parsed.reserve(report.frames.size());
    for (const std::string &line : report.frames) {
        parsed.push_back(FrameSymbol::parse(line));
    }
    std::size_t first = 0;
    if (report.programCounter) {
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            if (parsed[i] && parsed[i]->address == *report.programCounter) {
                first = i;
                break;
            }
        }
    }
    json frames = json::array();
    for (std::size_t i = parsed.size(); i > first; --i) {
        const std::optional<FrameSymbol> &frame = parsed[i - 1];
        if (!frame) {
            continue;
        }
        json entry = {{"instruction_addr", hexAddress(frame->address)}};
        if (!frame->module.empty()) {
            entry["package"] = frame->module;
        }
        if (!frame->symbol.empty()) {
            entry["symbol"] = frame->symbol;
            entry["function"] = frame->function;
        }
        if (frame->moduleBase) {
            entry["image_addr"] = hexAddress(*frame->moduleBase);
        }
        frames.push_back(std::move(entry));
    }
    return frames;
}

json breadcrumbs(const CrashReport &report)
{
    json values = json::array();
    for (const CrashReport::Crumb &crumb : report.breadcrumbs) {
        values.push_back({{"timestamp", FormatRfc3339(crumb.timeMs, true)},
                          {"category", "qt"},
                          {"level", crumb.level},
                          {"message", crumb.message}});
    }
    return values;
}

bool isEventId(const std::string &text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Texts from the crashing process may hold broken UTF-8; replace it rather than fail.
std::string dumpLine(const json &value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

std::string EnvelopeBuilder::newEventId()
{
    std::random_device source;
    secure_bytes_t bytes(16);
    for (auto &byte : bytes) {
        byte = static_cast<std::uint8_t>(source() & 0xff);
    }
    return BytesToHex(bytes);
}

std::string EnvelopeBuilder::eventId(const CrashReport &report)
{
    // With an unusable id each call returns a different one; code that needs the id twice must
    // take it from the built event.
    return isEventId(report.eventId) ? report.eventId : newEventId();
}

json EnvelopeBuilder::event(const CrashReport &report)
{
    json signal = {{"number", report.signalNumber}, {"name", SignalName(report.signalNumber)}};
    if (report.code) {
        signal["code"] = *report.code;
        if (const char *codeName = SignalCodeName(report.signalNumber, *report.code)) {
            signal["code_name"] = codeName;
        }
    }
    json exception = {
        {"type", SignalName(report.signalNumber)},
        {"value", exceptionValue(report)},
        {"mechanism", {{"type", "signalhandler"}, {"handled", false}, {"meta", {{"signal", signal}}}}},
        {"stacktrace", {{"frames", stackFrames(report)}}},
    };
    json event = {
        {"event_id", eventId(report)},
        {"timestamp", FormatRfc3339(report.time * 1000, false)},
        {"platform", "native"},
        {"level", "fatal"},
        {"exception", {{"values", json::array({exception})}}},
        {"breadcrumbs", {{"values", breadcrumbs(report)}}},
        {"sdk", {{"name", "vlywallet-crash"}, {"version", "1.0"}}},
        {"extra", {{"pid", report.pid}}},
    };
    if (!report.release.empty()) {
        event["release"] = report.release;
    }
    return event;
}

std::string EnvelopeBuilder::build(const CrashReport &report, const std::string &dsnText,
                                   std::int64_t sentAtMs)
{
    json payload = event(report);
    const std::string payloadText = dumpLine(payload);
    const json header
        = {{"event_id", payload["event_id"]}, {"dsn", dsnText}, {"sent_at", FormatRfc3339(sentAtMs, true)}};
    const json item
        = {{"type", "event"}, {"length", payloadText.size()}, {"content_type", "application/json"}};
    return dumpLine(header) + "\n" + dumpLine(item) + "\n" + payloadText;
}

} // namespace vlywallet::crashreport
