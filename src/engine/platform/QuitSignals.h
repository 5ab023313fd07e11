#pragma once
// SIGINT and SIGTERM as a normal quit: the handler only records the signal, and the platform module
// notices it at its next poll (every frame, in the background too) and quits the way closing the window
// does, so the game saves first. Each is taken this way once: the same signal again ends the process at
// once (its handler is reset to the default when it runs), for whoever must stop a game that hangs.
//
// Ours rather than SDL's: SDL installs its own only when the signal is at its default disposition when
// its event loop starts (a game started in the background of a script inherits SIGINT ignored), and
// takes it away again when that loop stops. Install tells SDL to leave both signals alone.
namespace eng {

class QuitSignals {
  public:
    // Call once, first thing at start-up: a signal that arrives before the frame loop runs waits for it.
    static void Install();
    // The signal number received and not yet taken, else 0; taking it clears it.
    static int Take();
    // "SIGINT", "SIGTERM", else "a signal".
    static const char* Name(int signal);
};

}  // namespace eng
