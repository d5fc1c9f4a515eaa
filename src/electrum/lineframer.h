#pragma once

#include <QByteArray>
#include <QList>

#include <nlohmann/json.hpp>

namespace vlywallet::electrum {

/// Cuts a byte stream into line-feed terminated lines. Bytes after the last line feed wait for
/// the rest of their line; every complete line comes out exactly once.
class LineFramer
{
public:
    /// Adds received bytes and returns the lines they complete, in order, without line feeds.
    QList<QByteArray> Append(const QByteArray &bytes);
    /// Forgets an incomplete line (a new connection starts clean).
    void Clear();
    /// The bytes of the incomplete line held back.
    int PendingSize() const;

private:
    QByteArray m_buffer;
    /// Everything before this offset is known to hold no line feed.
    int m_scanned{0};
};

/// Deepest nesting of arrays and objects a received line may have. The server's answers nest a
/// handful of levels; printing or copying much deeper values would recurse off the stack.
inline constexpr int kMaxJsonDepth = 64;

/// One received line as JSON; the discarded value when it is not valid JSON or nests deeper
/// than `kMaxJsonDepth`. Never throws.
nlohmann::json ParseJsonLine(const QByteArray &line);

} // namespace vlywallet::electrum
