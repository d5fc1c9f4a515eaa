#pragma once

#include "logseverity.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlywallet::log {

/// The function name of a compiler signature: the text between the last blank before the first
/// "(" and that "(" ("void ns::Cls::f(int)" gives "ns::Cls::f"). Clang names unnamed scopes
/// "(anonymous namespace)" inside the qualifier; such a group belongs to the name, so neither its
/// parenthesis nor its blank counts.
std::string functionName(std::string_view signature);

/// The logging thread's numeric system id.
std::uint32_t currentThreadId();

/// One complete line, ending in "\n":
/// "YYYY-MM-DD HH:MM:SS.mmm SEVER [tid] [function@line] message".
std::string formatLine(std::chrono::system_clock::time_point time, Severity severity, std::uint32_t threadId,
                       std::string_view function, int line, std::string_view message);

} // namespace vlywallet::log
