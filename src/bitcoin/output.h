#pragma once

#include "bitcoin/bytereader.h"
#include "bitcoin/script.h"

#include <cstdint>
#include <vector>

namespace bitcoin {

/// One transaction output: the value in the smallest unit and the script that locks it.
class output
{
public:
    using list = std::vector<output>;

    /// The value and a one-byte empty script.
    static constexpr size_t min_serialized_size = 8 + 1;

    output() = default;
    output(uint64_t value, bitcoin::script script);

    [[nodiscard]] uint64_t value() const { return m_value; }
    void set_value(uint64_t value) { m_value = value; }
    [[nodiscard]] const bitcoin::script& script() const { return m_script; }
    void set_script(bitcoin::script script) { m_script = std::move(script); }

    [[nodiscard]] size_t serialized_size() const;
    void to_data(data_chunk& out) const;
    [[nodiscard]] bool from_data(byte_reader& reader);

private:
    uint64_t m_value {0};
    bitcoin::script m_script;
};

} // namespace bitcoin
