#pragma once

// Internal to engine/content: what a ContentFile and its nodes share.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/ContentFile.h"

struct ContentState {
  std::string shownName;
  nlohmann::ordered_json root;
  // Line of every value, keyed by its JSON pointer ("/modes/2/levels/4/timeLimit"). Pointers
  // rather than shown paths because a key may itself contain '.' or '['.
  std::unordered_map<std::string, int> lines;
  bool readable = false;  // read from disk and accepted as JSON
  std::vector<ContentIssue> issues;
  std::unordered_set<std::string> reported;

  // Keeps issues sorted by line and drops repeats (twenty reads of a field of something that is
  // not an object are one mistake).
  void Add(int line, std::string field, std::string message);
  int LineOf(const std::string& pointer, int fallback) const;
};

// Appends one JSON-pointer segment, escaped as JSON pointers need ('~' and '/').
void AppendPointerSegment(std::string& pointer, std::string_view segment);

// Records the line of every value of `text`, which nlohmann has already accepted. Also reports
// fields that appear twice in one object: nlohmann keeps the last silently, and a copied level
// block that overrides its original is a mistake the game should refuse rather than guess about.
void IndexLines(std::string_view text, ContentState& state);
