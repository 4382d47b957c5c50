// SIGTERM, SIGINT and SIGHUP (logging out, shutting down, Ctrl+C in a
// terminal) close the program the way its window's close box does, so the
// closing steps run and nothing is left half-written.
//
// The signals are blocked in every thread and read from a descriptor on the
// GUI thread instead of interrupting whatever thread they land on: the
// database engine's threads do not survive an interrupted wait, and the
// engine then never lets the database be closed.
#pragma once

#include <functional>

// Call first thing in main, before any thread exists, so every thread
// inherits the blocked signals.
void BlockTerminationSignals();

// `onSignal` runs on the GUI thread, from the event loop, once per signal.
void CloseOnTerminationSignals(std::function<void()> onSignal);

// Until StartUpEnded, a signal that the GUI thread has not taken within a
// few seconds ends the process there: the start-up waits in a call that
// does not return to the event loop (a file, the engine, a server), and
// nothing the user did is open yet. Call after CloseOnTerminationSignals.
void EndStartUpOnTerminationSignals();
// The event loop runs (or the start-up is over): signals are left to it.
void StartUpEnded();
