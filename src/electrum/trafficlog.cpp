#include "trafficlog.h"

#include "common/hex.h"

#include <QString>

#include <algorithm>
#include <memory>

namespace vlywallet::electrum {

namespace {

/// Signals that the text has reached its cap; the printer stops there.
struct TextFull
{
};

/// Collects printed JSON up to the cap.
class CappedOutput final : public nlohmann::detail::output_adapter_protocol<char>
{
public:
    explicit CappedOutput(std::string &text)
        : m_text(text)
    {
    }

    void write_character(char c) override { write_characters(&c, 1); }

    void write_characters(const char *s, std::size_t length) override
    {
        const std::size_t room = kMaxLoggedLineSize - m_text.size();
        m_text.append(s, std::min(room, length));
        if (length > room)
            throw TextFull {};
    }

private:
    std::string &m_text;
};

/// The first `size` bytes of `text`, ending before a cut UTF-8 sequence.
std::size_t WholeCharacters(const char *text, std::size_t size)
{
    // Steps back to the lead byte and compares its announced length with the bytes present: a cut
    // ending in E2 98 has two of three, so both go.
    std::size_t end = size;
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end;
    if (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0x80) != 0) {
        const auto lead = static_cast<unsigned char>(text[end - 1]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (size - (end - 1) < length)
            return end - 1;
    }
    return size;
}

std::string CutText(std::string text, qint64 fullSize)
{
    text.resize(WholeCharacters(text.data(), text.size()));
    return text + " ... (" + std::to_string(fullSize) + " bytes)";
}

} // namespace

std::string LoggedText(const QByteArray &text)
{
    if (std::size_t(text.size()) <= kMaxLoggedLineSize)
        return std::string(text.constData(), std::size_t(text.size()));
    return CutText(std::string(text.constData(), kMaxLoggedLineSize), text.size());
}

std::string SentLineText(const QByteArray &line)
{
    return LoggedText(line.endsWith('\n') ? QByteArray::fromRawData(line.constData(), line.size() - 1)
                                          : line);
}

std::string ReceivedLineText(const nlohmann::json &value, qint64 lineSize)
{
    std::string text;
    text.reserve(kMaxLoggedLineSize);
    try {
        nlohmann::detail::serializer<nlohmann::json> printer(std::make_shared<CappedOutput>(text), ' ',
                                                             nlohmann::json::error_handler_t::replace);
        // The flags ask for compact output with UTF-8 left unescaped.
        printer.dump(value, false, false, 0);
    } catch (const TextFull &) {
        return CutText(std::move(text), lineSize);
    }
    return text;
}

std::string DroppedLineText(const QByteArray &line)
{
    // Through UTF-8 and back, so a broken sequence logs as a replacement character; with the
    // size given, so a NUL byte is escaped rather than ending the text.
    const std::string logged = LoggedText(line);
    const QByteArray cut = QString::fromUtf8(logged.data(), int(logged.size())).toUtf8();
    std::string text;
    text.reserve(std::size_t(cut.size()));
    for (const char c : cut) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) {
            text += "\\x";
            text += EncodeHex(&byte, 1, false);
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace vlywallet::electrum
