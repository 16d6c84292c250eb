// Small helpers for the scene references components keep: show or hide them, reach their components.
#pragma once

#include "platform/engine.h"
#include "platform/stored_settings.h"

namespace kovr {

inline engine::StoredSettings& keys() { return engine::stored_settings(); }

// A reference that is not set is left alone: scene data may omit an object.
inline void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

inline bool active(const engine::Ref<engine::GameObject>& o) { return o && o->active_self(); }

template <class T>
T* component_of(const engine::Ref<engine::GameObject>& o) {
  return o ? o->get_component<T>() : nullptr;
}

template <class T>
void enable(T* c, bool on) {
  if (c) c->set_enabled(on);
}

}  // namespace kovr
