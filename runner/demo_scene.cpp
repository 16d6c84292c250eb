// The runner's demo scene "DEMO": a menu with a button that reveals a second panel, counts and saves.
#include "platform/class_state.h"
#include "platform/declared_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"

namespace {

// Builds a scene of two canvases and registers it during static initialization, so it can be
// loaded by name once the program is up. Pressing the button on the first canvas hides that
// button, shows the second canvas and raises two counts: a class-level one that lives as long as
// the process, and a stored one that is saved at once.
struct DEMO_COUNTER {
  static inline int CLICKS = 0;
};

const engine::ClassState demo_counter_state{"DEMO_COUNTER", {engine::field("CLICKS", DEMO_COUNTER::CLICKS, 0)}};

// Counts the frames it has run, so scripts can see time pass.
class DemoFrameCounter : public engine::Component {
 public:
  void on_update() override { ++frames; }
  long long frames = 0;
};

const engine::InstanceFields demo_frame_counter_fields = engine::InstanceFields::of<DemoFrameCounter>(
    "DemoFrameCounter", {engine::member("frames", &DemoFrameCounter::frames)});

void build_demo() {
  auto& menu = engine::create_object("DEMO_MENU");
  menu.add_component<engine::Canvas>();
  menu.add_component<DemoFrameCounter>();
  auto& title = engine::create_object("TITLE", &menu);
  title.add_component<engine::Text>().text = "KOVR";
  auto& play = engine::create_object("PLAY_BUTTON", &menu);
  play.add_component<engine::Text>().text = "Поехали";
  auto& button = play.add_component<engine::Button>();

  auto& result = engine::create_object("DEMO_RESULT");
  result.add_component<engine::Canvas>();
  auto& message = engine::create_object("MESSAGE", &result);
  message.add_component<engine::Text>().text = "В путь!";
  result.set_active(false);

  // The handler outlives this function, so it holds refs and tests both before use: an object may
  // be gone by the time of a click.
  button.on_click([play_ref = play.ref(), result_ref = result.ref()] {
    if (play_ref) play_ref->set_active(false);
    if (result_ref) result_ref->set_active(true);
    ++DEMO_COUNTER::CLICKS;
    auto& settings = engine::stored_settings();
    // Reads the saved count and writes one more: with 2 stored from earlier runs, this run's first
    // click stores 3 while CLICKS becomes 1.
    settings.set_int("DEMO_CLICKS", settings.get_int("DEMO_CLICKS") + 1);
    settings.save();
    engine::log("demo: play pressed, " + std::to_string(DEMO_COUNTER::CLICKS) + " click(s) this run");
  });
}

// The demo's own keys, beside the game's catalogue.
const engine::StoredKeyDeclaration demo_keys{[] {
  return std::vector<engine::DeclaredKey>{{"DEMO_CLICKS", engine::DeclaredKeyType::Int},
                                          {"DEMO_NOTE", engine::DeclaredKeyType::String},
                                          {"DEMO_RATIO", engine::DeclaredKeyType::Float}};
}};

// The bool matters only for its initializer, which runs the registration.
const bool demo_scene_registered = [] {
  engine::register_scene("DEMO", 99);
  engine::add_scene_contributor("DEMO", 0, build_demo);
  return true;
}();

}  // namespace
