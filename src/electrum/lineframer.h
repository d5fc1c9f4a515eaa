#pragma once

#include <QByteArray>
#include <QList>

#include <nlohmann/json.hpp>

namespace vlywallet::electrum {

/// The longest line taken from a server, line feed not counted. A wallet's largest real answers
/// (long unspent lists, verbose transactions with many outputs) are a few MB.
inline constexpr int kMaxLineSize = 16 * 1024 * 1024;

/// Cuts a byte stream into line-feed terminated lines. Bytes after the last line feed wait for
/// the rest of their line; every complete line comes out exactly once.
///
/// A line longer than the cap, complete or still growing, ends the stream: the framer lets its
/// bytes go, reports `Overflowed` and takes nothing more until `Clear`.
class LineFramer
{
public:
    explicit LineFramer(int maxLineSize = kMaxLineSize);

    /// Adds received bytes and returns the lines they complete, in order, without line feeds.
    /// Lines that ended before an oversized one are still returned.
    QList<QByteArray> Append(const QByteArray &bytes);
    /// Forgets an incomplete line and an overflow (a new connection starts clean).
    void Clear();
    /// The bytes of the incomplete line held back.
    int PendingSize() const;
    /// A line went over the cap.
    bool Overflowed() const;
    /// How long that line was (so far) when it went over the cap; 0 without an overflow.
    qint64 OverflowSize() const;

private:
    void Overflow(qint64 size);

    int m_maxLineSize {kMaxLineSize};
    QByteArray m_buffer;
    /// Everything before this offset is known to hold no line feed.
    int m_scanned {0};
    qint64 m_overflowSize {0};
};

/// Deepest nesting of arrays and objects a received line may have. The server's answers nest a
/// handful of levels; printing or copying much deeper values would recurse off the stack.
inline constexpr int kMaxJsonDepth = 64;

/// Whether a parsed text may hold /* */ and // comments.
enum class JsonComments { Refused, Allowed };

/// One received line as JSON; the discarded value when it is not valid JSON or nests deeper
/// than `kMaxJsonDepth`. Never throws.
nlohmann::json ParseJsonLine(const QByteArray &line, JsonComments comments = JsonComments::Refused);

} // namespace vlywallet::electrum
