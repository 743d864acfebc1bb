#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentState.h"

void AppendPointerSegment(std::string& pointer, std::string_view segment) {
  pointer += '/';
  for (char c : segment) {
    if (c == '~')
      pointer += "~0";
    else if (c == '/')
      pointer += "~1";
    else
      pointer += c;
  }
}

namespace {

// Walks text that is known to be valid JSON. Iterative rather than recursive, so deeply nested
// text cannot exhaust the stack here when nlohmann's own parser (also iterative) accepted it.
class LineScanner {
 public:
  LineScanner(std::string_view text, ContentState& state) : text_(text), state_(state) {}

  void Run() {
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;  // nlohmann skips a UTF-8 byte order mark
    bool expectValue = true;
    while (true) {
      if (expectValue) {
        expectValue = ReadValue();
        continue;
      }
      SkipSpace();
      if (open_.empty() || pos_ >= text_.size()) return;
      Container& top = open_.back();
      const char c = text_[pos_++];
      pointer_.resize(top.pointerLength);
      shown_.resize(top.shownLength);
      if (c == ',') {
        expectValue = top.isArray ? (NextItem(top), true) : ReadKey(top);
      } else {  // '}' or ']'
        open_.pop_back();
      }
    }
  }

 private:
  struct Container {
    std::size_t pointerLength;
    std::size_t shownLength;
    bool isArray;
    std::size_t nextIndex = 0;
  };

  // Records the value at pos_ and steps over it, or into it for a non-empty container.
  // Answers whether another value follows right away (the first item or field of a container).
  bool ReadValue() {
    SkipSpace();
    if (pos_ >= text_.size()) return false;
    Record();
    const char c = text_[pos_];
    if (c == '{' || c == '[') {
      ++pos_;
      SkipSpace();
      if (pos_ < text_.size() && (text_[pos_] == '}' || text_[pos_] == ']')) {
        ++pos_;
        return false;
      }
      open_.push_back({pointer_.size(), shown_.size(), c == '['});
      if (c == '[') {
        NextItem(open_.back());
        return true;
      }
      return ReadKey(open_.back());
    }
    if (c == '"') {
      SkipString();
    } else {
      while (pos_ < text_.size() && !IsDelimiter(text_[pos_])) ++pos_;
    }
    return false;
  }

  void NextItem(Container& array) {
    const std::string index = std::to_string(array.nextIndex++);
    AppendPointerSegment(pointer_, index);
    shown_ += '[' + index + ']';
  }

  bool ReadKey(const Container& object) {
    SkipSpace();
    const std::size_t start = pos_;
    SkipString();
    std::string_view raw = text_.substr(start, pos_ - start);
    std::string key;
    if (raw.find('\\') == std::string_view::npos) {
      key = raw.substr(1, raw.size() - 2);
    } else {
      key = nlohmann::ordered_json::parse(raw).get<std::string>();  // escapes, \u pairs
    }
    SkipSpace();
    ++pos_;  // ':'
    pointer_.resize(object.pointerLength);
    shown_.resize(object.shownLength);
    AppendPointerSegment(pointer_, key);
    if (!shown_.empty()) shown_ += '.';
    shown_ += key;
    return true;
  }

  void Record() {
    auto [it, added] = state_.lines.try_emplace(pointer_, line_);
    if (added) return;
    const int first = it->second;
    it->second = line_;  // nlohmann keeps the last one, so its line is the one to show
    // Lines inside the dropped first value would otherwise look like duplicates too.
    const std::string inside = pointer_ + '/';
    std::erase_if(state_.lines, [&](const auto& entry) { return entry.first.starts_with(inside); });
    state_.Add(line_, shown_,
               "appears twice in one object (also on line " + std::to_string(first) + ")");
  }

  void SkipString() {
    ++pos_;  // opening quote
    while (pos_ < text_.size() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
    ++pos_;  // closing quote
  }

  void SkipSpace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++pos_;
    }
  }

  static bool IsDelimiter(char c) {
    return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
  }

  std::string_view text_;
  ContentState& state_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::string pointer_;  // of the value being read
  std::string shown_;    // the same as a message path, for duplicate reports
  std::vector<Container> open_;
};

}  // namespace

void IndexLines(std::string_view text, ContentState& state) {
  LineScanner(text, state).Run();
}
