#pragma once

#include <span>

class FieldTable;

// Every placement's field table (MediumBannerHandler and the placements without behaviour have
// no fields).
std::span<const FieldTable* const> PlacementFieldTables();
// Puts them all into the state registry.
void RegisterPlacementFields();
