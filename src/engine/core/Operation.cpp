#include "engine/core/Operation.h"

namespace {

const char* KindName(OperationArgKind k) {
  switch (k) {
    case OperationArgKind::None: return "no argument";
    case OperationArgKind::Int: return "an int argument";
    case OperationArgKind::Float: return "a float argument";
    case OperationArgKind::Bool: return "a bool argument";
    case OperationArgKind::String: return "a string argument";
  }
  return "?";
}

// Widens the given argument to the kind the operation takes, where that loses nothing a caller
// could mean (an int where a float is taken).
bool Fit(OperationArgKind kind, const OperationArg& in, OperationArg& out) {
  switch (kind) {
    case OperationArgKind::None:
      out = std::monostate{};
      return std::holds_alternative<std::monostate>(in);
    case OperationArgKind::Int:
      out = in;
      return std::holds_alternative<int>(in);
    case OperationArgKind::Float:
      if (auto* i = std::get_if<int>(&in)) {
        out = static_cast<float>(*i);
        return true;
      }
      out = in;
      return std::holds_alternative<float>(in);
    case OperationArgKind::Bool:
      out = in;
      return std::holds_alternative<bool>(in);
    case OperationArgKind::String:
      // A scene event with its text left blank passes the empty string.
      if (std::holds_alternative<std::monostate>(in)) {
        out = std::string();
        return true;
      }
      out = in;
      return std::holds_alternative<std::string>(in);
  }
  return false;
}

}  // namespace

std::string Operation::Call(const OperationArg& arg) const {
  OperationArg fitted;
  if (!Fit(kind, arg, fitted)) return std::string("the operation takes ") + KindName(kind);
  invoke(fitted);
  return {};
}
