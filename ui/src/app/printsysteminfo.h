#pragma once

namespace vlywallet {

/// Logs the build and run-time system and the TLS library at info severity, once per run.
void printSystemInfo();

} // namespace vlywallet
