// CARGO_CONTROL: the pneumatic halving, the overturn, the hit's loss and the bulk heap.
#include "cargo_career/cargo_control.h"

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "truck_world/damage_system.h"

namespace kovr {

// Turns hits into lost cargo integrity and keeps the height of a bulk heap in step with what is
// left. A hit arrives as the shared DAMAGED flag; on_update answers it with effects and a random
// loss while a job runs, then lowers it. The fragility halving is tried from both on_start and
// on_update, and the shared XRUPKOST_HALVED flag keeps it to once per job.
const engine::ClassState cargo_control_state{"CARGO_CONTROL", {
    engine::field("DAMAGED", CARGO_CONTROL::DAMAGED),
    engine::field("XRUPKOST_HALVED", CARGO_CONTROL::XRUPKOST_HALVED),
}};

namespace {

const engine::InstanceFields control_fields = engine::InstanceFields::of<CARGO_CONTROL>(
    "CARGO_CONTROL", {
        engine::member("IS_DRY", &CARGO_CONTROL::IS_DRY),
        engine::member("TANKER", &CARGO_CONTROL::TANKER),
        engine::member("TRAL", &CARGO_CONTROL::TRAL),
        engine::member("pnevmo", &CARGO_CONTROL::pnevmo),
    });

constexpr int kOverturnConfirmed = 2;

}  // namespace

int cargo_hit_loss(int fragility, bool reinforced_frame) {
  const int bound = reinforced_frame ? fragility / 2 : fragility;
  // A bound of 1 could only draw 0. Fragility 5 with the frame gives 5 / 2 = 2, so the hit costs 0
  // or 1.
  if (bound <= 1) return 0;
  return engine::random_range(0, bound);
}

void CARGO_CONTROL::on_start() {
  halve_for_the_job();
  // A hit raised before this body started is not charged to it.
  DAMAGED = false;
  heap_height();
}

void CARGO_CONTROL::halve_for_the_job() {
  if (GAME::CARGO_MODE != 1 || XRUPKOST_HALVED) return;
  // Booked before the upgrade is read, so a job without the pneumatics is settled too and the key
  // is not read again every frame.
  XRUPKOST_HALVED = true;
  pnevmo = key::UPG_ITEM[3].get();
  if (pnevmo == 1) CARGO_MODE::XRUPKOST /= 2;
}

void CARGO_CONTROL::heap_height() {
  if (!IS_DRY) return;
  const engine::Vec3 s = transform().local_scale();
  // Full integrity gives a height of 1.0 - 0.25 = 0.75, and 60 percent gives 0.35. Only y changes.
  transform().set_local_scale({s.x, static_cast<float>(CARGO_MODE::CARGO_PERCENT) / 100.0f - 0.25f, s.z});
}

void CARGO_CONTROL::spawn(const std::string& effect) {
  if (effect.empty() || !engine::has_template(effect)) return;
  const engine::Vec3 at = PARTICLE_ST ? PARTICLE_ST->transform().position() : transform().position();
  engine::instantiate(effect, at, transform().rotation());
}

void CARGO_CONTROL::on_update() {
  // A body fitted for job after job meets each new job here.
  halve_for_the_job();
  // Comes before the hit check, so an overturned load has nothing left for a hit to draw from.
  if (DAMAGE_SYSTEM::TURNTRUCK == kOverturnConfirmed) CARGO_MODE::CARGO_PERCENT = 0;
  if (DAMAGED && GAME::CARGO_MODE == 1) {
    if (TANKER) spawn(PARTICLE_);
    if (TRAL) {
      spawn(PARTICLE_TRAL);
    } else if (CARGO_MODE::CARGO_PERCENT > 0) {
      CARGO_MODE::CARGO_PERCENT -= cargo_hit_loss(CARGO_MODE::XRUPKOST, GAME::RAMA_ != 0);
      if (CARGO_MODE::CARGO_PERCENT < 0) CARGO_MODE::CARGO_PERCENT = 0;
    }
    heap_height();
  }
  // Lowered outside a job as well, so a hit taken on an empty drive does not carry over into the
  // next job.
  DAMAGED = false;
}

}  // namespace kovr
