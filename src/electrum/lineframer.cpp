#include "lineframer.h"

#include <cstring>

namespace vlywallet::electrum {

namespace {

/// Offset of the first line feed at or after `from`, or -1. QByteArray::indexOf walks byte by
/// byte; memchr is several times faster on the megabyte lines of a long unspent list.
int FindLineFeed(const QByteArray &buffer, int from)
{
    if (from >= buffer.size())
        return -1;
    const char *data = buffer.constData();
    const void *found = std::memchr(data + from, '\n', static_cast<std::size_t>(buffer.size() - from));
    return found ? static_cast<int>(static_cast<const char *>(found) - data) : -1;
}

} // namespace

LineFramer::LineFramer(int maxLineSize)
    : m_maxLineSize(maxLineSize)
{
}

QList<QByteArray> LineFramer::Append(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    if (Overflowed() || bytes.isEmpty())
        return lines;
    // Bytes that only make the pending line longer than the cap are not taken in at all.
    if (qint64(m_buffer.size()) + bytes.size() > m_maxLineSize
        && std::memchr(bytes.constData(), '\n', std::size_t(bytes.size())) == nullptr) {
        Overflow(qint64(m_buffer.size()) + bytes.size());
        return lines;
    }
    m_buffer += bytes;
    int start = 0;
    for (int lf = FindLineFeed(m_buffer, m_scanned); lf >= 0; lf = FindLineFeed(m_buffer, start)) {
        if (lf - start > m_maxLineSize) {
            Overflow(lf - start);
            return lines;
        }
        lines.append(m_buffer.mid(start, lf - start));
        start = lf + 1;
    }
    if (m_buffer.size() - start > m_maxLineSize) {
        Overflow(m_buffer.size() - start);
        return lines;
    }
    if (start == m_buffer.size())
        m_buffer.clear();
    else if (start > 0)
        m_buffer.remove(0, start);
    m_scanned = m_buffer.size();
    return lines;
}

void LineFramer::Clear()
{
    m_buffer.clear();
    m_scanned = 0;
    m_overflowSize = 0;
}

int LineFramer::PendingSize() const
{
    return m_buffer.size();
}

bool LineFramer::Overflowed() const
{
    return m_overflowSize > 0;
}

qint64 LineFramer::OverflowSize() const
{
    return m_overflowSize;
}

void LineFramer::Overflow(qint64 size)
{
    // Released, not kept: a hostile server must not hold the memory it made us take.
    m_buffer = QByteArray();
    m_scanned = 0;
    m_overflowSize = size;
}

namespace {

/// The library's own DOM builder, refusing values nested deeper than `kMaxJsonDepth` while it
/// parses, so a hostile line costs no more than a flat one.
class DepthLimitedBuilder
{
public:
    using Json = nlohmann::json;
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    explicit DepthLimitedBuilder(Json &result)
        : m_dom(result, false)
    {
    }

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t &text)
    {
        return m_dom.number_float(value, text);
    }
    bool string(Json::string_t &value) { return m_dom.string(value); }
    bool binary(Json::binary_t &value) { return m_dom.binary(value); }
    bool start_object(std::size_t size) { return ++m_depth <= kMaxJsonDepth && m_dom.start_object(size); }
    bool key(Json::string_t &value) { return m_dom.key(value); }
    bool end_object()
    {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) { return ++m_depth <= kMaxJsonDepth && m_dom.start_array(size); }
    bool end_array()
    {
        --m_depth;
        return m_dom.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string &token, const Exception &error)
    {
        return m_dom.parse_error(position, token, error);
    }

private:
    Dom m_dom;
    int m_depth {0};
};

} // namespace

nlohmann::json ParseJsonLine(const QByteArray &line, JsonComments comments)
{
    try {
        nlohmann::json value;
        DepthLimitedBuilder builder(value);
        if (nlohmann::json::sax_parse(line.cbegin(), line.cend(), &builder,
                                      nlohmann::json::input_format_t::json, true,
                                      comments == JsonComments::Allowed))
            return value;
    } catch (...) {
        // Nothing throws here but a failed allocation.
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

} // namespace vlywallet::electrum
