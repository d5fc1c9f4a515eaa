#pragma once

namespace vlywallet::crashreport {

// Names of the fatal signals and their codes. All return static texts, so the crash handler
// may call them.

/// "SIGSEGV" and so on; "SIGNAL" for a signal outside the fatal five.
[[nodiscard]] const char *SignalName(int signalNumber) noexcept;
/// A short description, "Segmentation fault" and so on.
[[nodiscard]] const char *SignalDescription(int signalNumber) noexcept;
/// The name of si_code for that signal ("SEGV_MAPERR", "SI_USER", ...); nullptr when unknown.
[[nodiscard]] const char *SignalCodeName(int signalNumber, int code) noexcept;
/// True for codes that carry a faulting address (set by the kernel for a fault).
[[nodiscard]] bool SignalHasFaultAddress(int signalNumber, int code) noexcept;

} // namespace vlywallet::crashreport
