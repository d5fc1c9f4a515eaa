#include "bitcoin/outputpoint.h"

#include "bitcoin/endian.h"

namespace bitcoin {

void output_point::to_data(data_chunk& out) const
{
    out.insert(out.end(), m_hash.begin(), m_hash.end());
    write_little_endian(out, m_index, 4);
}

bool output_point::from_data(byte_reader& reader)
{
    hash_digest hash {};
    uint32_t index = 0;
    if (!reader.read_hash(hash) || !reader.read_u32(index))
        return false;
    m_hash = hash;
    m_index = index;
    return true;
}

} // namespace bitcoin
