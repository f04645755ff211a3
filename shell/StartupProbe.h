#pragma once

#include <chrono>

class QWidget;

// A timed start-up for measuring it: when the environment variable QUENDRIX_STARTUP_PROBE is
// set, the time from started until the main window was first drawn and its events served is
// printed on standard error, and the program ends there. Otherwise nothing happens.
void WatchStartup(QWidget& window, std::chrono::steady_clock::time_point started);
