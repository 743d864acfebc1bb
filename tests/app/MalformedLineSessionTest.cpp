/*
 * Sends one running headless console a long list of malformed, extreme and borderline request
 * lines and checks the whole JSON answer to each. Lines() builds the rows, using small helpers for
 * the expected answers and for oversized or deeply nested input. The test plays them in order
 * against a single child process, so requests and answers must stay paired from row to row. A
 * numbered probe request after each row shows up a missing or extra answer at the row that caused
 * it. Closing the input must then end the process with code 0 and nothing left to read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Child.h"
#include "TempFolder.h"

using nlohmann::json;

namespace {

// One line a script might send, and the whole answer it must get; no answer for a blank line.
struct Line {
  std::string why;
  // May hold a NUL, invalid UTF-8 or over a megabyte of text, so failure messages print `why`
  // instead.
  std::string line;
  // std::nullopt and a JSON null differ: with std::nullopt the test reads no answer before it
  // sends the probe.
  std::optional<json> answer;
};

// The answer is compared whole, so this form also demands that no `id` comes back. An id that is
// itself refused, such as 1e400 or [1], must leave the answer untagged.
json Refused(const std::string& error) {
  return {{"ok", false}, {"error", error}};
}
// The id returns with its own JSON type: 3 as a number, "t3" as a string.
json Refused(const std::string& error, const json& id) {
  return {{"ok", false}, {"error", error}, {"id", id}};
}
const json kScene = {{"ok", true}, {"name", "Start"}, {"index", 0}};
// Works on a copy, so kScene stays untagged. Scene(nullptr) expects an `id` field holding null,
// which is not equal to an answer without one.
json Scene(const json& id) {
  json a = kScene;
  a["id"] = id;
  return a;
}

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A scene request padded out to exactly `bytes`.
std::string SceneLineOf(std::size_t bytes) {
  // The head takes 21 bytes and the tail 2, so 1048576 bytes need 1048553 of padding. `bytes` must
  // be at least 23, or the unsigned subtraction wraps round.
  const std::string head = R"({"op":"scene","pad":")", tail = R"("})";
  return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

// `levels` arrays, one inside the other, as the scene request's field `x`.
std::string NestedScene(std::size_t levels) {
  // The enclosing object counts too: 63 arrays make 64 levels and are read, 64 make 65 and are
  // refused. With 0 levels the field would have no value and the line would not be JSON.
  return R"({"op":"scene","x":)" + Repeat("[", levels) + Repeat("]", levels) + "}";
}

// Covers both text that does not parse and valid JSON of another type, such as 42 or null.
const std::string kNotObject = "the line is not a JSON object";
// Expected even for brackets that never close, so the depth has to be noticed before the missing
// end is.
const std::string kTooDeep = "the line nests arrays and objects deeper than 64 levels";
// Only overflow is refused, in either sign; 1e-400 underflows to 0 and is accepted.
const std::string kHugeNumber =
    "a number in the line is too large to hold (the largest is about 1.8e308)";
// Meant for values that fit only an unsigned 64-bit integer: 9223372036854775808 turned into a
// signed one would become -9223372036854775808. Longer numbers are read as doubles and do not get
// this error.
const std::string kHugeWhole = "a whole number in the line is larger than 9223372036854775807";
// Takes precedence over running the op: a quit with the id [1] gets this answer and the console
// stays up.
const std::string kBadId = "field 'id' must be a string, a number, true, false or null";

// The rows share one process, so none may change the scene or end the console. Each quit among
// them stands in a line that must be refused as a whole.
std::vector<Line> Lines() {
  // Used in both the request and its expected error, so losing a single character fails the row.
  // It is far below the line limit, which leaves the op itself as the reason for refusal.
  const std::string longOp(100'000, 'x');
  return {
      // Numbers.
      {"a number past a double", R"({"op":"scene","x":1e400})", Refused(kHugeNumber)},
      {"a negative one", R"({"op":"scene","x":-1e400})", Refused(kHugeNumber)},
      {"an id past a double, not echoed", R"({"op":"scene","id":1e400})", Refused(kHugeNumber)},
      {"a number too small to tell from 0 is 0", R"({"op":"scene","x":1e-400})", kScene},
      {"digits past 64 bits read as a double",
       R"({"op":"scene","x":123456789012345678901234567890})", kScene},
      {"the largest whole number", R"({"op":"prefs.set","key":"k","int":9223372036854775807})",
       Refused("field 'int' does not fit a 32-bit integer")},
      {"one more would wrap around", R"({"op":"prefs.set","key":"k","int":9223372036854775808})",
       Refused(kHugeWhole)},
      {"the largest unsigned one too", R"({"op":"prefs.set","key":"k","int":18446744073709551615})",
       Refused(kHugeWhole)},
      {"the smallest whole number", R"({"op":"prefs.set","key":"k","int":-9223372036854775808})",
       Refused("field 'int' does not fit a 32-bit integer")},
      {"one less is a double", R"({"op":"prefs.set","key":"k","int":-9223372036854775809})",
       Refused("field 'int' must be a whole number")},

      // Nesting: the request object is level 1.
      {"64 levels are read", NestedScene(63), kScene},
      {"65 are not", NestedScene(64), Refused(kTooDeep)},
      {"an id 100000 deep",
       R"({"op":"scene","id":)" + Repeat("[", 100'000) + Repeat("]", 100'000) + "}",
       Refused(kTooDeep)},
      {"objects 100000 deep", Repeat(R"({"a":)", 100'000) + "1" + Repeat("}", 100'000),
       Refused(kTooDeep)},
      {"arrays that never close", Repeat("[", 100'000), Refused(kTooDeep)},
      {"brackets in a string nest nothing", R"({"op":"scene","x":")" + Repeat("[{", 1000) + R"("})",
       kScene},

      // The tag.
      {"a string id", R"({"op":"scene","id":"t1"})", Scene("t1")},
      {"a null id", R"({"op":"scene","id":null})", Scene(nullptr)},
      {"a boolean id", R"({"op":"scene","id":true})", Scene(true)},
      {"a real id", R"({"op":"scene","id":1.5})", Scene(1.5)},
      {"an array id", R"({"op":"scene","id":[1]})", Refused(kBadId)},
      {"an object id", R"({"op":"scene","id":{"n":1}})", Refused(kBadId)},
      {"a refused id stops the request", R"({"op":"quit","id":[1]})", Refused(kBadId)},

      // What an error quotes keeps every character.
      {"a NUL in the op", R"({"op":"sc\u0000ene"})", Refused(R"(unknown op 'sc\u0000ene')")},
      {"control characters and a backslash", R"({"op":"a\nb\t\r\u001b\\c\u007f"})",
       Refused(R"(unknown op 'a\nb\t\r\u001b\\c\u007f')")},
      {"a NUL in a name", R"({"op":"click","name":"No\u0000body"})",
       Refused(R"(no object named 'No\u0000body')")},
      {"letters past ASCII stay as they are", "{\"op\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}",
       Refused("unknown op '\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80'")},
      {"a huge op, quoted whole", R"({"op":")" + longOp + R"("})",
       Refused("unknown op '" + longOp + "'")},
      {"a line of the largest length", SceneLineOf(1 << 20), kScene},
      {"one byte more", SceneLineOf((1 << 20) + 1),
       Refused("the line is longer than 1048576 bytes")},

      // Bytes that are not text.
      {"a byte that is never UTF-8", "{\"op\":\"\xff\"}",
       Refused("the line is not UTF-8 text: byte 7 starts no character")},
      {"an overlong slash", "{\"op\":\"\xc0\xaf\"}",
       Refused("the line is not UTF-8 text: byte 7 starts no character")},
      {"a surrogate", "{\"op\":\"\xed\xa0\x80\"}",
       Refused("the line is not UTF-8 text: byte 7 starts no character")},
      {"a character cut off at the end", "{\"op\":\"scene\"}\xe2\x82",
       Refused("the line is not UTF-8 text: byte 14 starts no character")},
      {"a lone surrogate escape", R"({"op":"\ud800"})", Refused(kNotObject)},
      {"a raw NUL, and a quit after it",
       std::string(R"({"op":"scene"})") + '\0' + R"({"op":"quit"})",
       Refused("the line holds a raw NUL byte, which JSON does not allow")},

      // Not one request object.
      {"no answer for an empty line", "", std::nullopt},
      {"nor for blanks", " \t \r", std::nullopt},
      {"not JSON", "scene", Refused(kNotObject)},
      {"cut short", R"({"op":"scene")", Refused(kNotObject)},
      {"trailing garbage", R"({"op":"scene"} x)", Refused(kNotObject)},
      {"two requests on one line", R"({"op":"scene"}{"op":"quit"})", Refused(kNotObject)},
      {"an array", R"([{"op":"scene"}])", Refused(kNotObject)},
      {"a string", R"("scene")", Refused(kNotObject)},
      {"a number", "42", Refused(kNotObject)},
      {"null", "null", Refused(kNotObject)},
      {"no op", R"({"id":3})", Refused("missing field 'op'", 3)},
      {"an op that is no string", R"({"op":["scene"]})", Refused("field 'op' must be a string")},
      {"a null op", R"({"op":null})", Refused("field 'op' must be a string")},

      // Fields of the wrong type.
      {"a name that is a number", R"({"op":"find","name":7})",
       Refused("field 'name' must be a string")},
      {"frames that are not whole", R"({"op":"step","frames":1.5})",
       Refused("field 'frames' must be a whole number")},
      {"a flag that is a string", R"({"op":"app.pause","paused":"yes"})",
       Refused("field 'paused' must be true or false")},
      {"a flag that is a number", R"({"op":"device","reachable":1})",
       Refused("field 'reachable' must be true or false")},
      {"a wait too long to count in frames", R"({"op":"wait","seconds":1e300})",
       Refused("the number of frames must be between 0 and 10000000")},
      {"a since that is a string", R"({"op":"log","since":"0"})",
       Refused("field 'since' must be a whole number")},
      {"adapters that are no list", R"({"op":"ads.init","adapters":{}})",
       Refused("field 'adapters' must be an array")},
      {"an adapter that is no object", R"({"op":"ads.init","adapters":[1]})",
       Refused("each adapter must be {name, ready, description}")},

      // ads.complete names the request by `request`; `id` stays the tag beside it.
      {"the request by number, tagged",
       R"({"op":"ads.complete","request":999,"fill":true,"id":"t2"})",
       Refused("there is no request 999", "t2")},
      {"by unit, tagged with a number", R"({"op":"ads.complete","unit":"u","fill":true,"id":5})",
       Refused(R"(no request of unit "u" is pending)", 5)},
      {"the first form: id alone, a number", R"({"op":"ads.complete","id":999,"fill":true})",
       Refused("there is no request 999", 999)},
      {"an id alone that is no number", R"({"op":"ads.complete","id":"t3","fill":true})",
       Refused("give one of the fields 'request' and 'unit'", "t3")},
      {"request and unit", R"({"op":"ads.complete","request":1,"unit":"u","fill":true})",
       Refused("give only one of the fields 'request' and 'unit'")},
      {"request 0", R"({"op":"ads.complete","request":0,"fill":true})",
       Refused("field 'request' must be a request's number, 1 or more")},
      {"a request that is no number", R"({"op":"ads.complete","request":"1","fill":true})",
       Refused("field 'request' must be a whole number")},
  };
}

// Every row goes to one real console in turn. After each, a tagged scene request shows that the
// console runs on and that the row got exactly the answer it should (a blank line none at all).
TEST(MalformedLineSessionTest, EveryLineGetsItsReasonAndTheConsoleRunsOn) {
  // Declared before the child, so it is destroyed after it and the folder outlasts the process
  // object using it.
  TempFolder data;
  Child game({"--headless", "--automation", "--data-dir", data.path().string()});
  // Each probe gets a new number, from 1 up, so a late answer to an earlier probe cannot pass for
  // the current one.
  int probe = 0;
  for (const Line& row : Lines()) {
    game.Send(row.line);
    if (row.answer) {
      const std::string got = game.ReadLine();
      // With exceptions off, unparsable text gives a discarded value, which fails the comparison
      // below and gets printed instead of throwing out of the test.
      const json answer = json::parse(got, nullptr, false);
      // A wrong answer still leaves the pairing intact, so the later rows go on. The text is cut
      // because the huge op's answer runs past 100000 characters.
      EXPECT_EQ(answer, *row.answer) << row.why << ": " << got.substr(0, 300);
    }
    game.Send(json{{"op", "scene"}, {"id", ++probe}}.dump());
    const std::string next = game.ReadLine();
    // Stops the test, because from here on every answer could belong to an earlier request. If a
    // blank line were answered, for example, that answer would be read here in the probe's place.
    ASSERT_EQ(json::parse(next, nullptr, false), Scene(probe))
        << "after " << row.why << ": " << next.substr(0, 300);
  }
  // No quit has been obeyed, so the end of input is what tells the console to finish; it has to
  // come before reading the rest and waiting.
  game.CloseInput();
  // Catches an extra line sent after the last probe's answer, which no later read would notice.
  EXPECT_EQ(game.RestOfStdout(), "");
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
