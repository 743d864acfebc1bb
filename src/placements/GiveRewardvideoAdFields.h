#pragma once

// Puts the double-cash panel's field table into the state registry.
void RegisterGiveRewardvideoAdFields();
