// The load on the truck and the bodies that carry goods themselves: what a hit costs the cargo.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

// On every spawned load and on the tanker and low-loader bodies. The first
// handler to run after a hit consumes it.
class CARGO_CONTROL : public engine::Component {
 public:
  static inline bool DAMAGED = false;  // a hit that can cost cargo happened since the last check
  // The pneumatic suspension has halved this job's fragility. The bodies stay
  // in the scene from job to job, so the halving is booked per job, not per
  // component start; a new load clears it.
  static inline bool XRUPKOST_HALVED = false;

  bool IS_DRY = false;  // a bulk heap: its height shows the integrity
  bool TANKER = false;  // a hit spills PARTICLE_ at PARTICLE_ST
  bool TRAL = false;    // the low-loader: a hit sprays PARTICLE_TRAL and costs nothing
  std::string PARTICLE_, PARTICLE_TRAL;
  engine::Ref<engine::GameObject> PARTICLE_ST;
  int pnevmo = 0;  // "UPG_ITEM3" as last read

  void on_start() override;
  void on_update() override;

 private:
  void halve_for_the_job();
  void heap_height();
  void spawn(const std::string& effect);
};

// The integrity loss of one hit: a draw in [0, bound), the bound halved by
// the reinforced frame. A bound of 0 or 1 loses nothing.
int cargo_hit_loss(int fragility, bool reinforced_frame);

// Scene data of a load: its hit handler and loose pieces by category and kind.
void add_load_integrity(engine::GameObject& load, int category, int kind);

}  // namespace kovr
