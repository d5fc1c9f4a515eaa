#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace vlywallet::core::database {

/// The limits a card picture is held to before the cache keeps it and before anything decodes
/// it. A card picture is a few hundred pixels a side; a header may claim any size, and decoding
/// it at face value would take gigabytes.
class CardPicture
{
public:
    CardPicture() = delete;

    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
    static constexpr int kMaxSide = 4096;

    /// Why `bytes` may not be kept as a picture (too many bytes, or a header claiming more than
    /// `kMaxSide` pixels a side); empty when they may. Reads only the header. Bytes whose header
    /// names no size are let through: they never decode (see `Decode`).
    static QString Refusal(const QByteArray &bytes);

    /// The picture, decoded at most at `requested` (fitted inside it with its aspect kept, never
    /// enlarged; a side of 0 or less leaves that side free); the stored size when `requested`
    /// is empty in both sides. A null image, without decoding, for bytes that `Refusal` refuses
    /// or whose header names no size.
    static QImage Decode(const QByteArray &bytes, const QSize &requested = QSize());

    /// The size `Decode` gives to a picture of `original` pixels asked for at `requested`.
    static QSize FittedSize(const QSize &original, const QSize &requested);
};

} // namespace vlywallet::core::database
