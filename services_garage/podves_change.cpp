// PODVES_CHANGE: a rear wheel takes the rear height, a front one the front
// height; a wheel marked both ends on the front height.
#include "services_garage/podves_change.h"

#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/cto_upgrade.h"

namespace kovr {
namespace {

// Two sets of heights reach the wheel collider: the stored keys, and the preview statics in
// CTO_UPGRADE that all wheels share. CHANGE and RESET alter only the preview, APPY copies it into
// the keys, and EXIT puts the stored heights back. A missing slider reads as 0.
float slider_value(const engine::Ref<engine::GameObject>& o) {
  const auto* s = component_of<engine::Slider>(o);
  return s ? s->value() : 0;
}

}  // namespace

void PODVES_CHANGE::apply(float back, float front) {
  auto* wheel = game_object().get_component<engine::WheelCollider>();
  if (!wheel) return;
  // Replaces the whole centre, so x and z become 0 as well.
  if (BACK) wheel->center = {0, back, 0};
  if (FRONT) wheel->center = {0, front, 0};
}

void PODVES_CHANGE::on_create() { APPLY(); }

void PODVES_CHANGE::APPLY() { apply(key::BACK_WHEELS.get(), key::FRONT_WHEELS.get()); }

void PODVES_CHANGE::EXIT() { APPLY(); }

void PODVES_CHANGE::CHANGE() {
  // A wheel writes only its own end's preview; the other end's value stays as it was.
  if (BACK) CTO_UPGRADE::BACK_WHEELS_HEIGHT = slider_value(BACK_SLIDER);
  if (FRONT) CTO_UPGRADE::FRONT_WHEELS_HEIGHT = slider_value(FRONT_SLIDER);
  apply(CTO_UPGRADE::BACK_WHEELS_HEIGHT, CTO_UPGRADE::FRONT_WHEELS_HEIGHT);
}

void PODVES_CHANGE::APPY() {
  // Both ends are stored, whichever end this wheel is on.
  key::BACK_WHEELS.set(CTO_UPGRADE::BACK_WHEELS_HEIGHT);
  key::FRONT_WHEELS.set(CTO_UPGRADE::FRONT_WHEELS_HEIGHT);
  engine::stored_settings().save();
  APPLY();
}

void PODVES_CHANGE::RESET() {
  CTO_UPGRADE::BACK_WHEELS_HEIGHT = 0;
  CTO_UPGRADE::FRONT_WHEELS_HEIGHT = 0;
  apply(0, 0);
}

}  // namespace kovr
