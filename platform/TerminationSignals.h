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
