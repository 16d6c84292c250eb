// Traffic-light heads: a fixed lamp cycle in real time, or a yellow blink while the night switch is on.
#pragma once

#include "platform/engine.h"
#include "platform/sequence.h"

namespace kovr {

class TRAFFIC_LIGHT : public engine::Component {
 public:
  // The night switch; none when it was hidden as the light was created.
  engine::Ref<engine::GameObject> N;
  engine::Ref<engine::GameObject> Red;
  engine::Ref<engine::GameObject> Green;
  engine::Ref<engine::GameObject> Yellow;

  void on_create() override;
  void on_start() override;

 private:
  engine::Sequence cycle();
};

// Scene wiring of the night switch "/GAME_MANAGMENT/TLL": on in the small hours.
class TLL_CONTROL : public engine::Component {
 public:
  static constexpr int kFirstHour = 1;
  static constexpr int kLastHour = 4;
  static constexpr int kInterval = 600;

  engine::Ref<engine::GameObject> TLL;

  void on_create() override;
  void on_update() override;

 private:
  void check();
};

}  // namespace kovr
