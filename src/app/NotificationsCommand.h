#pragma once

#include <ostream>

struct Options;

// `--notifications` and `--deliver-due-reminders`: the reminders in the data folder listed, or
// those due now delivered (each once, whoever else delivers), without starting the game.
// Returns the exit status.
int NotificationsCommand(const Options& options, std::ostream& out, std::ostream& err);
