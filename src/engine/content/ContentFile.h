#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/ContentNode.h"

// One mistake in a content file. `line` is 1-based; 0 means the file as a whole (it could not
// be read). `field` is empty for mistakes that belong to no field (syntax, unreadable file).
struct ContentIssue {
  std::string file;
  int line = 0;
  std::string field;
  std::string message;

  // `<file>:<line>: <field>: <message>`, or `<file>:<line>: <message>` without a field.
  std::string ToString() const;

  bool operator==(const ContentIssue&) const = default;
};

// Thrown at start-up when content is wrong; what() is every issue line joined by '\n'.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(std::vector<ContentIssue> issues);
  const std::vector<ContentIssue>& Issues() const { return issues_; }

 private:
  std::vector<ContentIssue> issues_;
};

// A parsed content file plus the line of every value in it, so that every mistake a loader
// finds can name file, line and field. Copies share the same parse and issue list.
class ContentFile {
 public:
  // `shownName` is how messages name the file, e.g. "content/levels.json".
  static ContentFile Load(const std::filesystem::path& path, std::string shownName);
  static ContentFile Parse(std::string_view text, std::string shownName);

  // The game's start-up form: loads, runs `read` on the root and throws ContentError if the
  // file or anything `read` looked at was wrong. Answers what `read` answers.
  template <typename Reader>
  static std::invoke_result_t<Reader&, ContentNode> LoadOrThrow(const std::filesystem::path& path,
                                                                std::string shownName,
                                                                Reader&& read);

  // When the file could not be read or is not JSON, the root is a dead node: a loader still
  // runs, and only the one real issue is reported.
  ContentNode Root() const;
  // Sorted by line, so they read top to bottom like the file.
  const std::vector<ContentIssue>& Issues() const;
  bool Ok() const { return Issues().empty(); }
  void ThrowIfIssues() const;

 private:
  explicit ContentFile(std::shared_ptr<ContentState> state) : state_(std::move(state)) {}

  std::shared_ptr<ContentState> state_;
};

template <typename Reader>
std::invoke_result_t<Reader&, ContentNode> ContentFile::LoadOrThrow(
    const std::filesystem::path& path, std::string shownName, Reader&& read) {
  const ContentFile file = Load(path, std::move(shownName));
  if constexpr (std::is_void_v<std::invoke_result_t<Reader&, ContentNode>>) {
    std::invoke(read, file.Root());
    file.ThrowIfIssues();
  } else {
    auto result = std::invoke(read, file.Root());
    file.ThrowIfIssues();
    return result;
  }
}
