#pragma once

#include <string>

namespace vlywallet::crashreport {

/// The reporter's own short lines on standard error, "crashreport: " and the text; silent
/// unless switched on. Safe from any thread, but not from a signal handler.
class DebugLog
{
public:
    DebugLog() = delete;

    static void setEnabled(bool enabled);
    [[nodiscard]] static bool enabled();
    static void line(const std::string &text);
};

} // namespace vlywallet::crashreport
