#pragma once

#include "engine/core/StateOf.h"

// For a holder of statics that spells its fields once, as an X-macro list of rows
// X(type, name, start) (see GlobalScripts.h): the list expands into the declarations, the reset
// and the state names (each read by `StateOf`), so a field added to the list is declared, reset
// and named with it.
//
// An empty `start` is the type's empty value. The reset assigns a fresh temporary, which also
// keeps g++ 12 from warning falsely (-Wrestrict) about a literal assigned to a static string.
#define REDMARCH_STATIC_FIELD(type, name, start) static inline type name{start};
#define REDMARCH_RESET_STATIC_FIELD(type, name, start) name = type{start};
