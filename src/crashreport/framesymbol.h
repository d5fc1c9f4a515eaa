#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vlywallet::crashreport {

/// One stack frame as backtrace_symbols writes it, taken apart:
/// "module(symbol+0xoffset) [0xaddress]", "module(+0xoffset) [0xaddress]" or "[0xaddress]".
struct FrameSymbol
{
    std::uint64_t address {0};
    std::string module;
    /// The symbol as the binary names it (mangled for C++), empty when not exported.
    std::string symbol;
    /// The symbol demangled, or the symbol itself when it is not a C++ name.
    std::string function;
    /// The module's load address, known only for a frame given as an offset into the module.
    std::optional<std::uint64_t> moduleBase;

    /// Nothing when the line holds no "[0x...]" address.
    [[nodiscard]] static std::optional<FrameSymbol> parse(const std::string &line);
};

} // namespace vlywallet::crashreport
