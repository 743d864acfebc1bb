#pragma once

#include <span>

class FieldTable;

// The field tables of the placements that ask for ads at set moments: AdsHandler, Load_Reward
// and ADsIcon. (The placements without behaviour have no fields.)
std::span<const FieldTable* const> AdTriggerFieldTables();
// Puts them all into the state registry.
void RegisterAdTriggerFields();
