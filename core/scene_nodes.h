// Builds scene objects from plain tables of paths: the form the game's scene data takes.
#pragma once

#include <span>
#include <string_view>

#include "platform/engine.h"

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

}  // namespace kovr
