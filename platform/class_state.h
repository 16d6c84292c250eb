// Class-level state: every game class declares its class-level fields once here.
//
// One declaration serves three uses: a reset to the values of a fresh process
// (tests, a new run), reading and writing a field by name from the runner
// ("GAME.PLAYER_MONEY"), and a dump. Instance fields of components can be
// declared the same way for the runner ("KOVR_MAIN:VTX_CarControllerV3.speed").
//
//   const engine::ClassState game_state{"GAME", {
//       engine::field("PLAYER_MONEY", GAME::PLAYER_MONEY, 0),
//       engine::field("LANGUAGE", GAME::LANGUAGE, std::string("RUSSIAN")),
//   }};
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine.h"

namespace engine {

// A value as the runner reads and writes it.
using FieldValue = std::variant<bool, long long, double, std::string>;

std::string field_value_text(const FieldValue& v);

namespace detail {
template <class T>
struct FieldTraits {
  static constexpr bool settable = false;
  static std::string text(const T& v) {
    if constexpr (requires(std::ostream& os, const T& x) { os << x; }) {
      std::ostringstream os;
      os << v;
      return os.str();
    } else {
      (void)v;
      return "<value>";
    }
  }
  static std::optional<FieldValue> value(const T&) { return std::nullopt; }
  static bool fits(const FieldValue&) { return false; }
  static bool assign(T&, const FieldValue&) { return false; }
};
template <>
struct FieldTraits<bool> {
  static constexpr bool settable = true;
  static std::string text(bool v) { return v ? "true" : "false"; }
  static std::optional<FieldValue> value(bool v) { return FieldValue(v); }
  static bool fits(const FieldValue& v) {
    bool b = false;
    return assign(b, v);
  }
  static bool assign(bool& t, const FieldValue& v);
};
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>
struct FieldTraits<T> {
  static constexpr bool settable = true;
  static std::string text(T v) { return std::to_string(static_cast<long long>(v)); }
  static std::optional<FieldValue> value(T v) { return FieldValue(static_cast<long long>(v)); }
  // A number that does not fit the field's type is refused, never wrapped.
  static std::optional<long long> whole(const FieldValue& v) {
    using Whole = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    long long n = 0;
    if (auto* i = std::get_if<long long>(&v)) n = *i;
    else if (auto* b = std::get_if<bool>(&v)) n = *b ? 1 : 0;
    else if (auto* d = std::get_if<double>(&v)) {
      // Within +-2^63 first: converting a larger double is undefined.
      if (!(*d > -9.2e18 && *d < 9.2e18) || *d != std::trunc(*d)) return std::nullopt;
      n = static_cast<long long>(*d);
    } else {
      return std::nullopt;
    }
    if (!std::in_range<Whole>(n)) return std::nullopt;
    return n;
  }
  static bool fits(const FieldValue& v) { return whole(v).has_value(); }
  static bool assign(T& t, const FieldValue& v) {
    auto n = whole(v);
    if (!n) return false;
    t = static_cast<T>(*n);
    return true;
  }
};
std::string float_text(double v, bool single);
template <class T>
  requires std::is_floating_point_v<T>
struct FieldTraits<T> {
  static constexpr bool settable = true;
  static std::string text(T v) { return float_text(static_cast<double>(v), std::is_same_v<T, float>); }
  static std::optional<FieldValue> value(T v) { return FieldValue(static_cast<double>(v)); }
  // Finite and within the type's range: a float field never becomes infinite.
  static bool fits(const FieldValue& v) {
    double d = 0;
    if (auto* x = std::get_if<double>(&v)) d = *x;
    else if (auto* i = std::get_if<long long>(&v)) d = static_cast<double>(*i);
    else return false;
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
  }
  static bool assign(T& t, const FieldValue& v) {
    if (!fits(v)) return false;
    if (auto* d = std::get_if<double>(&v)) return t = static_cast<T>(*d), true;
    if (auto* i = std::get_if<long long>(&v)) return t = static_cast<T>(*i), true;
    return false;
  }
};
template <>
struct FieldTraits<std::string> {
  static constexpr bool settable = true;
  static std::string text(const std::string& v) { return "\"" + v + "\""; }
  static std::optional<FieldValue> value(const std::string& v) { return FieldValue(v); }
  static bool fits(const FieldValue& v) { return std::holds_alternative<std::string>(v); }
  static bool assign(std::string& t, const FieldValue& v);
};
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr bool settable = false;
  static std::string text(const Ref<T>& v);
  static std::optional<FieldValue> value(const Ref<T>&) { return std::nullopt; }
  static bool fits(const FieldValue&) { return false; }
  static bool assign(Ref<T>&, const FieldValue&) { return false; }
};
std::string object_text(const GameObject* o);
std::string object_text(const Component* c);
template <class T>
std::string FieldTraits<Ref<T>>::text(const Ref<T>& v) {
  return object_text(v.get());
}
template <>
struct FieldTraits<Vec3> {
  static constexpr bool settable = false;
  static std::string text(const Vec3& v);
  static std::optional<FieldValue> value(const Vec3&) { return std::nullopt; }
  static bool fits(const FieldValue&) { return false; }
  static bool assign(Vec3&, const FieldValue&) { return false; }
};
template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr bool settable = false;
  static std::string text(const std::vector<T>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldTraits<T>::text(v[i]);
    return s + "]";
  }
  static std::optional<FieldValue> value(const std::vector<T>&) { return std::nullopt; }
  static bool fits(const FieldValue&) { return false; }
  static bool assign(std::vector<T>&, const FieldValue&) { return false; }
};
}  // namespace detail

// One class-level field.
struct StaticField {
  std::string name;
  std::function<std::string()> text;
  std::function<std::optional<FieldValue>()> value;
  std::function<bool(const FieldValue&)> assign;  // false: wrong type or not settable
  std::function<void()> reset;
  // Whether assign would take the value, without assigning; empty: only assign can tell.
  std::function<bool(const FieldValue&)> fits = {};
};

template <class T, class V>
StaticField field(std::string name, T& target, V&& initial) {
  T start = static_cast<T>(std::forward<V>(initial));
  using Tr = detail::FieldTraits<T>;
  return StaticField{std::move(name), [&target] { return Tr::text(target); }, [&target] { return Tr::value(target); },
                     [&target](const FieldValue& v) { return Tr::assign(target, v); },
                     [&target, start] { target = start; }, [](const FieldValue& v) { return Tr::fits(v); }};
}
// A field whose start value is the type's default (none, empty, zero).
template <class T>
StaticField field(std::string name, T& target) {
  return field(std::move(name), target, T{});
}

// Registers on construction; keep one instance per class at namespace scope.
class ClassState {
 public:
  ClassState(std::string class_name, std::vector<StaticField> fields);
  ClassState(const ClassState&) = delete;
  ClassState& operator=(const ClassState&) = delete;
};

// "GAME.PLAYER_MONEY"
const StaticField* find_static_field(std::string_view qualified_name);
std::vector<std::string> static_class_names();
std::vector<std::string> dump_class_state(std::string_view class_name = {});
// Every registered field back to its start value.
void reset_class_state();
bool class_registered(std::string_view class_name);

// ---- instance fields ------------------------------------------------------

struct InstanceField {
  std::string name;
  std::function<std::string(void*)> text;
  std::function<std::optional<FieldValue>(void*)> value;
  std::function<bool(void*, const FieldValue&)> assign;
};

template <class C, class T>
InstanceField member(std::string name, T C::*ptr) {
  using Tr = detail::FieldTraits<T>;
  return InstanceField{std::move(name), [ptr](void* o) { return Tr::text(static_cast<C*>(o)->*ptr); },
                       [ptr](void* o) { return Tr::value(static_cast<C*>(o)->*ptr); },
                       [ptr](void* o, const FieldValue& v) { return Tr::assign(static_cast<C*>(o)->*ptr, v); }};
}

class InstanceFields {
 public:
  InstanceFields(std::string type_name, std::function<void*(Component*)> cast, std::vector<InstanceField> fields);
  template <class C>
  static InstanceFields of(std::string type_name, std::vector<InstanceField> fields) {
    return InstanceFields(std::move(type_name), [](Component* c) -> void* { return dynamic_cast<C*>(c); },
                          std::move(fields));
  }
  InstanceFields(InstanceFields&&) = default;
};

// A component on `object` whose class (or a declared base) is `type_name`,
// and the field `field_name` of it or of any declared base.
struct InstanceFieldRef {
  Component* component = nullptr;
  void* base = nullptr;
  const InstanceField* field = nullptr;
};
std::optional<InstanceFieldRef> find_instance_field(GameObject& object, std::string_view type_name,
                                                    std::string_view field_name);

}  // namespace engine
