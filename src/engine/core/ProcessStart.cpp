#include "engine/core/ProcessStart.h"

#include <map>
#include <string_view>
#include <utility>

#include "engine/log/Logging.h"

namespace {

// Keyed by value, so the order is the ring's and then the name's whatever order the holders
// were added in.
std::map<std::pair<ProcessStart::Ring, std::string>, ProcessStart::Holder>& ByOrder() {
  static std::map<std::pair<ProcessStart::Ring, std::string>, ProcessStart::Holder> holders;
  return holders;
}

std::string_view RingName(ProcessStart::Ring ring) {
  switch (ring) {
    case ProcessStart::Ring::Log: return "Log";
    case ProcessStart::Ring::StateNames: return "StateNames";
    case ProcessStart::Ring::Engine: return "Engine";
    case ProcessStart::Ring::Physics: return "Physics";
    case ProcessStart::Ring::Navigation: return "Navigation";
    case ProcessStart::Ring::Platform: return "Platform";
    case ProcessStart::Ring::Kit: return "Kit";
    case ProcessStart::Ring::Shared: return "Shared";
    case ProcessStart::Ring::Game: return "Game";
  }
  return "?";
}

// The log sits below this library and cannot add itself. Added here, it is in every binary that
// has a holder or resets: both reference this object.
const ProcessStart::Registrar kLoggingStart{
    ProcessStart::Ring::Log, "Logging", &Logging::ResetForProcessStart};

}  // namespace

void ProcessStart::Add(const Holder& holder) {
  ByOrder().try_emplace({holder.ring, holder.name}, holder);
}

void ProcessStart::ResetAll() {
  for (const auto& [key, holder] : ByOrder()) holder.reset();
  for (const auto& [key, holder] : ByOrder())
    if (holder.registerState) holder.registerState();
}

std::vector<std::string> ProcessStart::Holders() {
  std::vector<std::string> out;
  for (const auto& [key, holder] : ByOrder())
    out.push_back(std::string(RingName(key.first)) + ":" + key.second);
  return out;
}
