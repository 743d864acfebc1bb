#pragma once

#include <span>

class FieldTable;

// Every mission component's field table, from the level set-up to the training ground.
std::span<const FieldTable* const> MissionFieldTables();
// Puts them all into the state registry.
void RegisterMissionFields();
