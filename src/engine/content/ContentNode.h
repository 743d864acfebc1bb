#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ContentState;

// A cheap handle to one value of a content file. Every read checks presence, type and range;
// a wrong read is recorded in the owning file's issue list and answers a default, so a loader
// runs to its end and start-up reports all mistakes of a file at once.
//
// A read that failed hands out a "dead" node (a missing object, a string where an array was
// wanted): reads through it answer defaults without recording anything more, because the one
// issue already recorded says what is wrong and a line per field below it would only bury it.
class ContentNode {
 public:
  class Iterator;

  // A dead node that belongs to no file; reading it answers defaults.
  ContentNode() = default;

  // Fields of an object. Each records "missing" when the field is absent.
  int Int(std::string_view field, int min = INT_MIN, int max = INT_MAX) const;
  double Number(std::string_view field, double min = -kInfinity, double max = kInfinity) const;
  float Float(std::string_view field, float min = kFloatLowest, float max = kFloatMax) const;
  bool Bool(std::string_view field) const;
  std::string String(std::string_view field) const;
  // On a mistake answers the first allowed value, so a loader's switch still lands on a case.
  std::string OneOf(std::string_view field, std::initializer_list<std::string_view> allowed) const;
  ContentNode Object(std::string_view field) const;
  ContentNode Array(std::string_view field, std::size_t minSize = 0,
                    std::size_t maxSize = SIZE_MAX) const;
  // The field whatever its type, for helpers that read the value with the As forms below.
  ContentNode Field(std::string_view field) const;

  // Optional fields: absent answers the fallback; present but wrong is still an issue.
  int IntOr(std::string_view field, int fallback, int min = INT_MIN, int max = INT_MAX) const;
  double NumberOr(std::string_view field, double fallback, double min = -kInfinity,
                  double max = kInfinity) const;
  float FloatOr(std::string_view field, float fallback, float min = kFloatLowest,
                float max = kFloatMax) const;
  bool BoolOr(std::string_view field, bool fallback) const;
  std::string StringOr(std::string_view field, std::string fallback) const;
  std::string OneOfOr(std::string_view field, std::string fallback,
                      std::initializer_list<std::string_view> allowed) const;
  // Absent answers an empty (dead) node, so iterating it yields nothing.
  ContentNode OptionalObject(std::string_view field) const;
  ContentNode OptionalArray(std::string_view field, std::size_t minSize = 0,
                            std::size_t maxSize = SIZE_MAX) const;

  // Whether an object has the field; never records anything.
  bool Has(std::string_view field) const;
  // Whether the value is a string, a number or a boolean; never records anything. For helpers that parse a
  // value further (a colour written in a string, a point from three numbers) and must stay quiet
  // about a value whose wrong type the plain read has already reported.
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;
  // Field names of an object in file order.
  std::vector<std::string> Keys() const;

  // The node's own value, for array items and values handed down to helpers.
  int AsInt(int min = INT_MIN, int max = INT_MAX) const;
  double AsNumber(double min = -kInfinity, double max = kInfinity) const;
  float AsFloat(float min = kFloatLowest, float max = kFloatMax) const;
  bool AsBool() const;
  std::string AsString() const;
  std::string AsOneOf(std::initializer_list<std::string_view> allowed) const;
  ContentNode AsObject() const;
  ContentNode AsArray(std::size_t minSize = 0, std::size_t maxSize = SIZE_MAX) const;

  // Items of an array; on anything else Size() is 0 and "expected an array" is recorded.
  std::size_t Size() const;
  ContentNode At(std::size_t index) const;
  Iterator begin() const;
  Iterator end() const;

  // For checks only the loader can make (unknown level id, minimum above maximum). Does nothing
  // on a dead node, whose mistake is already on the list.
  void Report(std::string_view message) const;
  void Report(std::string_view field, std::string_view message) const;

  // Field path as shown in messages: `modes[2].levels[4]`; empty for the root.
  const std::string& Path() const { return path_; }
  // Line where the value starts; for a dead node the line of the nearest value that exists.
  int Line() const { return line_; }
  // False for a dead node.
  bool Exists() const { return value_ != nullptr; }

 private:
  friend class ContentFile;
  using Json = nlohmann::ordered_json;

  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  static constexpr float kFloatLowest = std::numeric_limits<float>::lowest();
  static constexpr float kFloatMax = std::numeric_limits<float>::max();

  ContentNode(std::shared_ptr<ContentState> state, const Json* value, std::string pointer,
              std::string path, int line);

  ContentNode FieldNode(std::string_view field, bool required) const;
  ContentNode ItemNode(std::size_t index) const;
  ContentNode DeadChild(std::string path) const;
  bool RequireObject() const;
  bool RequireArray() const;
  void ReportWrongType(std::string_view expected) const;

  std::optional<int> ReadInt(int min, int max) const;
  std::optional<double> ReadNumber(double min, double max, bool asFloat) const;
  std::optional<bool> ReadBool() const;
  std::optional<std::string> ReadString() const;
  std::optional<std::string> ReadOneOf(std::initializer_list<std::string_view> allowed) const;

  std::shared_ptr<ContentState> state_;
  const Json* value_ = nullptr;  // null for a dead node
  std::string pointer_;          // JSON pointer, the key of the line index
  std::string path_;
  int line_ = 0;
};

class ContentNode::Iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = ContentNode;
  using difference_type = std::ptrdiff_t;

  Iterator() = default;
  ContentNode operator*() const { return array_.At(index_); }
  Iterator& operator++() {
    ++index_;
    return *this;
  }
  Iterator operator++(int) {
    Iterator before = *this;
    ++index_;
    return before;
  }
  bool operator==(const Iterator& other) const { return index_ == other.index_; }

 private:
  friend class ContentNode;
  Iterator(ContentNode array, std::size_t index) : array_(std::move(array)), index_(index) {}

  ContentNode array_;  // a copy, so an iterator outlives the node it came from
  std::size_t index_ = 0;
};
