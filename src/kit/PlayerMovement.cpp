#include "kit/PlayerMovement.h"
void PlayerMovement::Start() {}
void PlayerMovement::Update() {}
