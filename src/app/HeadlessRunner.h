#pragma once

#include <optional>

class Game;

// Steps the game on a fixed 1/60 s clock: `frames` frames as fast as possible, or, without a
// count, paced to real time until the game quits or the process is asked to stop. Returns the
// exit status.
int RunHeadless(Game& game, std::optional<long long> frames);

inline constexpr double kFixedFrameSeconds = 1.0 / 60.0;
