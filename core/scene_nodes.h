// Builds scene objects from plain tables of paths: the form the game's scene data takes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/log.h"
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

// The object at an absolute path, hidden or not, as a reference (none if missing).
engine::Ref<engine::GameObject> node(std::string_view path);

// A scene reference of a component, by the path of its object.
template <class C>
struct NodeReference {
  engine::Ref<engine::GameObject> C::*field;
  std::string_view path;
};

// Sets each reference; a path with nothing at it is a scene-data mistake worth a line.
template <class C>
void wire_references(C& component, std::span<const NodeReference<C>> references) {
  for (const NodeReference<C>& r : references) {
    component.*r.field = node(r.path);
    if (!(component.*r.field)) engine::log_error("scene data: nothing at " + std::string(r.path));
  }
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
    engine::GameObject* o = engine::find_any(b.path);
    auto* button = o ? o->get_component<engine::Button>() : nullptr;
    if (!button) continue;
    button->on_click([target, handler = b.handler] {
      if (C* t = target.get()) (t->*handler)();
    });
  }
}

}  // namespace kovr
