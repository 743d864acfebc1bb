#include "app/render/SceneEffects.h"

void SceneEffects::Update(double) {}

void SceneEffects::Clear() { primitives_.clear(); }
