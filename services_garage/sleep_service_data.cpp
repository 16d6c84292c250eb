// Scene data of the rest stops in "CARRER": their places beside the roads, the sleeping sound and the shared rest panel.
#include <array>
#include <string_view>

#include "services_garage/service_spots.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "services_garage/service_point.h"
#include "services_garage/sleep_service.h"

namespace kovr {
namespace {

using enum NodeKind;
constexpr std::string_view kPanel = "/UI/CANVAS/STOYANKA_UI";
constexpr std::string_view kStopEngine = "/UI/CANVAS/STOP_ENGINE_SLEEP";

// The stop-engine button, the panel and OTMENA_BUTTON2 start inactive. The panel's other children
// are active themselves, so they appear as soon as the panel is switched on.
constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = kStopEngine, .kind = Button, .active = false},
    {.path = kPanel, .kind = Image, .active = false, .text = "rest_panel"},
    {.path = "/UI/CANVAS/STOYANKA_UI/WELCOME_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/STOYANKA_UI/MY_MONEY", .kind = Text},
    {.path = "/UI/CANVAS/STOYANKA_UI/SLEEP_COST", .kind = Text},
    {.path = "/UI/CANVAS/STOYANKA_UI/PERCENT_ENERGY", .kind = Text},
    {.path = "/UI/CANVAS/STOYANKA_UI/STATUS_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/STOYANKA_UI/SLEEP_POLOSA", .kind = Image, .text = "rest_bar"},
    {.path = "/UI/CANVAS/STOYANKA_UI/ZAPR_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON2", .kind = Button, .active = false},
    {.path = "/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON2/OTMENA_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/STOYANKA_UI/ZAPR_END_AUDIO", .kind = Audio, .text = "rest_end", .clip_length = 1.5f},
});

using Reference = NodeReference<SLEEP_SERVICE>;
// Pairs a member with the node it will point at. WELCOME_TEXT is not declared in SLEEP_SERVICE but
// inherited from ServicePoint. Apart from the camera, the paths must match kPanelNodes letter for
// letter.
constexpr auto kReferences = std::to_array<Reference>({
    {&SLEEP_SERVICE::ZAPRKAVKA_UI, kPanel},
    {&SLEEP_SERVICE::WELCOME_TEXT, "/UI/CANVAS/STOYANKA_UI/WELCOME_TEXT"},
    {&SLEEP_SERVICE::MY_MONEY, "/UI/CANVAS/STOYANKA_UI/MY_MONEY"},
    {&SLEEP_SERVICE::SLEEP_COST, "/UI/CANVAS/STOYANKA_UI/SLEEP_COST"},
    {&SLEEP_SERVICE::PERCENT_ENERGY, "/UI/CANVAS/STOYANKA_UI/PERCENT_ENERGY"},
    {&SLEEP_SERVICE::STATUS_TEXT, "/UI/CANVAS/STOYANKA_UI/STATUS_TEXT"},
    {&SLEEP_SERVICE::OTMENA_TEXT, "/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON2/OTMENA_TEXT"},
    {&SLEEP_SERVICE::SLEEP_POLOSA, "/UI/CANVAS/STOYANKA_UI/SLEEP_POLOSA"},
    {&SLEEP_SERVICE::ZAPR_BUTTON, "/UI/CANVAS/STOYANKA_UI/ZAPR_BUTTON"},
    {&SLEEP_SERVICE::OTMENA_BUTTON, "/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON"},
    {&SLEEP_SERVICE::OTMENA_BUTTON2, "/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON2"},
    {&SLEEP_SERVICE::ZAPR_END_AUDIO, "/UI/CANVAS/STOYANKA_UI/ZAPR_END_AUDIO"},
    {&SLEEP_SERVICE::CAMERA, "/Main Camera"},
});

using Binding = ButtonBinding<SLEEP_SERVICE>;
// Both cancel buttons run the same method without an argument, so OTMENA has to tell a running
// rest from an idle panel by state alone.
constexpr auto kButtons = std::to_array<Binding>({
    {"/UI/CANVAS/STOYANKA_UI/ZAPR_BUTTON", &SLEEP_SERVICE::ZAPRAVKA},
    {"/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON", &SLEEP_SERVICE::OTMENA},
    {"/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON2", &SLEEP_SERVICE::OTMENA},
});

// Lay-bys for the night on the long roads, beside the road nearest to their spot.
struct Stop {
  std::string_view name;
  float x, z;
};
// Read twice, by build_rest_stops and by add_rest_stop_spots, so a stop added or moved here
// changes both the scene and the reported spots.
constexpr auto kStops = std::to_array<Stop>({
    {"STOYANKA_STONE_ROAD", 1520.0f, 1580.0f},
    {"STOYANKA_PORT_ROAD", 1855.0f, 812.0f},
    {"STOYANKA_QUARRY_ROAD", 2796.0f, 935.0f},
});

// The panel's nodes come first because the references wired to each stop name them by path. All
// the stops point at one and the same panel.
void build_rest_stops() {
  build_nodes(kPanelNodes);
  engine::GameObject& root = engine::create_object("REST_STOPS");
  for (const Stop& s : kStops) {
    SLEEP_SERVICE& stop = build_service_point<SLEEP_SERVICE>(root, beside_summer_road(s.name, s.x, s.z), kStopEngine);
    wire_references(stop, std::span<const Reference>(kReferences));
    // The looping sound sits on the stop's own object, one source per stop, whereas ZAPR_END_AUDIO
    // is a single node shared through the panel.
    auto& snore = stop.game_object().add_component<engine::AudioSource>();
    snore.clip = engine::audio_clip("rest_sleeping", 6.0f);
    snore.loop = true;
  }
  // Bound once, after the loop: the button is shared, and kMember names the class and its static
  // presence flag rather than one stop.
  bind_stop_engine(kStopEngine, SLEEP_SERVICE::kMember);
  bind_to_serving(std::span<const Binding>(kButtons));
}

// Exists for its initializer, which runs during static initialization and hands build_rest_stops
// over for the "CARRER" scene; nothing is built at that moment.
const bool rest_stop_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_rest_stops);
  return true;
}();

}  // namespace

// Appends one spot per stop in table order and leaves what the list already holds.
void add_rest_stop_spots(std::vector<GroundStop>& out) {
  for (const Stop& s : kStops) out.push_back(beside_summer_road_spot(s.x, s.z));
}
}  // namespace kovr
