/*
 * Takes one line of backtrace text apart by working from its end. The address in the last square
 * brackets is read first, then the parentheses before it, and what is left in front is the module.
 * A line without a readable address gives no frame, while a line lacking the other parts still
 * gives one with those fields empty.
 */
#include "crashreport/framesymbol.h"

#include "common/hex.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vlywallet::crashreport {

namespace {

bool parseHex(const std::string &text, std::uint64_t &value)
{
    // Two characters of prefix and at most 16 digits make 18, so the value cannot overflow 64
    // bits.
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X') || text.size() > 18) {
        return false;
    }
    value = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const int digit = HexNibble(text[i]);
        if (digit < 0) {
            return false;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return true;
}

std::string demangle(const std::string &symbol)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void *)> plain(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : symbol;
}

} // namespace

std::optional<FrameSymbol> FrameSymbol::parse(const std::string &line)
{
    const std::size_t open = line.rfind('[');
    const std::size_t close = line.rfind(']');
    FrameSymbol frame;
    if (open == std::string::npos || close == std::string::npos || close < open
        || !parseHex(line.substr(open + 1, close - open - 1), frame.address)) {
        return std::nullopt;
    }
    std::string head = line.substr(0, open);
    while (!head.empty() && head.back() == ' ') {
        head.pop_back();
    }
    // The last "(" is taken, so a module path may itself contain parentheses.
    const std::size_t paren = head.rfind('(');
    if (head.empty() || head.back() != ')' || paren == std::string::npos) {
        frame.module = head;
        return frame;
    }
    frame.module = head.substr(0, paren);
    const std::string inside = head.substr(paren + 1, head.size() - paren - 2);
    const std::size_t sign = inside.find_last_of("+-");
    frame.symbol = inside.substr(0, sign);
    // For "app(+0x1a) [0x501a]" the symbol is empty and the offset 0x1a, which puts the module
    // base at 0x5000.
    std::uint64_t offset = 0;
    const bool haveOffset = sign != std::string::npos && parseHex(inside.substr(sign + 1), offset);
    if (!frame.symbol.empty()) {
        frame.function = demangle(frame.symbol);
    } else if (haveOffset && inside[sign] == '+' && offset <= frame.address) {
        // Without a symbol the offset counts from the start of the module.
        frame.moduleBase = frame.address - offset;
    }
    return frame;
}

} // namespace vlywallet::crashreport
