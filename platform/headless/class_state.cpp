// The registry of class-level fields and of components' inspectable fields.
#include "platform/class_state.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

#include "platform/engine.h"

namespace engine {
namespace {

// Keeps two registries, one of static fields grouped by class name and one of fields reached
// through a component, and answers lookups, dumps and resets over them by text name. Entries come
// from static objects in other files, so each list lives inside a function and exists from its
// first use, whatever order those files initialise in. Component lookups cast through the
// registered entries until one has the field.
struct ClassEntry {
  std::string name;
  std::vector<StaticField> fields;
};

std::vector<ClassEntry>& classes() {
  static std::vector<ClassEntry> c;
  return c;
}

struct InstanceEntry {
  std::string type_name;
  // Gives the component's address as the entry's own type, or null if it is not of that type. The
  // field functions work on this address.
  std::function<void*(Component*)> cast;
  std::vector<InstanceField> fields;
};

std::vector<InstanceEntry>& instance_entries() {
  static std::vector<InstanceEntry> e;
  return e;
}

// Every component's enabled flag, set through set_enabled so its enable and disable entries run.
const bool component_enabled_field = [] {
  instance_entries().push_back(
      {"Component", [](Component* c) -> void* { return c; },
       {InstanceField{"enabled", [](void* o) { return static_cast<Component*>(o)->enabled() ? "true" : "false"; },
                      [](void* o) { return std::optional<FieldValue>(static_cast<Component*>(o)->enabled()); },
                      [](void* o, const FieldValue& v) {
                        bool on = false;
                        if (!detail::FieldTraits<bool>::assign(on, v)) return false;
                        static_cast<Component*>(o)->set_enabled(on);
                        return true;
                      }}}});
  return true;
}();

}  // namespace

std::string field_value_text(const FieldValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return detail::float_text(*d, false);
  return "\"" + std::get<std::string>(v) + "\"";
}

namespace detail {

bool FieldTraits<bool>::assign(bool& t, const FieldValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return t = *b, true;
  if (auto* i = std::get_if<long long>(&v)) {
    // An integer counts as a switch only as 0 or 1; 2 or -1 is refused and leaves t unchanged.
    if (*i == 0 || *i == 1) return t = *i == 1, true;
  }
  return false;
}

bool FieldTraits<std::string>::assign(std::string& t, const FieldValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return t = *s, true;
  return false;
}

std::string float_text(double v, bool single) {
  // The shortest text that reads back to the same value.
  char buf[64];
  // Narrowed first so a float prints in its own precision: 0.1f held as a double would read
  // 0.10000000149011612, as a float it reads 0.1.
  auto res = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                    : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string object_text(const GameObject* o) { return o ? o->path() : "none"; }
std::string object_text(const Component* c) {
  return c ? c->game_object().path() + ":" + c->type_name() : "none";
}

std::string FieldTraits<Vec3>::text(const Vec3& v) {
  // Appended piece by piece: GCC 12 at -O3 sees an overlap in the chain of + that is not there.
  std::string out = "(";
  for (float c : {v.x, v.y, v.z}) {
    if (out.size() > 1) out += ", ";
    out += float_text(c, true);
  }
  out += ')';
  return out;
}

}  // namespace detail

ClassState::ClassState(std::string class_name, std::vector<StaticField> fields) {
  // Declarations may share a class name: later ones add their fields to the first entry, so each
  // name stands in the list once.
  for (auto& c : classes()) {
    if (c.name == class_name) {
      for (auto& f : fields) c.fields.push_back(std::move(f));
      return;
    }
  }
  classes().push_back({std::move(class_name), std::move(fields)});
}

// Splits at the first dot, so "Display.WIDTH" means field WIDTH of class Display; without a dot
// nothing is found. The pointer goes into the registry's vector, so a later registration may leave
// it stale.
const StaticField* find_static_field(std::string_view q) {
  auto dot = q.find('.');
  if (dot == std::string_view::npos) return nullptr;
  std::string_view cls = q.substr(0, dot), name = q.substr(dot + 1);
  for (auto& c : classes())
    if (c.name == cls)
      for (auto& f : c.fields)
        if (f.name == name) return &f;
  return nullptr;
}

std::vector<std::string> static_class_names() {
  std::vector<std::string> out;
  for (auto& c : classes()) out.push_back(c.name);
  std::sort(out.begin(), out.end());
  return out;
}

bool class_registered(std::string_view class_name) {
  return std::any_of(classes().begin(), classes().end(), [&](auto& c) { return c.name == class_name; });
}

std::vector<std::string> dump_class_state(std::string_view class_name) {
  std::vector<std::string> out;
  for (auto& c : classes()) {
    if (!class_name.empty() && c.name != class_name) continue;
    for (auto& f : c.fields) out.push_back(c.name + "." + f.name + " = " + f.text());
  }
  return out;
}

void reset_class_state() {
  for (auto& c : classes())
    for (auto& f : c.fields) f.reset();
}

InstanceFields::InstanceFields(std::string type_name, std::function<void*(Component*)> cast,
                               std::vector<InstanceField> fields) {
  instance_entries().push_back({std::move(type_name), std::move(cast), std::move(fields)});
}

// Settles on the first component whose own type name matches or which an entry of that name can
// cast, so a base type's name works too. No such component gives nullopt; a component without the
// field gives a ref with null base and field.
std::optional<InstanceFieldRef> find_instance_field(GameObject& object, std::string_view type_name,
                                                    std::string_view field_name) {
  for (auto& cp : object.components()) {
    Component* c = cp.get();
    bool is_type = c->type_name() == type_name;
    if (!is_type)
      for (auto& e : instance_entries())
        if (e.type_name == type_name && e.cast(c)) is_type = true;
    if (!is_type) continue;
    // The field may belong to another entry than the type asked for: "enabled" is found through
    // the Component entry.
    for (auto& e : instance_entries()) {
      void* base = e.cast(c);
      if (!base) continue;
      for (auto& f : e.fields)
        if (f.name == field_name) return InstanceFieldRef{c, base, &f};
    }
    return InstanceFieldRef{c, nullptr, nullptr};
  }
  return std::nullopt;
}

}  // namespace engine
