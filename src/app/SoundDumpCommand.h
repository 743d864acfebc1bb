#pragma once

#include <ostream>

struct Options;

// `--dump-sounds DIR`: builds the game's clips as a run would, writes them as WAV files and
// prints their levels to `out`. Returns the exit status.
int DumpSoundsCommand(const Options& options, std::ostream& out, std::ostream& err);
