// Scene-data tables turned into objects.
#include "core/scene_nodes.h"

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace kovr {

// Walks the table once, creating an object per row with the component its kind asks for, and
// offers lookups that report a path with nothing at it and return null or an empty reference. A
// parent is found in the scene as built so far, so it must exist already or stand in an earlier
// row.
void build_nodes(std::span<const SceneNode> nodes) {
  for (const SceneNode& n : nodes) {
    // "/ROOT/CHILD" gives name CHILD and parent /ROOT; "/ROOT" has its slash at 0 and gets no
    // parent. Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    auto slash = n.path.rfind('/');
    std::string_view name = n.path.substr(slash + 1);
    engine::GameObject* parent = nullptr;
    if (slash != 0 && slash != std::string_view::npos) {
      parent = engine::find_any(n.path.substr(0, slash));
      if (!parent) {
        engine::scene_data_error("no parent for " + std::string(n.path));
        continue;
      }
    }
    engine::GameObject& o = engine::create_object(std::string(name), parent);
    if (!n.tag.empty()) o.set_tag(std::string(n.tag));
    switch (n.kind) {
      case NodeKind::Plain: break;
      case NodeKind::Canvas: o.add_component<engine::Canvas>(); break;
      case NodeKind::Text: o.add_component<engine::Text>().text = std::string(n.text); break;
      case NodeKind::Image: o.add_component<engine::Image>().sprite = std::string(n.text); break;
      case NodeKind::Button: o.add_component<engine::Image>(); o.add_component<engine::Button>(); break;
      case NodeKind::Slider: o.add_component<engine::Slider>(); break;
      case NodeKind::Toggle: o.add_component<engine::Toggle>(); break;
      case NodeKind::Audio:
        o.add_component<engine::AudioSource>().clip = engine::audio_clip(n.text, n.clip_length);
        break;
      case NodeKind::Light: o.add_component<engine::Light>(); break;
    }
    // Hidden last, once its component is on; later rows still find it as a parent, since find_any
    // returns hidden objects too.
    if (!n.active) o.set_active(false);
  }
}

engine::GameObject* object_at(std::string_view path) {
  engine::GameObject* o = engine::find_any(path);
  if (!o) engine::scene_data_error("nothing at " + std::string(path));
  return o;
}

engine::Ref<engine::GameObject> node(std::string_view path) {
  engine::GameObject* o = object_at(path);
  return o ? o->ref() : engine::Ref<engine::GameObject>();
}

}  // namespace kovr
