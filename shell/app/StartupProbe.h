#pragma once

#include <chrono>

class QWidget;

// A timed start-up for measuring it: when the environment variable QUENDRIX_STARTUP_PROBE is
// set, the steps noted on the way and the moment the main window was first drawn and its
// events served are printed on standard error (milliseconds from started), and the program
// ends there. Otherwise nothing happens.
void WatchStartup(QWidget& window, std::chrono::steady_clock::time_point started);
// Notes a step of the start-up (the splash shown, the splash closed).
void NoteStartupStep(const char* step);
