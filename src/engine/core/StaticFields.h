#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/StateRegistry.h"

// For a holder of statics that spells its fields once, as an X-macro list of rows
// X(type, name, start) (see GlobalScripts.h): the list expands into the declarations, the reset
// and the state names, so a field added to the list is declared, reset and named with it.
//
// An empty `start` is the type's empty value. The reset assigns a fresh temporary, which also
// keeps g++ 12 from warning falsely (-Wrestrict) about a literal assigned to a static string.
#define REDMARCH_STATIC_FIELD(type, name, start) static inline type name{start};
#define REDMARCH_RESET_STATIC_FIELD(type, name, start) name = type{start};

// How tools read a listed field: as itself, an int or float widened; a list as its length; a
// callback as whether one is set.
inline StateValue StateOf(bool value) { return value; }
inline StateValue StateOf(int value) { return static_cast<long long>(value); }
inline StateValue StateOf(float value) { return static_cast<double>(value); }
inline StateValue StateOf(const std::string& value) { return value; }
template <class T>
StateValue StateOf(const std::vector<T>& list) {
  return static_cast<long long>(list.size());
}
template <class Signature>
StateValue StateOf(const std::function<Signature>& callback) {
  return static_cast<bool>(callback);
}
