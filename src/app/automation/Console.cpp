#include "app/automation/Console.h"

#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "app/automation/RequestFields.h"
#include "app/automation/Requests.h"

using nlohmann::json;

namespace {

using RequestTable = std::map<std::string_view, RequestHandler, std::less<>>;

RequestTable BuildTable() {
  RequestTable table;
  for (const auto family : {CoreRequests(), PrefsRequests(), StateRequests(), MissionRequests(), AdsRequests(),
                            RenderRequests()})
    for (const Request& request : family)
      // An op listed twice is a slip in the lists; neither row may quietly win.
      if (!table.emplace(request.op, request.handle).second)
        throw std::logic_error("two handlers answer op '" + std::string(request.op) + "'");
  return table;
}

}  // namespace

json Console::Dispatch(const json& r) {
  static const RequestTable table = BuildTable();
  const std::string op = StringField(r, "op");
  const auto found = table.find(op);
  if (found == table.end()) throw Refusal("unknown op '" + op + "'");
  return found->second(*this, r);
}

json Console::Handle(const std::string& line) {
  json request;
  try {
    request = json::parse(line);
  } catch (const json::parse_error&) {
    return {{"ok", false}, {"error", "the line is not a JSON object"}};
  }
  if (!request.is_object()) return {{"ok", false}, {"error", "the line is not a JSON object"}};
  json answer;
  try {
    answer = Dispatch(request);
    answer["ok"] = true;
  } catch (const Refusal& e) {
    answer = {{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    answer = {{"ok", false}, {"error", std::string("the request failed: ") + e.what()}};
  }
  // Whatever made the game quit (a frame, a pressed button, a call), the answer says so and
  // the console ends after writing it.
  if (game_.engine().quitRequested()) {
    quitting_ = true;
    answer["quitting"] = true;
  }
  if (request.contains("id")) answer["id"] = request["id"];
  return answer;
}

void AnswerLine(Console& console, const std::string& line, std::ostream& out) {
  if (line.find_first_not_of(" \t\r") == std::string::npos) return;  // blank lines ask nothing
  // Replace invalid UTF-8 rather than fail: a game text must never make an answer unprintable.
  out << console.Handle(line).dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
}

int RunConsole(Game& game, std::istream& in, std::ostream& out) {
  Console console(game);
  std::string line;
  while (!console.quitting() && std::getline(in, line)) AnswerLine(console, line, out);
  return 0;
}
