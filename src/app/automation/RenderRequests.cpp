// render.*: what the window's 3D pass costs, for checking a level's drawing budget.

#include "app/automation/Console.h"
#include "app/automation/RequestFields.h"
#include "app/automation/Requests.h"

using nlohmann::json;

namespace {

// A headless run builds no frame to draw, so there is nothing honest to count: the answer says
// so instead of inventing numbers.
json Stats(Console& console, const json&) {
  if (!console.renderStats)
    throw Refusal(
        "this run draws nothing; start it without --headless to count what the 3D pass draws");
  return console.renderStats();
}

constexpr Request kRequests[] = {
    {"render.stats", Stats},
};

}  // namespace

std::span<const Request> RenderRequests() {
  return kRequests;
}
