#include "engine/content/ContentFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/content/ContentState.h"

namespace {

std::string JoinLines(const std::vector<ContentIssue>& issues) {
  std::string joined;
  for (const ContentIssue& issue : issues) {
    if (!joined.empty()) joined += '\n';
    joined += issue.ToString();
  }
  return joined;
}

int LineAt(std::string_view text, std::size_t index) {
  index = std::min(index, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + index, '\n'));
}

// nlohmann's `byte` is one past the character it stopped at. At the end of the input that is
// past the last line, so point at the last character that is not space instead: a truncated
// file is then reported where its text stops, not on the empty line after it.
int SyntaxErrorLine(std::string_view text, std::size_t byte) {
  std::size_t at = byte > 0 ? byte - 1 : 0;
  if (at >= text.size()) {
    at = text.find_last_not_of(" \t\r\n");
    if (at == std::string_view::npos) at = 0;
  }
  return LineAt(text, at);
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error while parsing
// object - unexpected '}'" becomes "syntax error: while parsing object - unexpected '}'": our
// line replaces nlohmann's position, which counts a newline that ends a bad token as the next line.
std::string CleanReason(std::string reason) {
  if (reason.starts_with("[json.exception.")) {
    const std::size_t close = reason.find("] ");
    if (close != std::string::npos) reason.erase(0, close + 2);
  }
  if (reason.starts_with("parse error")) {
    const std::size_t colon = reason.find(": ");
    if (colon != std::string::npos) reason.erase(0, colon + 2);
  }
  if (reason.starts_with("syntax error ")) reason.erase(0, 13);
  return "syntax error: " + reason;
}

// For errors nlohmann raises without a position (a number too large for a double), the message
// quotes the offending text; its first occurrence gives the line.
int QuotedTokenLine(std::string_view text, std::string_view reason) {
  const std::size_t open = reason.find('\'');
  const std::size_t close = open == std::string_view::npos ? open : reason.find('\'', open + 1);
  if (close == std::string_view::npos) return 1;
  const std::size_t at = text.find(reason.substr(open + 1, close - open - 1));
  return at == std::string_view::npos ? 1 : LineAt(text, at);
}

}  // namespace

std::string ContentIssue::ToString() const {
  std::string out = file + ':' + std::to_string(line) + ": ";
  if (!field.empty()) out += field + ": ";
  return out + message;
}

ContentError::ContentError(std::vector<ContentIssue> issues)
    : std::runtime_error(JoinLines(issues)), issues_(std::move(issues)) {}

void ContentState::Add(int line, std::string field, std::string message) {
  ContentIssue issue{shownName, line, std::move(field), std::move(message)};
  if (!reported.insert(issue.ToString()).second) return;
  auto after = std::upper_bound(issues.begin(), issues.end(), line,
                                [](int l, const ContentIssue& i) { return l < i.line; });
  issues.insert(after, std::move(issue));
}

int ContentState::LineOf(const std::string& pointer, int fallback) const {
  const auto it = lines.find(pointer);
  return it == lines.end() ? fallback : it->second;
}

ContentFile ContentFile::Parse(std::string_view text, std::string shownName) {
  auto state = std::make_shared<ContentState>();
  state->shownName = std::move(shownName);
  try {
    state->root = nlohmann::ordered_json::parse(text.begin(), text.end());
    state->readable = true;
  } catch (const nlohmann::ordered_json::parse_error& e) {
    state->Add(SyntaxErrorLine(text, e.byte), "", CleanReason(e.what()));
  } catch (const nlohmann::ordered_json::exception& e) {
    state->Add(QuotedTokenLine(text, e.what()), "", CleanReason(e.what()));
  }
  if (state->readable) IndexLines(text, *state);
  return ContentFile(std::move(state));
}

ContentFile ContentFile::Load(const std::filesystem::path& path, std::string shownName) {
  std::string text;
  int error = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    if (std::ferror(f)) error = errno;  // e.g. EISDIR: opening a folder succeeds, reading fails
    std::fclose(f);
  } else {
    error = errno;
  }
  if (error == 0) return Parse(text, std::move(shownName));

  auto state = std::make_shared<ContentState>();
  state->shownName = std::move(shownName);
  state->Add(0, "", "cannot read the file: " + std::generic_category().message(error));
  return ContentFile(std::move(state));
}

ContentNode ContentFile::Root() const {
  if (!state_->readable) return ContentNode(state_, nullptr, "", "", 0);
  return ContentNode(state_, &state_->root, "", "", state_->LineOf("", 1));
}

const std::vector<ContentIssue>& ContentFile::Issues() const {
  return state_->issues;
}

void ContentFile::ThrowIfIssues() const {
  if (!Ok()) throw ContentError(state_->issues);
}
