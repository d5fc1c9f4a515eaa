#pragma once

#include "bitcoin/datachunk.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace vlywallet {

/// The "spkq" asset-transfer payload that an asset output pushes: the tag, then per distinct
/// asset name in ascending order (UTF-16 code units, case-sensitive) the 16-byte short id of its
/// issue transaction and its quantity as 8 bytes, little-endian. No asset gives no bytes at all.
class AssetTransferPayload
{
public:
    static constexpr std::array<std::uint8_t, 4> kTag {0x73, 0x70, 0x6b, 0x71};
    static constexpr std::size_t kShortIdSize = 16;
    static constexpr std::size_t kEntrySize = kShortIdSize + 8;

    /// Adds `qty` to the asset `name`; a name seen before keeps its first issue id. False when
    /// the sum leaves the signed 64-bit range (nothing is added then).
    [[nodiscard]] bool Add(const QString &name, std::int64_t qty, const QString &issuetxid);

    [[nodiscard]] bool IsEmpty() const { return m_assets.empty(); }
    [[nodiscard]] std::size_t AssetCount() const { return m_assets.size(); }
    /// Bytes that `Encode` gives: 0 without assets, otherwise 4 + 24 per asset.
    [[nodiscard]] std::size_t EncodedSize() const;

    /// The payload. The short id is the first 16 bytes of the hex-decoded issue id in reverse
    /// order; an issue id that is not hex or shorter than 16 bytes fails the encoding, with
    /// `failedName` set to its asset and `out` empty.
    [[nodiscard]] bool Encode(bitcoin::data_chunk &out, QString &failedName) const;

private:
    struct Entry
    {
        std::int64_t qty {0};
        QString issuetxid;
    };

    std::map<QString, Entry> m_assets;
};

} // namespace vlywallet
