/*
 * Reads typed values out of a parsed JSON tree and adds mistakes to the shared ContentState, so a
 * loader runs on and collects them all in one pass. Navigation makes child nodes that carry the
 * value, its JSON pointer for line lookups and its readable path for messages. A step that fails
 * answers a node with a null value, on which further reads stay silent, so one mistake does not
 * cascade. The Read functions answer an empty optional on failure, which the As forms replace with
 * a default in range and the Or forms with the caller's fallback.
 */
#include "engine/content/ContentNode.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/content/ContentState.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::null:
      return "null";
    // Signed, unsigned and floating values are separate types to nlohmann but one kind to a
    // content author.
    default:
      return "a number";
  }
}

template <typename T>
std::string Format(T value) {
  if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else {
    char buffer[32];
    // Without a precision this gives the shortest text that reads back as the same value, so 0.1f
    // prints as 0.1. The longest double takes 24 characters, and the end comes from result.ptr
    // because no terminator is written.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }
}

// "1 to 99", "at least 1", "at most 4", "exactly 3". A bound left at its type's extreme is no
// bound the content author chose, so it is not worth showing, unless neither bound was chosen.
template <typename T>
std::string RangeText(T min, T max) {
  if (min == max) return "exactly " + Format(min);
  // It has to be lowest, since min is the smallest positive value for floating types. For
  // std::size_t it is 0, so an array range of 0 to 4 reads "at most 4".
  const bool hasMin = min > std::numeric_limits<T>::lowest();
  const bool hasMax = max < std::numeric_limits<T>::max();
  if (hasMin && !hasMax) return "at least " + Format(min);
  if (hasMax && !hasMin) return "at most " + Format(max);
  return Format(min) + " to " + Format(max);
}

// What a failed read answers: zero when the range allows it, else the nearest bound, so a
// loader's own assumptions (at least one enemy) hold while it runs on.
template <typename T>
T Within(T value, T min, T max) {
  // Within(0, 1, 99) gives 1, and Within(0, -9, -2) gives -2.
  return value < min ? min : (value > max ? max : value);
}

std::string JoinField(const std::string& path, std::string_view field) {
  return path.empty() ? std::string(field) : path + '.' + std::string(field);
}

std::string QuotedList(std::initializer_list<std::string_view> allowed) {
  std::string list;
  for (std::string_view a : allowed) {
    if (!list.empty()) list += ", ";
    // dump adds the quotes and escapes, so the choices look as they would be typed in the file.
    list += Json(a).dump();
  }
  return list;
}

}  // namespace

ContentNode::ContentNode(std::shared_ptr<ContentState> state, const Json* value,
                         std::string pointer, std::string path, int line)
    : state_(std::move(state)),
      value_(value),
      pointer_(std::move(pointer)),
      path_(std::move(path)),
      line_(line) {}

// --- navigation ---

ContentNode ContentNode::DeadChild(std::string path) const {
  // The null value is what makes a node dead: reads and navigation test for it before touching the
  // value and return without a report.
  return ContentNode(state_, nullptr, "", std::move(path), line_);
}

ContentNode ContentNode::FieldNode(std::string_view field, bool required) const {
  std::string path = JoinField(path_, field);
  // The null test comes first because RequireObject dereferences value_. A dead parent thus gives
  // a dead child in silence, while a live value of another type is reported once.
  if (!value_ || !RequireObject()) return DeadChild(std::move(path));
  const auto it = value_->find(field);
  if (it == value_->end()) {
    // The object's own line: that is where the author has to add the field.
    if (required) state_->Add(line_, std::move(path), "missing");
    return DeadChild(std::move(path));
  }
  std::string pointer = pointer_;
  // The segment must be escaped just as LineScanner does it: a field `a/b` is stored under
  // `/a~1b`, and any other spelling would miss and show the parent's line.
  AppendPointerSegment(pointer, field);
  const int line = state_->LineOf(pointer, line_);
  // The address points into the tree inside ContentState, which the child keeps alive by sharing
  // state_.
  return ContentNode(state_, &*it, std::move(pointer), std::move(path), line);
}

// The caller must already know that this is a live array and that index is below its size, as At
// does.
ContentNode ContentNode::ItemNode(std::size_t index) const {
  const std::string number = std::to_string(index);
  std::string pointer = pointer_;
  AppendPointerSegment(pointer, number);
  const int line = state_->LineOf(pointer, line_);
  return ContentNode(state_, &(*value_)[index], std::move(pointer), path_ + '[' + number + ']',
                     line);
}

bool ContentNode::RequireObject() const {
  if (value_->is_object()) return true;
  ReportWrongType("an object");
  return false;
}

bool ContentNode::RequireArray() const {
  if (value_->is_array()) return true;
  ReportWrongType("an array");
  return false;
}

ContentNode ContentNode::Field(std::string_view field) const {
  return FieldNode(field, true);
}

ContentNode ContentNode::Object(std::string_view field) const {
  return FieldNode(field, true).AsObject();
}

ContentNode ContentNode::Array(std::string_view field, std::size_t minSize,
                               std::size_t maxSize) const {
  return FieldNode(field, true).AsArray(minSize, maxSize);
}

// Leaving the field out gives a dead node without a report, and AsObject passes that through. A
// field that is there with the wrong type is still a mistake.
ContentNode ContentNode::OptionalObject(std::string_view field) const {
  return FieldNode(field, false).AsObject();
}

ContentNode ContentNode::OptionalArray(std::string_view field, std::size_t minSize,
                                       std::size_t maxSize) const {
  return FieldNode(field, false).AsArray(minSize, maxSize);
}

ContentNode ContentNode::AsObject() const {
  if (!value_ || RequireObject()) return *this;
  return DeadChild(path_);
}

ContentNode ContentNode::AsArray(std::size_t minSize, std::size_t maxSize) const {
  if (!value_) return *this;
  if (!RequireArray()) return DeadChild(path_);
  const std::size_t size = value_->size();
  // With minSize 1 and maxSize at its type's maximum, an empty array reports "has 0 items,
  // expected at least 1".
  if (size < minSize || size > maxSize) {
    Report("has " + std::to_string(size) + (size == 1 ? " item" : " items") + ", expected " +
           RangeText(minSize, maxSize));
  }
  return *this;  // the items are still read, so their own mistakes are reported as well
}

// Asks without reporting, so a loader can branch on a field before choosing how to read it. A
// field set to null counts as present.
bool ContentNode::Has(std::string_view field) const {
  return value_ && value_->is_object() && value_->contains(field);
}

bool ContentNode::IsString() const { return value_ && value_->is_string(); }

bool ContentNode::IsNumber() const { return value_ && value_->is_number(); }

bool ContentNode::IsBool() const { return value_ && value_->is_boolean(); }

std::vector<std::string> ContentNode::Keys() const {
  std::vector<std::string> keys;
  if (!value_ || !RequireObject()) return keys;
  // ordered_json keeps fields as they were inserted, so the keys come in file order, not sorted.
  for (const auto& item : value_->items()) keys.push_back(item.key());
  return keys;
}

std::size_t ContentNode::Size() const {
  if (!value_ || !RequireArray()) return 0;
  return value_->size();
}

ContentNode ContentNode::At(std::size_t index) const {
  std::string path = path_ + '[' + std::to_string(index) + ']';
  if (!value_ || !RequireArray()) return DeadChild(std::move(path));
  if (index >= value_->size()) {
    // An item that is not there has no line, so the array's own line is shown.
    state_->Add(line_, path, "missing");
    return DeadChild(std::move(path));
  }
  return ItemNode(index);
}

ContentNode::Iterator ContentNode::begin() const {
  Size();  // records "expected an array" once, instead of iterating nothing in silence
  return Iterator(*this, 0);
}

ContentNode::Iterator ContentNode::end() const {
  // Tests the type quietly, since begin has already reported a wrong one. A dead node or one that
  // is no array gets 0, the index begin starts at.
  return Iterator(ContentNode(), value_ && value_->is_array() ? value_->size() : 0);
}

// --- reporting ---

void ContentNode::Report(std::string_view message) const {
  if (!state_ || !value_) return;  // a dead node's mistake is already on the list
  state_->Add(line_, path_, std::string(message));
}

void ContentNode::Report(std::string_view field, std::string_view message) const {
  if (!state_ || !value_) return;
  std::string pointer = pointer_;
  AppendPointerSegment(pointer, field);
  // The field need not exist: without a line of its own, the message falls back to this node's
  // line.
  state_->Add(state_->LineOf(pointer, line_), JoinField(path_, field), std::string(message));
}

// Needs a live node, because Describe reads the value before Report can test for null.
void ContentNode::ReportWrongType(std::string_view expected) const {
  Report("expected " + std::string(expected) + ", found " + Describe(*value_));
}

// --- scalar reads ---

std::optional<int> ContentNode::ReadInt(int min, int max) const {
  if (!value_) return std::nullopt;
  const Json& v = *value_;
  if (!v.is_number()) {
    ReportWrongType("an integer");
    return std::nullopt;
  }
  bool inRange = false;
  if (v.is_number_float()) {
    // A whole number written as 3.0 or 1e2 is still the author's integer.
    const double d = v.get<double>();
    // 1e2 passes as 100, while 2.5 is refused rather than rounded.
    if (std::trunc(d) != d) {
      Report("expected an integer, found " + v.dump());
      return std::nullopt;
    }
    inRange = d >= min && d <= max;
  } else if (v.is_number_unsigned()) {  // nlohmann keeps every non-negative integer unsigned
    const std::uint64_t u = v.get<std::uint64_t>();
    // Each test makes the next cast valid. A negative max would turn into a huge unsigned number,
    // so it is ruled out first; once u is at most max, it fits a signed type for the comparison
    // with min. With a range of -5 to -1, the value 3 fails at the first test.
    inRange =
        max >= 0 && u <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(u) >= min;
  } else {
    const std::int64_t i = v.get<std::int64_t>();
    inRange = i >= min && i <= max;
  }
  if (!inRange) {
    Report(v.dump() + " is out of range (" + RangeText(min, max) + ")");
    return std::nullopt;
  }
  // The range test has to come before this, because nlohmann converts with a plain cast:
  // 4294967297 would come out as 1.
  return v.get<int>();
}

std::optional<double> ContentNode::ReadNumber(double min, double max, bool asFloat) const {
  if (!value_) return std::nullopt;
  if (!value_->is_number()) {
    ReportWrongType("a number");
    return std::nullopt;
  }
  const double d = value_->get<double>();
  if (d < min || d > max) {
    // asFloat changes the wording alone. A float bound of 0.1 widened to double would print as
    // 0.10000000149011612, and a float's extreme would no longer be recognised as a bound nobody
    // chose.
    const std::string range =
        asFloat ? RangeText(static_cast<float>(min), static_cast<float>(max)) : RangeText(min, max);
    Report(value_->dump() + " is out of range (" + range + ")");
    return std::nullopt;
  }
  return d;
}

std::optional<bool> ContentNode::ReadBool() const {
  if (!value_) return std::nullopt;
  if (!value_->is_boolean()) {
    ReportWrongType("a boolean");
    return std::nullopt;
  }
  return value_->get<bool>();
}

std::optional<std::string> ContentNode::ReadString() const {
  if (!value_) return std::nullopt;
  if (!value_->is_string()) {
    ReportWrongType("a string");
    return std::nullopt;
  }
  return value_->get<std::string>();
}

std::optional<std::string> ContentNode::ReadOneOf(
    std::initializer_list<std::string_view> allowed) const {
  std::optional<std::string> text = ReadString();
  // ReadString has already reported a wrong type, so just a string outside the list is reported
  // below.
  if (!text) return std::nullopt;
  for (std::string_view a : allowed) {
    if (a == *text) return text;
  }
  Report(value_->dump() + " is not one of " + QuotedList(allowed));
  return std::nullopt;
}

// --- public scalar forms ---

int ContentNode::Int(std::string_view field, int min, int max) const {
  // A missing field is recorded by FieldNode, and AsInt on the dead node then picks the default:
  // Int("count", 1, 99) records "missing" and answers 1.
  return FieldNode(field, true).AsInt(min, max);
}
double ContentNode::Number(std::string_view field, double min, double max) const {
  return FieldNode(field, true).AsNumber(min, max);
}
float ContentNode::Float(std::string_view field, float min, float max) const {
  return FieldNode(field, true).AsFloat(min, max);
}
bool ContentNode::Bool(std::string_view field) const {
  return FieldNode(field, true).AsBool();
}
std::string ContentNode::String(std::string_view field) const {
  return FieldNode(field, true).AsString();
}
std::string ContentNode::OneOf(std::string_view field,
                               std::initializer_list<std::string_view> allowed) const {
  return FieldNode(field, true).AsOneOf(allowed);
}

int ContentNode::IntOr(std::string_view field, int fallback, int min, int max) const {
  // Calls ReadInt and not AsInt, whose own default would hide the failure and leave the fallback
  // unused. The fallback is returned as given, without a range check. An explicit null is reported
  // as a wrong type, and then the fallback applies.
  return FieldNode(field, false).ReadInt(min, max).value_or(fallback);
}
double ContentNode::NumberOr(std::string_view field, double fallback, double min,
                             double max) const {
  return FieldNode(field, false).ReadNumber(min, max, false).value_or(fallback);
}
float ContentNode::FloatOr(std::string_view field, float fallback, float min, float max) const {
  const auto d = FieldNode(field, false).ReadNumber(min, max, true);
  return d ? static_cast<float>(*d) : fallback;
}
bool ContentNode::BoolOr(std::string_view field, bool fallback) const {
  return FieldNode(field, false).ReadBool().value_or(fallback);
}
std::string ContentNode::StringOr(std::string_view field, std::string fallback) const {
  std::optional<std::string> text = FieldNode(field, false).ReadString();
  return text ? std::move(*text) : std::move(fallback);
}
std::string ContentNode::OneOfOr(std::string_view field, std::string fallback,
                                 std::initializer_list<std::string_view> allowed) const {
  std::optional<std::string> text = FieldNode(field, false).ReadOneOf(allowed);
  return text ? std::move(*text) : std::move(fallback);
}

int ContentNode::AsInt(int min, int max) const {
  return ReadInt(min, max).value_or(Within(0, min, max));
}
double ContentNode::AsNumber(double min, double max) const {
  return ReadNumber(min, max, false).value_or(Within(0.0, min, max));
}
float ContentNode::AsFloat(float min, float max) const {
  const auto d = ReadNumber(min, max, true);
  // The cast cannot overflow, as the value lies between two floats.
  return d ? static_cast<float>(*d) : Within(0.0f, min, max);
}
bool ContentNode::AsBool() const {
  return ReadBool().value_or(false);
}
std::string ContentNode::AsString() const {
  return ReadString().value_or(std::string());
}
std::string ContentNode::AsOneOf(std::initializer_list<std::string_view> allowed) const {
  std::optional<std::string> text = ReadOneOf(allowed);
  if (text) return std::move(*text);
  // The first choice stands in after a failure, so a loader that matches the text against the same
  // list still finds a case for it.
  return allowed.size() > 0 ? std::string(*allowed.begin()) : std::string();
}
