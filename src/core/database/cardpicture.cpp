/*
 * Checks picture bytes against limits and decodes them at a bounded size. The byte count is tested
 * first, then the size in the header, and pixels are decoded only when both pass. Refusal and
 * Decode share these tests, so they agree on what is too large.
 */
#include "cardpicture.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace vlywallet::core::database {

namespace {

/// What `body` makes of a reader of the bytes, which live as long as it reads.
template <typename Body> auto withReader(const QByteArray &bytes, Body &&body)
{
    // QBuffer needs a non-const array. The copy shares its data with the original, and read-only
    // access keeps it from being duplicated.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return body(reader);
}

/// The size the header claims; invalid when it names none.
QSize HeaderSize(QImageReader &reader)
{
    return reader.canRead() ? reader.size() : QSize();
}

QString SizeRefusal(const QSize &size)
{
    // An invalid size has sides of -1 and so passes; Decode rejects it separately as empty.
    if (size.width() > CardPicture::kMaxSide || size.height() > CardPicture::kMaxSide)
        return QStringLiteral("picture of %1 x %2 pixels is larger than %3 x %3")
            .arg(size.width())
            .arg(size.height())
            .arg(CardPicture::kMaxSide);
    return {};
}

QString BytesRefusal(const QByteArray &bytes)
{
    if (bytes.size() > CardPicture::kMaxBytes)
        return QStringLiteral("picture of %1 bytes is larger than %2 bytes")
            .arg(bytes.size())
            .arg(CardPicture::kMaxBytes);
    return {};
}

} // namespace

QString CardPicture::Refusal(const QByteArray &bytes)
{
    if (QString refusal = BytesRefusal(bytes); !refusal.isEmpty())
        return refusal;
    return withReader(bytes, [](QImageReader &reader) { return SizeRefusal(HeaderSize(reader)); });
}

QSize CardPicture::FittedSize(const QSize &original, const QSize &requested)
{
    if (original.isEmpty() || (requested.width() <= 0 && requested.height() <= 0))
        return original;
    // Starting at 1 prevents enlargement, and the smaller side ratio wins. For 400 x 300 asked for
    // at 200 x 100, the ratio falls to 0.5 and then to 1/3, giving 133 x 100.
    double ratio = 1.0;
    if (requested.width() > 0)
        ratio = std::min(ratio, double(requested.width()) / original.width());
    if (requested.height() > 0)
        ratio = std::min(ratio, double(requested.height()) / original.height());
    // A very narrow picture keeps at least one pixel a side: 4000 x 1 at a width of 100 would
    // otherwise round to height 0.
    return QSize(std::max(1, int(std::lround(original.width() * ratio))),
                 std::max(1, int(std::lround(original.height() * ratio))));
}

QImage CardPicture::Decode(const QByteArray &bytes, const QSize &requested)
{
    if (bytes.isEmpty() || !BytesRefusal(bytes).isEmpty())
        return QImage();
    return withReader(bytes, [&requested](QImageReader &reader) {
        const QSize size = HeaderSize(reader);
        if (size.isEmpty() || !SizeRefusal(size).isEmpty())
            return QImage();
        const QSize fitted = FittedSize(size, requested);
        // The scaled size has to be set before read, which applies it.
        if (fitted != size)
            reader.setScaledSize(fitted);
        return reader.read();
    });
}

} // namespace vlywallet::core::database
