// The upgrades page's tyre selector and its suspension page.
#include <array>

#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/camera_effects.h"
#include "platform/ui.h"
#include "services_garage/cto_stations.h"
#include "services_garage/cto_upgrade.h"
#include "services_garage/panel_text.h"
#include "services_garage/upgrades_data.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

using U = CTO_UPGRADE;
using namespace upgrades;

// Side views of the truck on the suspension page.
const PerCtoStation<CameraPose> kSuspensionViews{{
    {{2131.5f, 9.4f, 1543}, {0, -92, -1}},
    {{1644, 43.6f, 2346.9f}, {0, 221, 0}},
    {{1193.2f, 8.2f, 211}, {0, -94, 0}},
    {{6410, 21, 2720}, {0, -1, 0}},
}};

// The two wheel models of each tyre type.
constexpr std::array<std::array<engine::Ref<engine::GameObject> U::*, 2>, kTyreTypes> kWheelModels{{
    {&U::STD_WHEELS, &U::STD_WHEELS2},
    {&U::VEZD_WHEELS, &U::VEZD_WHEELS2},
    {&U::HIGH_WHEELS, &U::HIGH_WHEELS2},
}};

bool known_type(int type) { return type >= 0 && type < kTyreTypes; }

// Sets a slider through its component; an object without a Slider is skipped.
void set_slider(const engine::Ref<engine::GameObject>& o, float v) {
  if (auto* s = component_of<engine::Slider>(o)) s->set_value(v);
}

}  // namespace

// Takes the stored tyre type as both the browsed one (wheels) and the fitted one (wheels_temp),
// which is what show_tyre compares to refuse selling the tyres already on the truck. An unknown
// stored type leaves the text and both values as they were.
void CTO_UPGRADE::CHECK_WHEELS() {
  const int type = key::WHEELS_TYPE.get();
  if (!known_type(type)) return;
  set_text(WHEELS_TEXT, pick_text(tyres()[static_cast<std::size_t>(type)].russian,
                                  tyres()[static_cast<std::size_t>(type)].english_forward));
  wheels = wheels_temp = type;
}

void CTO_UPGRADE::NEXT_WHEELS() {
  // Wraps from the last type to 0; a value past the end lands on 0 too.
  wheels = wheels >= kTyreTypes - 1 ? 0 : wheels + 1;
  show_tyre(true);
}

void CTO_UPGRADE::PREV_WHEELS() {
  wheels = wheels <= 0 ? kTyreTypes - 1 : wheels - 1;
  show_tyre(false);
}

// Puts the browsed tyre on offer. The direction changes nothing but which of the two English names
// is shown; the Russian name is the same both ways.
void CTO_UPGRADE::show_tyre(bool forward) {
  if (!known_type(wheels)) return;
  const TyreOffer& t = tyres()[static_cast<std::size_t>(wheels)];
  const std::string_view name = pick_text(t.russian, forward ? t.english_forward : t.english_backward);
  // Tyres take consecutive upgrade ids, so type 2 is kFirstTyre + 2. This id and TEMP_COST_ITEM
  // describe the pending offer and must change together, as PODVES_OPEN also does for the
  // suspension.
  UPGRADE_ID = kFirstTyre + wheels;
  set_text(WHEELS_TEXT, name);
  set_text(NAME_, name);
  TEMP_COST_ITEM = t.price;
  set_text(COST_, roubles(t.price));
  set_text(DECR_NAME, name);
  set_text(DECR_TEXT, pick_text(t.text.russian, t.text.english));
  if (auto* image = component_of<engine::Image>(DECR_IMAGE)) image->sprite = WHEELS_SPR;
  show(NO_DESCR, false);
  show(DECR_IMAGE_, true);
  // Money equal to the price is enough, but the tyre that CHECK_WHEELS found fitted stays
  // unsellable.
  set_buy(GAME::PLAYER_MONEY >= t.price && wheels != wheels_temp);
}

void CTO_UPGRADE::CHANGE_WHEELS() {
  const int type = key::WHEELS_TYPE.get();
  if (!known_type(type)) return;
  // Walks through every type, not just the stored one, so the models of the previous tyre are
  // hidden in the same pass that shows the new pair.
  for (int t = 0; t < kTyreTypes; ++t)
    for (auto model : kWheelModels[static_cast<std::size_t>(t)]) show(this->*model, t == type);
}

void CTO_UPGRADE::PODVES_OPEN() {
  const float back = key::BACK_WHEELS.get(), front = key::FRONT_WHEELS.get();
  set_slider(BACK_SLIDER, back);
  set_slider(FRONT_SLIDER, front);
  // A slider already at the stored value hears no change: the preview starts there all the same.
  BACK_WHEELS_HEIGHT = back;
  FRONT_WHEELS_HEIGHT = front;
  UPGRADE_ID = kSuspension;
  TEMP_COST_ITEM = kSuspensionPrice;
  // The station decides the side view; when none is found the camera stays where it is and the
  // page still opens.
  const auto station = cto_station(CTO_1, CTO_2, CTO_3, MAP_CHANGER::CURRENT_MAP_SNOW);
  if (engine::GameObject* cam = CAM.get(); cam && station) place_camera(*cam, of_station(kSuspensionViews, *station));
  // The truck is seen sharp (each frame, over the record's blur); the
  // station's panel stays the open modal one, so BLUR_UI stays set.
  enable(component_of<engine::BlurEffect>(CAM), false);
  show(MAIN_UI_, false);
  show(PODVES_UI_, true);
}

void CTO_UPGRADE::on_update() {
  if (active_self(PODVES_UI_)) enable(component_of<engine::BlurEffect>(CAM), false);
}

// Undoes PODVES_OPEN: the camera goes back to the station view and the blur returns. Hiding the
// page also stops on_update from switching that blur off again.
void CTO_UPGRADE::PODVES_CLOSE() {
  station_camera();
  GAME::BLUR_UI = true;
  enable(component_of<engine::BlurEffect>(CAM), true);
  show(MAIN_UI_, true);
  show(PODVES_UI_, false);
}

void CTO_UPGRADE::RESET_PODVES() {
  // The heights are written directly as well as through the sliders, because a slider already at 0
  // reports no change. No key is written here, and PODVES_OPEN starts again from the stored
  // heights.
  BACK_WHEELS_HEIGHT = 0;
  FRONT_WHEELS_HEIGHT = 0;
  set_slider(BACK_SLIDER, 0);
  set_slider(FRONT_SLIDER, 0);
}

}  // namespace kovr
