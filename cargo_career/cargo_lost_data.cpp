// Scene data of the loads' integrity: every load's hit handler, the bulk heaps, the loose pieces per load, and the bodies that carry goods themselves.
#include <string_view>

#include "cargo_career/cargo_catalogue.h"
#include "cargo_career/cargo_control.h"
#include "cargo_career/cargo_lost.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace kovr {
namespace {

constexpr int kBulk = 1;

// Loose pieces stacked on top of a load. They ride as part of the truck, in
// trigger volumes so that they never push against a trailer behind the cab;
// they drop off when the ground reaches them (an overturn, a roll into a
// ditch). A share of 25 without the distance fix stays however far it is.
struct LoosePieces {
  int category;
  std::string_view kind;  // the kind's English name in the catalogue
  int count;
  int share;
  int fix_dist;
  bool danger;
  bool paint;
  engine::Vec3 size;
};
constexpr LoosePieces kLoosePieces[] = {
    {3, "Trees", 4, 25, 0, false, false, {0.5f, 0.5f, 5.5f}},
    {3, "Logs", 4, 25, 1, false, false, {0.6f, 0.6f, 6.0f}},
    {4, "Oil barrels", 4, 20, 0, false, false, {0.6f, 0.9f, 0.6f}},
    {4, "Paint barrels", 4, 20, 0, false, true, {0.6f, 0.9f, 0.6f}},
    {4, "Gas cylinders", 2, 30, 0, true, false, {0.35f, 1.4f, 0.35f}},
    {5, "Chairs", 4, 10, 0, false, true, {0.5f, 0.9f, 0.5f}},
    {6, "Car", 1, 100, 0, false, true, {1.8f, 1.4f, 4.2f}},
    {10, "Pyrotechnics", 2, 50, 0, true, false, {0.8f, 0.6f, 0.8f}},
};

constexpr std::string_view kExplosion = "CARGO_EXPLODE";
constexpr std::string_view kSpill = "TANKER_SPILL";
constexpr std::string_view kSparks = "TRAL_SPARKS";

void register_effects() {
  static const bool registered = [] {
    for (std::string_view name : {kExplosion, kSpill, kSparks}) {
      engine::register_template(std::string(name), [name](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o = engine::create_object(std::string(name), parent);
        auto& fx = o.add_component<engine::ParticleSystem>();
        fx.play_on_enable = true;
        fx.emission_enabled = true;
        return o;
      });
    }
    return true;
  }();
  (void)registered;
}

const LoosePieces* pieces_of(int category, int kind) {
  const cargo::CargoCategory* c = cargo::category(category);
  if (!c || kind < 0 || static_cast<std::size_t>(kind) >= c->kinds.size()) return nullptr;
  const std::string_view name = c->kinds[static_cast<std::size_t>(kind)].en;
  for (const LoosePieces& p : kLoosePieces)
    if (p.category == category && p.kind == name) return &p;
  return nullptr;
}

// The tanker spills and the low-loader sprays sparks; both carry goods without a load of their own.
void fit_bodies() {
  register_effects();
  auto* tanker = add_component_at<CARGO_CONTROL>("/KOVR_MAIN/KUZOV_MOUNT/TANKER");
  auto* tral = add_component_at<CARGO_CONTROL>("/KOVR_MAIN/KUZOV_MOUNT/TRAL");
  if (tanker) {
    tanker->TANKER = true;
    tanker->PARTICLE_ = std::string(kSpill);
    engine::GameObject& at = engine::create_object("PARTICLE_ST", &tanker->game_object());
    at.transform().set_local_position({8.6f, 0.2f, 0});
    tanker->PARTICLE_ST = at.ref();
  }
  if (tral) {
    tral->TRAL = true;
    tral->PARTICLE_TRAL = std::string(kSparks);
    engine::GameObject& at = engine::create_object("PARTICLE_ST", &tral->game_object());
    at.transform().set_local_position({5.5f, -0.7f, 0});
    tral->PARTICLE_ST = at.ref();
  }
  // What fell off stays on the map.
  if (!engine::find_any("/GAME_MAP")) engine::create_object("GAME_MAP");
}

const bool cargo_lost_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 21, fit_bodies);
  return true;
}();

}  // namespace

void add_load_integrity(engine::GameObject& load, int category, int kind) {
  register_effects();
  auto& control = load.add_component<CARGO_CONTROL>();
  control.IS_DRY = category == kBulk;
  const LoosePieces* p = pieces_of(category, kind);
  if (!p) return;
  const std::shared_ptr<engine::Material> paint = engine::material_asset("cargo_paint");
  for (int i = 0; i < p->count; ++i) {
    engine::GameObject& piece = engine::create_object("PIECE_" + std::to_string(i + 1), &load);
    // Side by side across the deck, on top of the load.
    const float across = (static_cast<float>(i) - static_cast<float>(p->count - 1) * 0.5f) * (p->size.x + 0.05f);
    piece.transform().set_local_position({across, 0.2f + p->size.y * 0.5f, 0});
    piece.add_component<engine::BoxCollider>(p->size).set_trigger(true);
    auto& lost = piece.add_component<cargo_lost>();
    lost.PERCENT = p->share;
    lost.fix_brenv_dist = p->fix_dist;
    lost.DANGER = p->danger;
    lost.EXPLODE = std::string(kExplosion);
    lost.KRASKA = p->paint;
    if (p->paint) {
      lost.KRASKA_MAT = paint;
      piece.add_component<engine::Renderer>().set_shared_material(paint);
    }
  }
}

}  // namespace kovr
