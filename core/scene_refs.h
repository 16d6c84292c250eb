// Small helpers for the scene references components keep: show or hide them, test them, reach their components.
#pragma once

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"

namespace kovr {

// A reference that is not set is left alone: scene data may omit an object.
inline void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

// Its own active flag is on; a hidden parent may still keep it off screen.
inline bool active_self(const engine::Ref<engine::GameObject>& o) { return o && o->active_self(); }

// Shown: its own flag and every parent's are on.
inline bool active_in_hierarchy(const engine::Ref<engine::GameObject>& o) { return o && o->active_in_hierarchy(); }

template <class T>
T* component_of(const engine::Ref<engine::GameObject>& o) {
  return o ? o->get_component<T>() : nullptr;
}

// A component of a referenced object for steps that run every frame: looked
// up again only when the reference points elsewhere or the component is gone.
template <class T>
class KeptComponent {
 public:
  T* of(const engine::Ref<engine::GameObject>& o) { return of(o.get()); }
  T* of(engine::GameObject* o) {
    if (o != object_ || !kept_) {
      object_ = o;
      T* c = o ? o->get_component<T>() : nullptr;
      kept_ = c ? c->template ref_as<T>() : engine::Ref<T>{};
    }
    return kept_.get();
  }

 private:
  const engine::GameObject* object_ = nullptr;
  engine::Ref<T> kept_;
};

template <class T>
void enable(T* c, bool on) {
  if (c) c->set_enabled(on);
}

// A one-shot sound heard where the player looks from.
inline void play_at_camera(const engine::AudioClipHandle& clip) {
  if (!clip) return;
  engine::Camera* cam = engine::main_camera();
  engine::play_clip_at_point(clip, cam ? cam->transform().position() : engine::Vec3{});
}

// The clip of the sound object's source, played the same way.
inline void play_at_camera(const engine::Ref<engine::GameObject>& sound) {
  if (auto* src = component_of<engine::AudioSource>(sound)) play_at_camera(src->clip);
}

// Stops a running or starting engine; a stopped one is left alone.
inline void engine_off(engine::VehicleController& car) {
  if (car.engineRunning || car.engineStarting) car.KillEngine();
}

}  // namespace kovr
