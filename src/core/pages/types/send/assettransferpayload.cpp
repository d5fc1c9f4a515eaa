/*
 * Collects asset quantities by name and writes them as one tagged byte string. Add merges repeated
 * names, and Encode walks the map, whose sorted keys fix the order of the entries.
 */
#include "assettransferpayload.h"

#include "bitcoin/endian.h"
#include "common/hex.h"

#include <algorithm>

namespace vlywallet {

bool AssetTransferPayload::Add(const QString &name, std::int64_t qty, const QString &issuetxid)
{
    const auto found = m_assets.find(name);
    if (found == m_assets.end()) {
        m_assets.emplace(name, Entry {qty, issuetxid});
        return true;
    }
    std::int64_t sum = 0;
    // The sum goes to a local first, so an overflow leaves the stored quantity as it was.
    if (__builtin_add_overflow(found->second.qty, qty, &sum))
        return false;
    found->second.qty = sum;
    return true;
}

std::size_t AssetTransferPayload::EncodedSize() const
{
    return m_assets.empty() ? 0 : kTag.size() + kEntrySize * m_assets.size();
}

bool AssetTransferPayload::Encode(bitcoin::data_chunk &out, QString &failedName) const
{
    out.clear();
    if (m_assets.empty())
        return true;
    bitcoin::data_chunk payload;
    payload.reserve(EncodedSize());
    payload.insert(payload.end(), kTag.begin(), kTag.end());
    for (const auto &[name, entry] : m_assets) {
        const bitcoin::data_chunk id = HexToBytes(entry.issuetxid.toUtf8().toStdString());
        if (id.size() < kShortIdSize) {
            failedName = name;
            return false;
        }
        // The slice is written back to front: an id that starts 01 02 and has 10 as its sixteenth
        // byte gives 10 first and 02 01 last.
        payload.insert(payload.end(), std::make_reverse_iterator(id.begin() + kShortIdSize),
                       std::make_reverse_iterator(id.begin()));
        bitcoin::write_little_endian(payload, static_cast<std::uint64_t>(entry.qty), 8);
    }
    out = std::move(payload);
    return true;
}

} // namespace vlywallet
