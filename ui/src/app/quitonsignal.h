#pragma once

namespace vlywallet {

/// Makes SIGTERM and SIGINT (a session ending, Ctrl-C in the terminal) end the event loop like
/// closing the window, so the wallet shuts down in order. Should that orderly end not come (the
/// main thread is stuck), a second termination signal ends the process at once with status
/// 128 + the signal. Needs the application object.
void QuitOnTerminationSignals();

/// From now on the first termination signal ends the process at once: the event loop that would
/// have ended in order is over (called when shutdown begins).
void EndAtOnceOnTerminationSignals();

} // namespace vlywallet
