#pragma once

class Scene;

// Stands in for the start scene until the real start-up screens exist: one object, named so
// that nobody takes it for them.
void BuildPlaceholderStartScene(Scene& scene);
