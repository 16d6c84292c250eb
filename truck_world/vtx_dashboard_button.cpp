// The dashboard buttons' clicks and the headlight switch's states, gamepad step and engine-off rule.
#include "truck_world/vtx_dashboard_button.h"

#include "core/game.h"
#include "core/scene_nodes.h"
#include "core/scene_refs.h"
#include "truck_world/cab_refs.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "truck_world/dvorniki.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

// Turns a dashboard click into a change of the truck's controller or the wiper switch, then
// repaints the buttons to match. The beam flags on the controller are the headlight state; icon,
// materials and tints are derived from them. The object named LIGHTS owns that display, so a
// Headlights click on another button is still painted there, and it alone does the per-frame work.
// Broken headlights block stepping the beams and bring the red display instead. on_start finds the
// controller, and until then clicks cannot reach the truck.
const engine::InstanceFields button_fields = engine::InstanceFields::of<VTX_UIDashboardButton>(
    "VTX_UIDashboardButton", {engine::member("_buttonType", &VTX_UIDashboardButton::_buttonType)});

constexpr engine::Color kSideTint{1, 0.6f, 0, 0.8f};
constexpr engine::Color kAllTint{0.5f, 0.3f, 0, 0.9f};

engine::Indicators indicator_of(VTX_UIDashboardButton::ButtonType t) {
  switch (t) {
    case VTX_UIDashboardButton::LeftIndicator: return engine::Indicators::Left;
    case VTX_UIDashboardButton::RightIndicator: return engine::Indicators::Right;
    default: return engine::Indicators::All;
  }
}

}  // namespace

bool VTX_UIDashboardButton::broken() { return VTX_CarControllerV3::DESTROY_FARA == 1; }

bool VTX_UIDashboardButton::is_lights() const { return game_object().name() == "LIGHTS"; }

// The result can be null when no button in the scene has that name, so callers test it before
// painting.
VTX_UIDashboardButton* VTX_UIDashboardButton::lights_button() const {
  if (is_lights()) return const_cast<VTX_UIDashboardButton*>(this);
  for (VTX_UIDashboardButton* b : engine::find_components<VTX_UIDashboardButton>())
    if (b->is_lights()) return b;
  return nullptr;
}

void VTX_UIDashboardButton::tint(const engine::Color& c) {
  if (auto* image = game_object().get_component<engine::Image>()) image->color = c;
}

engine::Color VTX_UIDashboardButton::tint() const {
  auto* image = game_object().get_component<engine::Image>();
  return image ? image->color : engine::Color{};
}

// High beam keeps the low flag set, so the cycle in (low, high) is (0,0), (1,0), (1,1), (0,0). A
// stray (0,1) also goes to (1,0), because low is tested first.
void VTX_UIDashboardButton::step_headlights(engine::VehicleController& car) {
  if (!car.lowBeamHeadLightsOn) {
    car.lowBeamHeadLightsOn = true;
    car.highBeamHeadLightsOn = false;
  } else if (!car.highBeamHeadLightsOn) {
    car.highBeamHeadLightsOn = true;
  } else {
    car.lowBeamHeadLightsOn = false;
    car.highBeamHeadLightsOn = false;
  }
}

void VTX_UIDashboardButton::show_off() {
  if (auto* image = game_object().get_component<engine::Image>()) image->sprite = BLIZ;
  set_material(LIGHT1, FARA_OFF);
  set_material(LIGHT2, FARA_OFF);
  show(UP_LIGHT, false);
  set_material(UP_LIGHT2, UPFARA_OFF);
  tint(kOffTint);
}

// The high flag alone picks between the two lit looks: (1,0) gives BLIZ with the low tint, (1,1)
// gives DAL with the high tint. No controller counts as beams off.
void VTX_UIDashboardButton::show_beams() {
  const engine::VehicleController* car = carControllers.get();
  if (!car || (!car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn)) {
    show_off();
    return;
  }
  const bool high = car->highBeamHeadLightsOn;
  if (auto* image = game_object().get_component<engine::Image>()) image->sprite = high ? DAL : BLIZ;
  set_material(LIGHT1, FARA_ON);
  set_material(LIGHT2, FARA_ON);
  show(UP_LIGHT, true);
  set_material(UP_LIGHT2, UPFARA_ON);
  tint(high ? kHighTint : kLowTint);
}

// Leaves the icon as it was. The red tint also serves as the mark that on_enable looks for.
void VTX_UIDashboardButton::show_broken() {
  set_material(LIGHT1, FARA_DESTROY);
  set_material(LIGHT2, FARA_DESTROY);
  show(UP_LIGHT, false);
  set_material(UP_LIGHT2, UPFARA_OFF);
  tint(kBrokenTint);
}

void VTX_UIDashboardButton::on_start() {
  KOVR = node("/KOVR_MAIN");
  if (engine::GameObject* truck = engine::find("KOVR_MAIN"))
    if (auto* car = truck->get_component<engine::VehicleController>())
      carControllers = car->ref_as<engine::VehicleController>();
  if (is_lights()) show_off();
}

void VTX_UIDashboardButton::on_enable() {
  // Red left over from before DESTROY_FARA was cleared is removed here; a low or high beam tint is
  // kept.
  if (is_lights() && !broken() && tint() == kBrokenTint) tint(kOffTint);
}

void VTX_UIDashboardButton::OnClick() {
  if (CLICK)
    if (engine::Camera* cam = engine::main_camera()) engine::play_clip_at_point(CLICK, cam->transform().position());
  engine::VehicleController* car = carControllers.get();
  // True implies a non-null car, so the branches below dereference it after testing control alone.
  const bool control = car && car->canControl;
  switch (_buttonType) {
    case Start:
      if (control) car->KillOrStartEngine();
      break;
    case ABS:
      if (control) car->ABS = !car->ABS;
      break;
    case ESP:
    case TCS:
    case Gear:
      break;
    case Headlights: {
      VTX_UIDashboardButton* lights = lights_button();
      if (broken()) {
        if (lights) lights->show_broken();
      } else if (control) {
        // The beams change even if no LIGHTS button is found; only the repaint depends on it.
        step_headlights(*car);
        if (lights) lights->show_beams();
      }
      break;
    }
    case LeftIndicator:
    case RightIndicator:
    case ALL_INDICATOR: {
      // Clearing the whole group first means a switch from left to right does not leave left lit,
      // and switching off needs no repaint of its own.
      for (const auto& o : ALL_IND)
        if (auto* image = component_of<engine::Image>(o)) image->color = kOffTint;
      const engine::Indicators mine = indicator_of(_buttonType);
      const engine::Color lit = _buttonType == ALL_INDICATOR ? kAllTint : kSideTint;
      if (control) {
        // A second press of the same indicator turns it off; pressing another one moves straight
        // to it.
        if (car->indicatorsOn == mine) {
          car->indicatorsOn = engine::Indicators::Off;
        } else {
          car->indicatorsOn = mine;
          tint(lit);
        }
      } else if (car && car->indicatorsOn != engine::Indicators::Off) {
        tint(lit);
      }
      break;
    }
    case Dvorniki:
      kovr::Dvorniki::SWITCH = !kovr::Dvorniki::SWITCH;
      break;
    case Headlights_S:
      // Unlike the Headlights case, this works without canControl.
      if (car) {
        car->lowBeamHeadLightsOn = false;
        car->highBeamHeadLightsOn = false;
      }
      if (auto* image = game_object().get_component<engine::Image>()) image->sprite = BLIZ;
      set_material(LIGHT1, FARA_OFF);
      set_material(LIGHT2, FARA_OFF);
      if (!broken()) tint(kOffTint);
      break;
  }
  // Runs after the switch so the grey level shows the state the click has just set.
  Check();
}

void VTX_UIDashboardButton::Check() {
  const engine::VehicleController* car = carControllers.get();
  auto grey = [this](float v) { tint({v, v, v, 0.85f}); };
  switch (_buttonType) {
    case ABS:
      if (car) grey(car->ABS ? 1.0f : 0.25f);
      break;
    case ESP:
      if (car) grey(car->ESP ? 1.0f : 0.25f);
      break;
    case TCS:
      if (car && car->canControl) grey(car->TCS ? 1.0f : 0.75f);
      break;
    case Dvorniki:
      grey(kovr::Dvorniki::SWITCH ? 0.65f : 0.95f);
      break;
    default:
      break;
  }
}

void VTX_UIDashboardButton::LIGHTS_OFF() {
  if (!is_lights()) return;
  // Order matters: show_off resets the icon, then show_broken paints over the materials and tint.
  show_off();
  if (broken()) show_broken();
}

void VTX_UIDashboardButton::on_update() {
  if (!is_lights()) return;
  engine::VehicleController* car = carControllers.get();
  if (GAME::JOYSTICK_ENABLE == 1 && engine::get_button_up("LIGHTS_JOYSTICK")) {
    if (broken()) {
      show_broken();
    } else if (car && car->canControl) {
      step_headlights(*car);
      show_beams();
    }
  }
  // Placed after the gamepad step, so beams switched on with the engine stopped go out in the same
  // frame.
  if (car && !car->engineRunning) {
    car->lowBeamHeadLightsOn = false;
    car->highBeamHeadLightsOn = false;
    show_off();
  }
  if (engine::frame_count() % 100 == 0) {
    const bool beams = car && (car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn);
    // show_beams turns UP_LIGHT on in every view; this pass hides it again in the cab view, up to
    // 100 frames later.
    show(UP_LIGHT, beams && VTX_Camera::camera_mod != 1);
    if (broken()) show_broken();
  }
}

}  // namespace kovr
