#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StateOf.h"
#include "engine/core/StateRegistry.h"
#include "engine/core/Transform.h"

// A component type's fields as tools read them by name: "<Type>.<field>", spelled as the
// component spells them. A table is declared next to its component, one row per field, and put
// into the state registry as a whole.
//
// A static reads as it is. An instance field reads from the one live instance of the type (woken
// and not on its way out); with none, or several, the read is refused with a sentence that says
// so, since there is no one value to give. Values read as JSON scalars: bools, numbers and
// strings as they are; an object reference as the referenced object's name (null when unset);
// an array or list as its number of entries; an enumeration as its enumerator's name.
enum class FieldKind { Bool, Int, Float, String, Object, Count, Enum };

class FieldTable {
 public:
  struct Row {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isStatic = false;
    // Read null, rather than refused, while there is no live instance.
    bool nullWhenNone = false;
    std::function<StateValue(const Component*)> read;               // given nullptr for a static
    std::function<std::string(Component*, const StateValue&)> write;  // empty: read only
  };

  explicit FieldTable(const std::type_info& type);

  const std::string& type() const { return type_; }
  const std::vector<Row>& rows() const { return rows_; }
  // The live instances of the exact type, in the order they woke.
  std::vector<Component*> LiveInstances() const;
  // Every row into the state registry. The table must outlive the registry's entries.
  void Register() const;

 protected:
  std::vector<Row> rows_;

 private:
  StateAnswer Read(const Row& row) const;
  std::string Write(const Row& row, const StateValue& value) const;
  std::string Refusal(const Row& row, std::size_t liveCount) const;

  const std::type_info& typeInfo_;
  std::string type_;
};

namespace field_values {

template <class T>
struct Sequence : std::false_type {};
template <class T, class A>
struct Sequence<std::vector<T, A>> : std::true_type {};
template <class T, std::size_t N>
struct Sequence<std::array<T, N>> : std::true_type {};

template <class T>
struct Pointee {
  using type = void;
};
template <class T>
struct Pointee<T*> {
  using type = T;
};
template <class T>
struct Pointee<std::shared_ptr<T>> {
  using type = T;
};
template <class T>
struct Pointee<Ref<T>> {
  using type = T;
};

template <class T>
constexpr bool kReference = !std::is_void_v<typename Pointee<T>::type>;

template <class T>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
  else if constexpr (std::is_enum_v<T>) return FieldKind::Enum;
  else if constexpr (std::is_integral_v<T>) return FieldKind::Int;
  else if constexpr (std::is_floating_point_v<T>) return FieldKind::Float;
  else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
  else if constexpr (Sequence<T>::value) return FieldKind::Count;
  else if constexpr (kReference<T>) return FieldKind::Object;
  else static_assert(sizeof(T) == 0, "no rule reads a field of this type");
}

template <class U>
StateValue ObjectName(const U& target) {
  if constexpr (std::is_base_of_v<Component, U> || std::is_same_v<U, Transform>)
    return target.gameObject().name;
  else
    return target.name;
}

template <class T>
StateValue Read(const T& v) {
  constexpr FieldKind kind = KindOf<T>();
  if constexpr (kind == FieldKind::Enum) return std::string(NameOf(v));  // the enum's own NameOf
  else if constexpr (kind == FieldKind::Object) {
    const auto* target = [&] {
      if constexpr (std::is_pointer_v<T>) return v;
      else return v.get();
    }();
    return target ? ObjectName(*target) : StateValue{};
  } else {
    return StateOf(v);
  }
}

// Only plain scalars are set: a reference or a list set from outside would skip what the
// component does when it fills them.
template <class T>
constexpr bool kSettable = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                           std::is_same_v<T, std::string>;

}  // namespace field_values

// The table of component type C, built row by row:
//   FieldsOf<GameDialogs>().Static("instance", &GameDialogs::instance).Field("score", &GameDialogs::score)
template <class C>
class FieldsOf : public FieldTable {
 public:
  FieldsOf() : FieldTable(typeid(C)) {}

  // An instance field, read only. B is C or a base of it.
  template <class T, class B>
    requires std::is_base_of_v<B, C>
  FieldsOf& Field(std::string name, T B::*member) {
    rows_.push_back(Row{std::move(name), field_values::KindOf<T>(), false, false,
                        [member](const Component* c) { return field_values::Read(static_cast<const C*>(c)->*member); },
                        nullptr});
    return *this;
  }
  // An instance field that may also be set (plain scalars only).
  template <class T, class B>
    requires std::is_base_of_v<B, C> && field_values::kSettable<T>
  FieldsOf& Settable(std::string name, T B::*member) {
    Field(std::move(name), member);
    rows_.back().write = [member](Component* c, const StateValue& v) {
      return StateRegistry::Store(static_cast<C*>(c)->*member, v);
    };
    return *this;
  }
  template <class T>
  FieldsOf& Static(std::string name, T* field) {
    rows_.push_back(Row{std::move(name), field_values::KindOf<T>(), true, false,
                        [field](const Component*) { return field_values::Read(*field); }, nullptr});
    return *this;
  }
  template <class T>
    requires field_values::kSettable<T>
  FieldsOf& StaticSettable(std::string name, T* field) {
    Static(std::move(name), field);
    rows_.back().write = [field](Component*, const StateValue& v) { return StateRegistry::Store(*field, v); };
    return *this;
  }
  // A field no plain rule fits, read through `read(const C&) -> StateValue` as `kind` says.
  template <class F>
  FieldsOf& Computed(std::string name, FieldKind kind, F read) {
    rows_.push_back(Row{std::move(name), kind, false, false,
                        [read](const Component* c) { return read(*static_cast<const C*>(c)); }, nullptr});
    return *this;
  }
  // The last row reads null while there is no live instance.
  FieldsOf& NullWhenNone() {
    rows_.back().nullWhenNone = true;
    return *this;
  }
};
