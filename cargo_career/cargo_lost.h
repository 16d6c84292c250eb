// A loose piece of a load: lost when it falls onto the ground or is left behind.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

namespace engine {
class Material;
}

namespace kovr {

class cargo_lost : public engine::Component {
 public:
  int PERCENT = 0;          // the integrity this piece carries; 25 and 100 have their own distance rules
  int fix_brenv_dist = 0;   // 1: a piece of share 25 may be lost by distance too
  bool DANGER = false;      // explodes when it falls
  std::string EXPLODE;      // the explosion's template
  bool KRASKA = false;      // takes a random paint colour
  std::shared_ptr<engine::Material> KRASKA_MAT;
  int dmg = 0;  // the piece has fallen
  int fx = 0;   // the height correction was applied
  int rnd = 0;  // the colour draw
  engine::Ref<engine::GameObject> HH;  // "GAME_MAP", found when the piece falls

  void on_create() override;
  void on_update() override;
  void on_collision_enter(const engine::Collision& c) override;
  // A carried piece is a trigger volume: the ground reaching it is the same fall.
  void on_trigger_enter(engine::Collider& other) override;

  // How far from the camera the piece may be before it counts as lost; 0: never.
  static float loss_distance(int share, int fix_dist);

 private:
  void fall(const engine::GameObject* other, const engine::Collider* collider);
  void lose_share() const;
  void explode();
};

}  // namespace kovr
