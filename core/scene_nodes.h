// Builds scene objects from plain tables of paths: the form the game's scene data takes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "platform/engine.h"
#include "platform/ui.h"

namespace kovr {

// The widget or media component a node carries.
enum class NodeKind { Plain, Canvas, Text, Image, Button, Slider, Toggle, Audio, Light };

struct SceneNode {
  std::string_view path;  // "/ROOT/CHILD"; parents come before their children
  NodeKind kind = NodeKind::Plain;
  bool active = true;
  std::string_view text = {};  // Text: its text; Image: its sprite; Audio: its clip
  float clip_length = 0.5f;    // Audio
  std::string_view tag = {};
};

// Creates every node under the scene being built; returns nothing, the
// objects are found again by path.
void build_nodes(std::span<const SceneNode> nodes);

// Lookups while scene data builds: a path with nothing at it, or an object
// without the component asked for, is an engine::scene_data_error.

// The object at an absolute path, hidden or not; a missing one is a scene-data error.
engine::GameObject* object_at(std::string_view path);
// The same as a reference (none if missing).
engine::Ref<engine::GameObject> node(std::string_view path);

// The component T of the object at path; a missing object or component is a
// scene-data error.
template <class T>
T* component_at(std::string_view path) {
  engine::GameObject* o = object_at(path);
  if (!o) return nullptr;
  T* c = o->get_component<T>();
  if (!c) engine::scene_data_error("no " + engine::short_type_name(typeid(T)) + " on " + std::string(path));
  return c;
}

// The same as a reference (none if missing).
template <class T>
engine::Ref<T> component_ref(std::string_view path) {
  T* c = component_at<T>(path);
  return c ? c->template ref_as<T>() : engine::Ref<T>();
}

// Adds T to the object at path; a missing object is a scene-data error and gets nothing.
template <class T, class... Args>
T* add_component_at(std::string_view path, Args&&... args) {
  engine::GameObject* o = object_at(path);
  return o ? &o->add_component<T>(std::forward<Args>(args)...) : nullptr;
}

// A scene reference of a component, by the path of its object.
template <class C>
struct NodeReference {
  engine::Ref<engine::GameObject> C::*field;
  std::string_view path;
};

// Sets each reference; a path with nothing at it is a scene-data error.
template <class C>
void wire_references(C& component, std::span<const NodeReference<C>> references) {
  for (const NodeReference<C>& r : references) component.*r.field = node(r.path);
}

// A button bound to a handler of a component.
template <class C>
struct ButtonBinding {
  std::string_view path;
  void (C::*handler)();
};

// Binds each button; the handler does nothing once the component is gone.
template <class C>
void bind_buttons(C& component, std::span<const ButtonBinding<C>> bindings) {
  const engine::Ref<C> target = component.template ref_as<C>();
  for (const ButtonBinding<C>& b : bindings) {
    auto* button = component_at<engine::Button>(b.path);
    if (!button) continue;
    button->on_click([target, handler = b.handler] {
      if (C* t = target.get()) (t->*handler)();
    });
  }
}

}  // namespace kovr
