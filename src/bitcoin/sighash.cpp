#include "bitcoin/sighash.h"

#include "bitcoin/compactsize.h"
#include "bitcoin/endian.h"

namespace bitcoin {

bool legacy_signature_hash(hash_digest& out, const transaction& tx, uint32_t input_index,
                           const script& prevout_script, uint8_t sighash_type)
{
    const auto& inputs = tx.inputs();
    if (sighash_type != sighash_all || input_index >= inputs.size())
        return false;

    // Written field by field rather than through a modified copy: with many inputs, copying
    // the transaction once per signature would dominate the cost of signing.
    const script empty;
    data_chunk preimage;
    preimage.reserve(tx.serialized_size() + prevout_script.serialized_size(true) + 4);
    write_little_endian(preimage, tx.version(), 4);
    write_compact_size(preimage, inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].previous_output().to_data(preimage);
        (i == input_index ? prevout_script : empty).to_data(preimage, true);
        write_little_endian(preimage, inputs[i].sequence(), 4);
    }
    write_compact_size(preimage, tx.outputs().size());
    for (const auto& o : tx.outputs())
        o.to_data(preimage);
    write_little_endian(preimage, tx.locktime(), 4);
    write_little_endian(preimage, sighash_type, 4);

    out = bitcoin_hash(preimage);
    return true;
}

} // namespace bitcoin
