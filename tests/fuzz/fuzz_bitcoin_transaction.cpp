// Raw transactions come from the server (funding transactions of asset outputs), so parsing
// must hold up against any bytes; what parses must write back exactly as read.
#include "bitcoin/transaction.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bitcoin::data_chunk raw(data, data + size);
    bitcoin::transaction tx;
    if (!tx.from_data(raw))
        return 0;
    if (tx.to_data() != raw || tx.serialized_size() != raw.size())
        std::abort();
    (void)tx.hash();

    const auto checkScript = [](const bitcoin::script &s) {
        const auto ops = s.operations();
        if (s.is_valid() && bitcoin::script(ops).to_data(false) != s.to_data(false))
            std::abort();
    };
    for (const auto &in : tx.inputs())
        checkScript(in.script());
    for (const auto &out : tx.outputs())
        checkScript(out.script());
    return 0;
}
