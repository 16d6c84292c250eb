// Scene data of the cab, the lamps, the wipers and the driving buttons in "CARRER", and the camera rig's references.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "truck_world/cab_objects.h"
#include "truck_world/dvorniki.h"
#include "truck_world/hands.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_dashboard_button.h"
#include "truck_world/vtx_lights.h"
#include "truck_world/vtx_mobile_buttons.h"

namespace kovr {
namespace {

using enum NodeKind;

// After the weather, whose cab-view object is the mirror, and the part faults' wiper button.
constexpr int kCabOrder = scene_order::kServices + 5;

// The truck's root object carries the vehicle controller, so this path is used both for node
// references and for finding the controller.
constexpr std::string_view kTruck = "/KOVR_MAIN";
constexpr std::string_view kRig = "/Main Camera";

// The kind matters to the builders below: the wipers and horn need their Audio source, and the
// GUDOK and FLUID buttons their Button, because those components are used without a null check.
// Objects named below but not listed here, such as CAB/MIRROR, CAB/RUL and LIGHT1, must already
// exist when build_cab runs. Within the table a parent stands before its children. The starting
// active flags agree with the scripts: ANTIRADAR/OFF is hidden because the detector starts
// switched on.
constexpr auto kCabNodes = std::to_array<SceneNode>({
    // Camera mounts: the driver's eyes above the dashboard, beside the front wheels, on the bonnet.
    {.path = "/KOVR_MAIN/CAB/HOOD_CAM"},
    {.path = "/KOVR_MAIN/WHEEL_CAM"},
    {.path = "/KOVR_MAIN/WHEEL_CAM_S"},
    {.path = "/KOVR_MAIN/CAPOT_CAM"},
    {.path = "/KOVR_MAIN/CAB/SALON"},
    {.path = "/KOVR_MAIN/CAB/DRIVER"},
    {.path = "/KOVR_MAIN/CAB/INTERIER", .active = false},
    {.path = "/KOVR_MAIN/CAB/INTERIER/SPEEDO"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/TACHO"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/ODOMETER"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/FUEL"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/TEMPERATURE"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/FAN"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/FAN/MOTOR"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/FAN/MOTOR2"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/FAN/BUTTON"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/ANTIRADAR"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/ANTIRADAR/BOX"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/ANTIRADAR/ON"},
    {.path = "/KOVR_MAIN/CAB/INTERIER/ANTIRADAR/OFF", .active = false},
    {.path = "/KOVR_MAIN/CAB/INTERIER1", .active = false},
    {.path = "/KOVR_MAIN/CAB/INTERIER1/STEERING_WHEEL"},
    {.path = "/KOVR_MAIN/CAB/INTERIER2", .active = false},
    {.path = "/KOVR_MAIN/CAB/BACK_VIEW_CAMERA", .active = false},
    {.path = "/KOVR_MAIN/CAB/FLUID", .active = false},
    {.path = "/KOVR_MAIN/CAB/HORN", .kind = Audio, .text = "horn", .clip_length = 1.2f},
    {.path = "/KOVR_MAIN/CAB/WIPERS", .kind = Audio, .text = "wipers", .clip_length = 1.0f},
    {.path = "/KOVR_MAIN/CAB/WIPERS/DVORN_LEFT", .active = false},
    {.path = "/KOVR_MAIN/CAB/WIPERS/DVORN_RIGHT", .active = false},
    {.path = "/KOVR_MAIN/CAB/WIPERS/DVORN_LEFT1"},
    {.path = "/KOVR_MAIN/CAB/WIPERS/DVORN_RIGHT1"},
    {.path = "/KOVR_MAIN/CAB/HANDS_/LEFT_TARGET"},
    {.path = "/KOVR_MAIN/CAB/HANDS_/LEFT_TARGET2"},
    {.path = "/KOVR_MAIN/CAB/HANDS_/RIGHT_TARGET"},
    {.path = "/KOVR_MAIN/CAB/HANDS_/HINT_LEFT"},
    {.path = "/KOVR_MAIN/CAB/HANDS_/HINT_RIGHT"},
    {.path = "/KOVR_MAIN/UP_LIGHT2"},
    {.path = "/KOVR_MAIN/STOP_LAMP", .kind = Light},
    {.path = "/KOVR_MAIN/REVERSE_LAMP", .kind = Light},
    {.path = "/KOVR_MAIN/INDICATORS", .kind = Light},
    {.path = "/KOVR_MAIN/INDICATORS/LEFT_FRONT"},
    {.path = "/KOVR_MAIN/INDICATORS/LEFT_REAR"},
    {.path = "/KOVR_MAIN/INDICATORS/RIGHT_FRONT"},
    {.path = "/KOVR_MAIN/INDICATORS/RIGHT_REAR"},
    {.path = "/Main Camera/WAVES", .active = false},
    {.path = "/Main Camera/HEAVYRAIN"},
    {.path = "/Main Camera/POLICE_LIGHT", .kind = Light, .active = false},
    // The driving buttons.
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/LEFT_IND", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/RIGHT_IND", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/ALL_IND", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/ABS", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/ESP", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/TCS", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_PLAYER/GUDOK", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_PLAYER/FLUID", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/SPEED_GAUGE", .kind = Image, .text = "speed_gauge"},
    {.path = "/UI/CANVAS/GAME_UI/SPEED_GAUGE/KMH", .kind = Image, .text = "speed_bar"},
    {.path = "/UI/CANVAS/GAME_UI/SPEED_GAUGE/NEEDLE", .kind = Image, .text = "speed_needle"},
});

// Local poses on the truck (x across, y up, z along), in metres and degrees.
struct Pose {
  // Must name an object that exists once kCabNodes has been built.
  std::string_view path;
  // Relative to the object's direct parent: the gauges are placed within INTERIER, the hand
  // targets within HANDS_.
  engine::Vec3 position;
  // Left out, it means no rotation, and build_cab writes that too, so the entry clears any earlier
  // local rotation.
  engine::Vec3 euler{};
};
// Positive z is forward: the front indicators stand at 3.6 and the rear ones at -3.55, with left
// at negative x. CAB/MIRROR has no entry because VTX_Mirror sets its own pose in each late update.
constexpr auto kPoses = std::to_array<Pose>({
    {"/KOVR_MAIN/CAB/HOOD_CAM", {-0.5f, 0.6f, 0.1f}, {4, 0, 0}},
    {"/KOVR_MAIN/WHEEL_CAM", {-1.5f, -0.9f, 0.2f}, {2, 0, 0}},
    {"/KOVR_MAIN/WHEEL_CAM_S", {1.5f, 1.3f, 2.6f}, {2, 0, 0}},
    {"/KOVR_MAIN/CAPOT_CAM", {0, 2.6f, 3.6f}, {6, 0, 0}},
    {"/KOVR_MAIN/CAB/INTERIER/SPEEDO", {-0.62f, 0.45f, 0.75f}},
    {"/KOVR_MAIN/CAB/INTERIER/TACHO", {-0.38f, 0.45f, 0.75f}},
    {"/KOVR_MAIN/CAB/INTERIER/ODOMETER", {-0.5f, 0.38f, 0.75f}},
    {"/KOVR_MAIN/CAB/INTERIER/FUEL", {-0.75f, 0.4f, 0.74f}},
    {"/KOVR_MAIN/CAB/INTERIER/TEMPERATURE", {-0.25f, 0.4f, 0.74f}},
    {"/KOVR_MAIN/CAB/INTERIER/FAN", {0.0f, 0.55f, 0.9f}},
    {"/KOVR_MAIN/CAB/INTERIER/ANTIRADAR", {-0.1f, 0.75f, 0.95f}},
    {"/KOVR_MAIN/CAB/FLUID", {0, 0.7f, 1.1f}},
    {"/KOVR_MAIN/CAB/WIPERS", {0, 0.4f, 1.15f}},
    {"/KOVR_MAIN/CAB/HANDS_/LEFT_TARGET", {-0.7f, 0.5f, 0.45f}},
    {"/KOVR_MAIN/CAB/HANDS_/LEFT_TARGET2", {-0.5f, 0.62f, 0.45f}},
    {"/KOVR_MAIN/CAB/HANDS_/RIGHT_TARGET", {-0.3f, 0.5f, 0.45f}},
    {"/KOVR_MAIN/CAB/HANDS_/HINT_LEFT", {-0.95f, 0.2f, 0.1f}},
    {"/KOVR_MAIN/CAB/HANDS_/HINT_RIGHT", {-0.05f, 0.2f, 0.1f}},
    {"/KOVR_MAIN/UP_LIGHT2", {0, 3.1f, 2.7f}},
    {"/KOVR_MAIN/STOP_LAMP", {0, 1.1f, -3.55f}},
    {"/KOVR_MAIN/REVERSE_LAMP", {0.6f, 1.0f, -3.55f}},
    {"/KOVR_MAIN/INDICATORS/LEFT_FRONT", {-1.2f, 1.2f, 3.6f}},
    {"/KOVR_MAIN/INDICATORS/LEFT_REAR", {-1.2f, 1.1f, -3.55f}},
    {"/KOVR_MAIN/INDICATORS/RIGHT_FRONT", {1.2f, 1.2f, 3.6f}},
    {"/KOVR_MAIN/INDICATORS/RIGHT_REAR", {1.2f, 1.1f, -3.55f}},
});

// Objects drawn with one material from the start.
struct Look {
  std::string_view path;
  // The name of a material asset, looked up when the cab is built.
  std::string_view material;
};
// build_cab adds a new Renderer for each entry, so a path should appear here once. The names match
// the resting materials handed to the lamp and button scripts later, so the lamps look switched
// off and intact before any script touches them. A material changed here should be changed in
// build_lamps and build_buttons as well.
constexpr auto kLooks = std::to_array<Look>({
    {"/KOVR_MAIN/CAB/SALON", "SALON_ON"},
    {"/KOVR_MAIN/LIGHT1", "FARA_NORM"},
    {"/KOVR_MAIN/LIGHT2", "FARA_NORM"},
    {"/KOVR_MAIN/UP_LIGHT2", "UPFARA_OFF"},
    {"/KOVR_MAIN/INDICATORS/LEFT_FRONT", "INDICATOR_OFF"},
    {"/KOVR_MAIN/INDICATORS/LEFT_REAR", "INDICATOR_OFF"},
    {"/KOVR_MAIN/INDICATORS/RIGHT_FRONT", "INDICATOR_OFF"},
    {"/KOVR_MAIN/INDICATORS/RIGHT_REAR", "INDICATOR_OFF"},
    {"/Main Camera/WAVES", "HEAT_HAZE"},
});

// Ties a button object to the action its script performs when clicked; one script class serves the
// whole row and branches on this type.
struct DashButton {
  std::string_view path;
  VTX_UIDashboardButton::ButtonType type;
};
// A new button needs an entry here and an object at its path, made by kCabNodes or already
// present. Headlights is the one type for which build_buttons adds further references.
constexpr auto kDashButtons = std::to_array<DashButton>({
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/LIGHTS", VTX_UIDashboardButton::Headlights},
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/LEFT_IND", VTX_UIDashboardButton::LeftIndicator},
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/RIGHT_IND", VTX_UIDashboardButton::RightIndicator},
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/ALL_IND", VTX_UIDashboardButton::ALL_INDICATOR},
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/DVORNIK", VTX_UIDashboardButton::Dvorniki},
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/ABS", VTX_UIDashboardButton::ABS},
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/ESP", VTX_UIDashboardButton::ESP},
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/TCS", VTX_UIDashboardButton::TCS},
});
// Handed to each dashboard button in this order: left, right, both.
constexpr auto kIndicatorButtons = std::to_array<std::string_view>({
    "/UI/CANVAS/GAME_UI/UI_CANVAS2/LEFT_IND",
    "/UI/CANVAS/GAME_UI/UI_CANVAS2/RIGHT_IND",
    "/UI/CANVAS/GAME_UI/UI_CANVAS2/ALL_IND",
});

using RigReference = NodeReference<VTX_Camera>;
// Each entry pairs a reference member of the rig with the object it should hold. Several names
// differ from their targets: FROST is the camera object itself, INDICATOR_LEFT is the parent of
// all four indicator lamps, and FLUID is the spray while FLUID_BUTTON is its on-screen button.
constexpr auto kRigReferences = std::to_array<RigReference>({
    {&VTX_Camera::FLUID, "/KOVR_MAIN/CAB/FLUID"},
    {&VTX_Camera::FLUID_BUTTON, "/UI/CANVAS/GAME_UI/UI_PLAYER/FLUID"},
    {&VTX_Camera::SLEEP, "/UI/CANVAS/SLEEP_OBJ"},
    {&VTX_Camera::WAVES, "/Main Camera/WAVES"},
    {&VTX_Camera::FROST, "/Main Camera"},
    {&VTX_Camera::POLICE_SIREN_OBJ, "/Main Camera/POLICE_LIGHT"},
    {&VTX_Camera::HEAVYRAIN, "/Main Camera/HEAVYRAIN"},
    {&VTX_Camera::INDICATOR_LEFT, "/KOVR_MAIN/INDICATORS"},
    {&VTX_Camera::salon, "/KOVR_MAIN/CAB/SALON"},
    {&VTX_Camera::KABINA_INTERIER, "/KOVR_MAIN/CAB/INTERIER"},
    {&VTX_Camera::KABINA_INTERIER1, "/KOVR_MAIN/CAB/INTERIER1"},
    {&VTX_Camera::KABINA_INTERIER2, "/KOVR_MAIN/CAB/INTERIER2"},
    {&VTX_Camera::DRIVER, "/KOVR_MAIN/CAB/DRIVER"},
    {&VTX_Camera::MIRROR, "/KOVR_MAIN/CAB/MIRROR"},
    {&VTX_Camera::BACK_VIEW_CAMERA, "/KOVR_MAIN/CAB/BACK_VIEW_CAMERA"},
    {&VTX_Camera::VIEW, "/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW"},
    {&VTX_Camera::CAPOT_CAM, "/KOVR_MAIN/CAPOT_CAM"},
});

// The object at `path`. A missing one is a scene-data error (the load fails on it); a stand-in keeps the
// builder going so every mistake of the table is reported at once.
engine::GameObject& at(std::string_view path) {
  engine::GameObject* o = object_at(path);
  return o ? *o : engine::create_object("MISSING");
}

// The truck's controller must already be on its root object when this is called.
engine::Ref<engine::VehicleController> truck_controller() { return component_ref<engine::VehicleController>(kTruck); }

// Giving the gauges the controller directly spares them the search through their parents that
// controller_above does for an empty reference. The fuel gauge takes none, because it reads the
// fuel from GAME.
void build_gauges(const engine::Ref<engine::VehicleController>& car) {
  at("/KOVR_MAIN/CAB/INTERIER/SPEEDO").add_component<DASH>().currentCarController = car;
  at("/KOVR_MAIN/CAB/INTERIER/TACHO").add_component<DASH1>().currentCarController = car;
  at("/KOVR_MAIN/CAB/INTERIER/ODOMETER").add_component<DASH2>().currentCarController = car;
  at("/KOVR_MAIN/CAB/INTERIER/FUEL").add_component<DASH3>();
  at("/KOVR_MAIN/CAB/INTERIER/TEMPERATURE").add_component<DASH4>().currentCarController = car;

  engine::GameObject& fan = at("/KOVR_MAIN/CAB/INTERIER/FAN");
  // Tapped through the windscreen view: a trigger, so it never pushes the truck.
  fan.add_component<engine::BoxCollider>(engine::Vec3{0.25f, 0.25f, 0.1f}).set_trigger(true);
  // One class serves the fan and the detector; the flag set next decides which half of it runs.
  auto& f = fan.add_component<INTERIER_CONTROL>();
  f.IS_FAN = true;
  f.motor = node("/KOVR_MAIN/CAB/INTERIER/FAN/MOTOR");
  f.motor2 = node("/KOVR_MAIN/CAB/INTERIER/FAN/MOTOR2");
  f.button = node("/KOVR_MAIN/CAB/INTERIER/FAN/BUTTON");
  // The nodes are used without a check, so MOTOR and MOTOR2 must stay in kCabNodes. 720 degrees a
  // second is two turns a second, and the fan script enables this component and the animator below
  // only while switched on.
  f.motor->add_component<rotate>().axis = {0, 0, 720};
  f.motor2->add_component<engine::Animator>().default_clip = "fan_sway";

  engine::GameObject& radar = at("/KOVR_MAIN/CAB/INTERIER/ANTIRADAR");
  // The script sits on the parent of the box and both signs, so when it deactivates its own object
  // for a player without the detector, they disappear together.
  auto& r = radar.add_component<INTERIER_CONTROL>();
  r.IS_ANTIRADAR = true;
  r.antiradar = node("/KOVR_MAIN/CAB/INTERIER/ANTIRADAR/BOX");
  r.antiradar_on = node("/KOVR_MAIN/CAB/INTERIER/ANTIRADAR/ON");
  r.antiradar_off = node("/KOVR_MAIN/CAB/INTERIER/ANTIRADAR/OFF");
  // The collider goes on BOX because the script compares the struck object with its antiradar
  // reference, not with itself.
  r.antiradar->add_component<engine::BoxCollider>(engine::Vec3{0.15f, 0.06f, 0.1f}).set_trigger(true);

  // The visible wheel follows RUL, from which rul reads the z angle.
  at("/KOVR_MAIN/CAB/INTERIER1/STEERING_WHEEL").add_component<rul>().RU = node("/KOVR_MAIN/CAB/RUL");
  engine::GameObject& mirror = at("/KOVR_MAIN/CAB/MIRROR");
  // The mirror draws no farther than 150, which bounds the cost of a second view of the world.
  mirror.add_component<engine::Camera>().far_clip = 150;
  // Its camera and controller references are left empty here; the script finds them itself, the
  // camera on this object and the controller among its parents.
  mirror.add_component<VTX_Mirror>();
}

void build_hands(const engine::Ref<engine::VehicleController>& car) {
  // The hand targets and elbow hints are children of this model, so they move with the cab and
  // keep the local places given in kPoses.
  engine::GameObject& model = at("/KOVR_MAIN/CAB/HANDS_");
  model.add_component<engine::Animator>();
  auto& h = model.add_component<hands>();
  // Holds the truck's root object, not its controller.
  h.KOVR = node(kTruck);
  h.leftIkTarget = node("/KOVR_MAIN/CAB/HANDS_/LEFT_TARGET");
  h.leftIkTarget2 = node("/KOVR_MAIN/CAB/HANDS_/LEFT_TARGET2");
  h.rightIkTarget = node("/KOVR_MAIN/CAB/HANDS_/RIGHT_TARGET");
  h.hintLeft = node("/KOVR_MAIN/CAB/HANDS_/HINT_LEFT");
  h.hintRight = node("/KOVR_MAIN/CAB/HANDS_/HINT_RIGHT");
  h.speed = 40;
  h.lowestSpeedAtSteer = 20;
  h.lowSpeedSteerAngle = 30;
  h.highSpeedSteerAngle = 20;
  h.steerWheelRotateFactor = 8;
  (void)car;
}

void build_lamps(const engine::Ref<engine::VehicleController>& car) {
  // Loaded once and shared by both headlights.
  const auto glass_break = engine::audio_clip("lamp_glass_break", 0.8f);
  // Both headlights get the same setup, including references to the pair, so either script can
  // reach both lamps.
  for (std::string_view path : {"/KOVR_MAIN/LIGHT1", "/KOVR_MAIN/LIGHT2"}) {
    engine::GameObject& lamp = at(path);
    // The light is used without a check, so both headlight objects must already carry one.
    lamp.get_component<engine::Light>()->type = engine::LightType::Spot;
    auto& l = lamp.add_component<VTX_Lights>();
    l.lightType = VTX_Lights::HeadLight;
    l.carController = car;
    l.FARA1 = node("/KOVR_MAIN/LIGHT1");
    l.FARA2 = node("/KOVR_MAIN/LIGHT2");
    // The same material that kLooks gives the headlights at the start.
    l.FARA_NORM = engine::material_asset("FARA_NORM");
    l.FARA_DESTROY = engine::material_asset("FARA_DESTROY");
    l.DESTROY_CLIP = glass_break;
  }
  // The brake and reverse lamps use the headlight's class with another type, and get no glass
  // materials or breaking sound.
  auto& stop = at("/KOVR_MAIN/STOP_LAMP").add_component<VTX_Lights>();
  stop.lightType = VTX_Lights::BrakeLight;
  stop.carController = car;
  auto& back = at("/KOVR_MAIN/REVERSE_LAMP").add_component<VTX_Lights>();
  back.lightType = VTX_Lights::ReverseLight;
  back.carController = car;
  // VTX_Light is a different class from VTX_Lights above. A single instance on the parent holds
  // the four indicator lamps and both of their materials, so the sides are not separate
  // components.
  auto& ind = at("/KOVR_MAIN/INDICATORS").add_component<VTX_Light>();
  ind.carController = car;
  ind.LEFT_INDICATOR1 = node("/KOVR_MAIN/INDICATORS/LEFT_FRONT");
  ind.LEFT_INDICATOR2 = node("/KOVR_MAIN/INDICATORS/LEFT_REAR");
  ind.RIGHT_INDICATOR1 = node("/KOVR_MAIN/INDICATORS/RIGHT_FRONT");
  ind.RIGHT_INDICATOR2 = node("/KOVR_MAIN/INDICATORS/RIGHT_REAR");
  ind.INDICATOR_ON = engine::material_asset("INDICATOR_ON");
  ind.INDICATOR_OFF = engine::material_asset("INDICATOR_OFF");
}

void build_wipers_and_horn(const engine::Ref<engine::VehicleController>& car) {
  engine::GameObject& wipers = at("/KOVR_MAIN/CAB/WIPERS");
  // With looping and play-on-enable both set, the wiper sound starts when its source becomes
  // enabled and goes on until it is stopped or disabled.
  wipers.get_component<engine::AudioSource>()->loop = true;
  wipers.get_component<engine::AudioSource>()->play_on_enable = true;
  auto& w = wipers.add_component<Dvorniki>();
  w.carController = car;
  w.DVORN_LEFT = node("/KOVR_MAIN/CAB/WIPERS/DVORN_LEFT");
  w.DVORN_RIGHT = node("/KOVR_MAIN/CAB/WIPERS/DVORN_RIGHT");
  w.DVORN_LEFT1 = node("/KOVR_MAIN/CAB/WIPERS/DVORN_LEFT1");
  w.DVORN_RIGHT1 = node("/KOVR_MAIN/CAB/WIPERS/DVORN_RIGHT1");
  // The animators go on the pair that starts hidden. DVORN_LEFT1 and DVORN_RIGHT1, visible from
  // the start, get none, so the resting blades do not move.
  w.DVORN_LEFT->add_component<engine::Animator>();
  w.DVORN_RIGHT->add_component<engine::Animator>();

  // The spray object starts inactive, so activating it is what starts the particles.
  at("/KOVR_MAIN/CAB/FLUID").add_component<engine::ParticleSystem>().play_on_enable = true;
  // This object stays active with emission off, so rain needs the emission flag rather than the
  // object switched on.
  at("/Main Camera/HEAVYRAIN").add_component<engine::ParticleSystem>().emission_enabled = false;

  engine::GameObject& horn = at("/KOVR_MAIN/CAB/HORN");
  // The horn node must keep its Audio kind, since the source is used without a check.
  auto* source = horn.get_component<engine::AudioSource>();
  source->loop = true;
  source->play_on_enable = true;
  // The horn is held silent twice, muted and disabled. Enabling the source starts the loop, but it
  // is heard only once the mute is lifted too.
  source->mute = true;
  source->set_enabled(false);
  auto& m = horn.add_component<VTX_MobileButtons>();
  // A reference is stored instead of the raw pointer, so the buttons script can notice when the
  // source is gone.
  m.GUDOK_SOURCE = source->ref_as<engine::AudioSource>();
  m.PLAYER = node(kTruck);
  // Pairs each button's path with the address of the member that should receive its input, so the
  // same steps fill m.GUDOK and m.FLUID.
  for (auto [path, slot] : {std::pair{"/UI/CANVAS/GAME_UI/UI_PLAYER/GUDOK", &m.GUDOK},
                            std::pair{"/UI/CANVAS/GAME_UI/UI_PLAYER/FLUID", &m.FLUID}}) {
    engine::GameObject& b = at(path);
    auto& input = b.add_component<engine::ButtonInput>();
    *slot = input.ref_as<engine::ButtonInput>();
    // The handler copies the reference out of the slot instead of keeping the slot's address,
    // which points into the horn's script. The check inside makes a click after the input has been
    // destroyed do nothing.
    b.get_component<engine::Button>()->on_click([r = *slot] {
      if (engine::ButtonInput* i = r.get()) i->tap();
    });
  }
}

void build_buttons() {
  for (const DashButton& d : kDashButtons) {
    engine::GameObject& o = at(d.path);
    auto& b = o.add_component<VTX_UIDashboardButton>();
    b._buttonType = d.type;
    b.CLICK = engine::audio_clip("dash_click", 0.1f);
    b.BLIZ = "low_beam";
    b.DAL = "high_beam";
    // The lamp references and materials are given to the headlight button alone; on the other
    // types these members keep their defaults.
    if (d.type == VTX_UIDashboardButton::Headlights) {
      b.LIGHT1 = node("/KOVR_MAIN/LIGHT1");
      b.LIGHT2 = node("/KOVR_MAIN/LIGHT2");
      b.UP_LIGHT = node("/KOVR_MAIN/UP_LIGHT");
      b.UP_LIGHT2 = node("/KOVR_MAIN/UP_LIGHT2");
      // The switched-off look is the intact lamp material, FARA_NORM; there is no separate asset
      // for it.
      b.FARA_OFF = engine::material_asset("FARA_NORM");
      b.FARA_ON = engine::material_asset("FARA_ON");
      b.FARA_DESTROY = engine::material_asset("FARA_DESTROY");
      b.UPFARA_OFF = engine::material_asset("UPFARA_OFF");
      b.UPFARA_ON = engine::material_asset("UPFARA_ON");
    }
    // Done for all the dashboard buttons, not just the indicators. An indicator button therefore
    // finds itself in its own list.
    for (std::string_view p : kIndicatorButtons) b.ALL_IND.push_back(node(p));
    // Unlike the horn's buttons, an object without a Button is accepted here and simply gets no
    // click handler.
    if (auto* button = o.get_component<engine::Button>())
      button->on_click([r = b.ref_as<VTX_UIDashboardButton>()] {
        // Nothing happens if the script has been destroyed before the click.
        if (VTX_UIDashboardButton* t = r.get()) t->OnClick();
      });
  }
  engine::GameObject& gauge = at("/UI/CANVAS/GAME_UI/SPEED_GAUGE");
  gauge.add_component<engine::Animator>().default_clip = "radar_blink";
  auto& g = gauge.add_component<VTX_DashboardInputs>();
  g.KMH_ = node("/UI/CANVAS/GAME_UI/SPEED_GAUGE/KMH");
  // KMH_IMG is the gauge itself, while KMH_ above is the bar inside it.
  g.KMH_IMG = node("/UI/CANVAS/GAME_UI/SPEED_GAUGE");
  g.needle = node("/UI/CANVAS/GAME_UI/SPEED_GAUGE/NEEDLE");
  // The controller is looked up again here, because build_buttons is not passed the one build_cab
  // holds.
  g.carController = truck_controller();
}

// The order matters: the nodes come first because everything after looks them up by path, and the
// parts come last because they add scripts and references to those objects.
void build_cab() {
  build_nodes(kCabNodes);
  for (const Pose& p : kPoses) {
    // The reference lives as long as its object, so both pose parts go to the same transform
    // without a second lookup.
    engine::Transform& t = at(p.path).transform();
    t.set_local_position(p.position);
    t.set_local_euler_angles(p.euler);
  }
  // An object listed in kLooks gets its Renderer here, so it needs none from the node table.
  for (const Look& l : kLooks) at(l.path).add_component<engine::Renderer>().set_shared_material(engine::material_asset(l.material));
  // The four mount classes are empty: the type of the component alone tells one camera place from
  // another. Each type is used once, so a mount can be identified without its path.
  at("/KOVR_MAIN/CAB/HOOD_CAM").add_component<VTXHoodCamera>();
  at("/KOVR_MAIN/WHEEL_CAM").add_component<VTXWheelCamera>();
  at("/KOVR_MAIN/WHEEL_CAM_S").add_component<VTXWheelCameraS>();
  at("/KOVR_MAIN/CAPOT_CAM").add_component<VTXCapotCamera>();
  // Acts once on the truck's rigid body at its start and then disables itself.
  at(kTruck).add_component<interpolate>();
  // Found once and passed on, so the gauges and lamps share one controller reference.
  const engine::Ref<engine::VehicleController> car = truck_controller();
  build_gauges(car);
  build_hands(car);
  build_lamps(car);
  build_wipers_and_horn(car);
  build_buttons();
}

// Adds the camera script and fills its references. The nodes made by build_cab must exist by then,
// which is why it is registered as a step of its own under the wiring order.
void wire_rig() {
  engine::GameObject& rig = at(kRig);
  auto& cam = rig.add_component<VTX_Camera>();
  wire_references<VTX_Camera>(cam, kRigReferences);
  // Materials are set by hand because the table above holds references to scene objects.
  cam.lod_SALON_ON = engine::material_asset("SALON_ON");
  cam.lod_SALON_OFF = engine::material_asset("SALON_OFF");
  cam.playerCar = truck_controller();
  // A VIEW object without a Button leaves the rig working but without this way of changing the
  // view.
  if (auto* button = at("/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW").get_component<engine::Button>())
    button->on_click([r = cam.ref_as<VTX_Camera>()] {
      if (VTX_Camera* c = r.get()) c->ChangeCamera();
    });
}

// The value itself is not used. Initialising it registers both builders during static
// initialisation, before main in an ordinary build; the order numbers, not the sequence of these
// calls, say where each belongs among the scene's builders.
const bool carrer_cab = [] {
  engine::add_scene_contributor("CARRER", kCabOrder, build_cab);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_rig);
  return true;
}();

}  // namespace
}  // namespace kovr
