/*
 * Translates signal numbers and si_code values into fixed texts. SignalName and SignalDescription
 * share one table lookup with a general fallback text, while SignalCodeName decides by nested
 * switches and gives nullptr for what it does not know. Nothing here allocates or changes state,
 * which is what lets ReportWriter::write use it inside the handler.
 */
#include "crashreport/signalnames.h"

#include <csignal>

namespace vlywallet::crashreport {

namespace {

struct FatalSignal
{
    int number;
    const char *name;
    const char *description;
};

// An entry here gives a signal its name and description only; its codes and its fault address are
// decided separately in SignalCodeName and SignalHasFaultAddress.
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV", "Segmentation fault"},
    {SIGBUS, "SIGBUS", "Bus error"},
    {SIGILL, "SIGILL", "Illegal instruction"},
    {SIGFPE, "SIGFPE", "Floating-point exception"},
    {SIGABRT, "SIGABRT", "Aborted"},
};

// The result points into the constant table, so it stays valid and is not to be freed; nullptr
// means the signal is not listed.
const FatalSignal *findFatalSignal(int signalNumber) noexcept
{
    for (const FatalSignal &known : kFatalSignals) {
        if (known.number == signalNumber) {
            return &known;
        }
    }
    return nullptr;
}

} // namespace

const char *SignalName(int signalNumber) noexcept
{
    const FatalSignal *known = findFatalSignal(signalNumber);
    return known != nullptr ? known->name : "SIGNAL";
}

const char *SignalDescription(int signalNumber) noexcept
{
    const FatalSignal *known = findFatalSignal(signalNumber);
    return known != nullptr ? known->description : "Fatal signal";
}

const char *SignalCodeName(int signalNumber, int code) noexcept
{
    // These codes tell how a signal was sent and mean the same for every signal, so they are
    // settled before the signal is looked at.
    switch (code) {
    case SI_USER:
        return "SI_USER";
    case SI_QUEUE:
        return "SI_QUEUE";
    case SI_TKILL:
        return "SI_TKILL";
    default:
        break;
    }
    // The remaining numbers are reused from signal to signal: on Linux, code 1 is SEGV_MAPERR for
    // SIGSEGV but BUS_ADRALN for SIGBUS. The signal therefore has to be chosen first.
    switch (signalNumber) {
    case SIGSEGV:
        switch (code) {
        case SEGV_MAPERR:
            return "SEGV_MAPERR";
        case SEGV_ACCERR:
            return "SEGV_ACCERR";
        default:
            return nullptr;
        }
    case SIGBUS:
        switch (code) {
        case BUS_ADRALN:
            return "BUS_ADRALN";
        case BUS_ADRERR:
            return "BUS_ADRERR";
        case BUS_OBJERR:
            return "BUS_OBJERR";
        default:
            return nullptr;
        }
    case SIGILL:
        switch (code) {
        case ILL_ILLOPC:
            return "ILL_ILLOPC";
        case ILL_ILLOPN:
            return "ILL_ILLOPN";
        case ILL_ILLADR:
            return "ILL_ILLADR";
        case ILL_ILLTRP:
            return "ILL_ILLTRP";
        case ILL_PRVOPC:
            return "ILL_PRVOPC";
        case ILL_PRVREG:
            return "ILL_PRVREG";
        case ILL_COPROC:
            return "ILL_COPROC";
        case ILL_BADSTK:
            return "ILL_BADSTK";
        default:
            return nullptr;
        }
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV:
            return "FPE_INTDIV";
        case FPE_INTOVF:
            return "FPE_INTOVF";
        case FPE_FLTDIV:
            return "FPE_FLTDIV";
        case FPE_FLTOVF:
            return "FPE_FLTOVF";
        case FPE_FLTUND:
            return "FPE_FLTUND";
        case FPE_FLTRES:
            return "FPE_FLTRES";
        case FPE_FLTINV:
            return "FPE_FLTINV";
        case FPE_FLTSUB:
            return "FPE_FLTSUB";
        default:
            return nullptr;
        }
    // SIGABRT ends here too: it has no codes of its own, only the general ones above.
    default:
        return nullptr;
    }
}

// Both conditions are needed. A SIGSEGV sent with kill has code 0 (SI_USER), and si_addr then
// holds no address, since siginfo_t shares that storage with other fields. SIGABRT has none
// whatever its code.
bool SignalHasFaultAddress(int signalNumber, int code) noexcept
{
    const bool faultSignal = signalNumber == SIGSEGV || signalNumber == SIGBUS || signalNumber == SIGILL
        || signalNumber == SIGFPE;
    return faultSignal && code > 0;
}

} // namespace vlywallet::crashreport
