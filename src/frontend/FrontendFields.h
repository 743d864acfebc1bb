#pragma once

#include <span>

class FieldTable;

// Every front-end component's field table, from the start-up screens to the weapon shop.
std::span<const FieldTable* const> FrontendFieldTables();
// Puts them all into the state registry.
void RegisterFrontendFields();
