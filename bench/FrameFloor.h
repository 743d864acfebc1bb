#pragma once

#include <vector>

class Component;

// The least a frame can do for these components: one virtual Update call each, in this order.
// Kept in its own file, which sees only Component, so the compiler cannot guess the targets and
// call them directly; the engine's own loop cannot either.
void CallUpdates(const std::vector<Component*>& components);
