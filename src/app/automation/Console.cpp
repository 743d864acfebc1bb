#include "app/automation/Console.h"

#include <cstdint>
#include <cstdio>
#include <istream>
#include <limits>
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

// What a line may hold. The JSON reader builds a value without recursing, but what follows it
// does, once per level: copying the `id` into the answer, writing the answer, a handler walking
// a field. A line nested a few thousand deep would overflow the stack there, and no request
// needs more than a few levels, so the nesting is bounded as the line is read and a deep line is
// never built. The length bound keeps an answer that quotes the line from growing past it.
constexpr int kMaxNesting = 64;
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

using RequestTable = std::map<std::string_view, RequestHandler, std::less<>>;

RequestTable BuildTable() {
  RequestTable table;
  for (const auto family : {CoreRequests(), PrefsRequests(), StateRequests(), MissionRequests(), AdsRequests(),
                            PlacementRequests(), NotificationRequests(), RenderRequests()})
    for (const Request& request : family)
      // An op listed twice is a slip in the lists; neither row may quietly win.
      if (!table.emplace(request.op, request.handle).second)
        throw std::logic_error("two handlers answer op '" + std::string(request.op) + "'");
  return table;
}

// The length of the well-formed UTF-8 character at `s[i]`, or 0 when the bytes there are not
// one (no overlong forms, no surrogates, nothing past U+10FFFF).
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) -> unsigned {
    return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
  };
  const auto follows = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return byte(k) >= lo && byte(k) <= hi;
  };
  const unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const bool second = follows(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF);
    return second && follows(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const bool second = follows(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF);
    return second && follows(2) && follows(3) ? 4 : 0;
  }
  return 0;
}

// An error as a script reads it. What the sentence quotes (an op, a name, a key) is the script's
// own text, and it is written as a JSON string escapes it: a NUL, a line break or a byte that is
// not UTF-8 stays visible in the message instead of cutting it short or turning into "?".
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto escape = [&out](const char* format, unsigned char c) {
    char code[8];
    std::snprintf(code, sizeof code, format, c);
    out += code;
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) {
      escape("\\x%02x", c);
      ++i;
      continue;
    }
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f)
          escape("\\u%04x", c);
        else
          out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

json Failed(const std::string& why) {
  return {{"ok", false}, {"error", Printable(why)}};
}

// The line as one request object, or a Refusal saying in one sentence why it is not one.
json ReadRequest(const std::string& line) {
  if (line.size() > kMaxLineBytes)
    throw Refusal("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = Utf8Length(line, i);
    if (length == 0)
      throw Refusal("the line is not UTF-8 text: byte " + std::to_string(i) +
                    " starts no character");
    i += length;
  }
  // The reader takes a raw NUL for the end of its input and would quietly drop what follows.
  if (line.find('\0') != std::string::npos)
    throw Refusal("the line holds a raw NUL byte, which JSON does not allow");
  const json::parser_callback_t bounds = [](int depth, json::parse_event_t event, json& parsed) {
    const bool opens =
        event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kMaxNesting)
      throw Refusal("the line nests arrays and objects deeper than " + std::to_string(kMaxNesting) +
                    " levels");
    // Every request reads whole numbers as signed 64-bit; a larger one would wrap around.
    if (event == json::parse_event_t::value && parsed.is_number_unsigned() &&
        parsed.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
      throw Refusal("a whole number in the line is larger than " +
                    std::to_string(std::numeric_limits<long long>::max()));
    return true;
  };
  json request;
  try {
    request = json::parse(line, bounds);
  } catch (const json::out_of_range&) {
    // The reader refuses a number past the range of a double rather than make it infinite.
    throw Refusal("a number in the line is too large to hold (the largest is about 1.8e308)");
  } catch (const json::parse_error&) {
    throw Refusal("the line is not a JSON object");
  }
  if (!request.is_object()) throw Refusal("the line is not a JSON object");
  return request;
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
  json answer;
  json id;
  bool echo = false;
  try {
    const json request = ReadRequest(line);
    if (const auto tag = request.find("id"); tag != request.end()) {
      // A tag is something to match an answer by; a nested one would only be a second deep copy.
      if (!tag->is_primitive())
        throw Refusal("field 'id' must be a string, a number, true, false or null");
      id = *tag;
      echo = true;
    }
    answer = Dispatch(request);
    answer["ok"] = true;
  } catch (const Refusal& e) {
    answer = Failed(e.text);
  } catch (const std::exception& e) {
    answer = Failed(std::string("the request failed: ") + e.what());
  } catch (...) {
    answer = Failed("the request failed with an error that gives no reason");
  }
  // Whatever made the game quit (a frame, a pressed button, a call), the answer says so and
  // the console ends after writing it.
  if (game_.engine().quitRequested()) {
    quitting_ = true;
    answer["quitting"] = true;
  }
  if (echo) answer["id"] = id;
  return answer;
}

void AnswerLine(Console& console, const std::string& line, std::ostream& out) {
  if (line.find_first_not_of(" \t\r") == std::string::npos) return;  // blank lines ask nothing
  std::string text;
  try {
    // Replace invalid UTF-8 rather than fail: a game text must never make an answer unprintable.
    text = console.Handle(line).dump(-1, ' ', false, json::error_handler_t::replace);
  } catch (const std::exception&) {
    // Only running out of memory comes here; the line still gets its one answer.
    text = R"({"ok":false,"error":"the answer could not be written"})";
  }
  out << text << '\n' << std::flush;
}

int RunConsole(Game& game, std::istream& in, std::ostream& out) {
  Console console(game);
  std::string line;
  while (!console.quitting() && std::getline(in, line)) AnswerLine(console, line, out);
  return 0;
}
