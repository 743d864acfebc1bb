#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/StateRegistry.h"

// How tools read a plain value, one rule for the statics' lists and the components' field
// tables alike: a bool, a number or a string as itself (whole numbers widened to 64 bits,
// others to double), a list as its number of entries, a callback as whether one is set.
inline StateValue StateOf(bool value) { return value; }
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
StateValue StateOf(T value) {
  return static_cast<long long>(value);
}
template <class T>
  requires std::is_floating_point_v<T>
StateValue StateOf(T value) {
  return static_cast<double>(value);
}
inline StateValue StateOf(const std::string& value) { return value; }
template <class T, class A>
StateValue StateOf(const std::vector<T, A>& list) {
  return static_cast<long long>(list.size());
}
template <class T, std::size_t N>
StateValue StateOf(const std::array<T, N>&) {
  return static_cast<long long>(N);
}
template <class Signature>
StateValue StateOf(const std::function<Signature>& callback) {
  return static_cast<bool>(callback);
}
