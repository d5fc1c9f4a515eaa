#pragma once

namespace vlywallet {

/// Makes SIGTERM and SIGINT (a session ending, Ctrl-C in the terminal) end the event loop like
/// closing the window, so the wallet shuts down in order. Needs the application object.
void QuitOnTerminationSignals();

} // namespace vlywallet
