#pragma once

#include <functional>
#include <string>
#include <variant>

// The argument of a named operation: what a button, toggle or slider passes, or nothing.
using OperationArg = std::variant<std::monostate, int, float, bool, std::string>;

enum class OperationArgKind { None, Int, Float, Bool, String };

// A public operation of a component, reachable by name from delayed calls and the automation
// console. `Call` returns an empty string on success, else why the argument did not fit.
struct Operation {
  OperationArgKind kind = OperationArgKind::None;
  std::function<void(const OperationArg&)> invoke;

  std::string Call(const OperationArg& arg) const;
};
