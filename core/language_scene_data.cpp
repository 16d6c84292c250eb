// Scene data of the language and the loading screens: the welcome panel's switch, bilingual labels, images and objects, and the tips, in "MENU" and "CARRER".
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/change_lang.h"
#include "core/lang_change.h"
#include "core/language.h"
#include "core/loading_tips.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace kovr {
namespace {

using enum NodeKind;

// After the panels of both scenes are built, before the cross-object wiring.
constexpr int kLanguageOrder = scene_order::kHud + 5;
// After the menu's own buttons are bound, so its handlers run first.
constexpr int kLanguageWiring = scene_order::kWiring + 1;

// build_welcome_switch joins child names to this path, so they have to match the rows under it in
// kMenuNodes.
constexpr std::string_view kWelcome = "/MENU_UI/WELCOME_";

// Made before any component is added, since the add_ functions find their objects by path. A
// parent listed here stands above its children. Both BOOK pages start inactive because TUT_CAHNGE
// switches one on and hides neither; /LOADING_UI stays hidden until the start button's handler
// shows it.
constexpr auto kMenuNodes = std::to_array<SceneNode>({
    {.path = "/MENU_UI/WELCOME_/GREETING", .kind = Text},
    {.path = "/MENU_UI/WELCOME_/LANG_BTN", .kind = Button},
    {.path = "/MENU_UI/WELCOME_/LANG_BTN/LANG_NAME", .kind = Text},
    {.path = "/MENU_UI/WELCOME_/CLOSE_BTN/CAPTION", .kind = Text},
    {.path = "/MENU_UI/WELCOME_/welcome_rus"},
    {.path = "/MENU_UI/WELCOME_/welcome_rus/BODY", .kind = Text,
     .text = "Вас ждут дороги округа, грузы и заказы. Удачи в пути, водитель!"},
    {.path = "/MENU_UI/WELCOME_/welcome_eng", .active = false},
    {.path = "/MENU_UI/WELCOME_/welcome_eng/BODY", .kind = Text,
     .text = "The district's roads, cargo and orders are waiting. Have a good trip, driver!"},

    {.path = "/MENU_UI/MAIN_MENU_UI/LOGO", .kind = Image},
    {.path = "/MENU_UI/MAIN_MENU_UI/CARRER_BTN/CAPTION", .kind = Text},
    {.path = "/MENU_UI/MAIN_MENU_UI/OPTIONS_BTN/CAPTION", .kind = Text},
    {.path = "/MENU_UI/MAIN_MENU_UI/QUIT_BTN/CAPTION", .kind = Text},
    {.path = "/MENU_UI/MAIN_MENU_UI/NEWS_RUS", .kind = Text, .text = "Новости игры"},
    {.path = "/MENU_UI/MAIN_MENU_UI/NEWS_ENG", .kind = Text, .text = "Game news"},
    {.path = "/MENU_UI/HISTORY_UI/BOOK"},
    {.path = "/MENU_UI/HISTORY_UI/BOOK/BOOK_RUS", .kind = Image, .active = false, .text = "history_book_rus"},
    {.path = "/MENU_UI/HISTORY_UI/BOOK/BOOK_ENG", .kind = Image, .active = false, .text = "history_book_eng"},

    {.path = "/LOADING_UI", .kind = Canvas, .active = false},
    {.path = "/LOADING_UI/BACKGROUND", .kind = Image, .text = "loading_background"},
    {.path = "/LOADING_UI/CAPTION", .kind = Text},
    {.path = "/LOADING_UI/TIP", .kind = Text},
});

// TOWN_SIGN gets no kind here; build_carrer_language gives it its 3D text afterwards.
// PHONE_MESSAGE is authored in Russian, because its label writes nothing but the English text.
constexpr auto kCarrerNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/GAME_UI/SPEED_UNIT", .kind = Image},
    {.path = "/UI/CANVAS/GAME_UI/PHONE_MESSAGE", .kind = Text, .text = "Новое сообщение"},
    {.path = "/PAUSE_UI/PAUSE_MAIN/RESUME/CAPTION", .kind = Text},
    {.path = "/PAUSE_UI/PAUSE_MAIN/QUIT/CAPTION", .kind = Text},
    {.path = "/PAUSE_UI/PAUSE_MAIN/PAUSE_TITLE", .kind = Text},
    {.path = "/ROAD_SIGNS"},
    {.path = "/ROAD_SIGNS/TOWN_SIGN"},
    {.path = "/QUIT_CANVAS/CAPTION", .kind = Text},
    {.path = "/QUIT_CANVAS/TIP", .kind = Text},
});

// One row for add_labels, which copies it into a LANG_CHANGE. With phone_message set the Russian
// string is not written to a UI text, so it can stay empty.
struct Label {
  std::string_view path;
  std::string_view russian;
  std::string_view english;
  bool phone_message = false;
};

constexpr auto kMenuLabels = std::to_array<Label>({
    {"/MENU_UI/MAIN_MENU_UI/CARRER_BTN/CAPTION", "Карьера", "Career"},
    {"/MENU_UI/MAIN_MENU_UI/OPTIONS_BTN/CAPTION", "Настройки", "Settings"},
    {"/MENU_UI/MAIN_MENU_UI/QUIT_BTN/CAPTION", "Выход", "Quit"},
    {"/LOADING_UI/CAPTION", "Загрузка...", "Loading..."},
});

// The sign is a 3D text and the others are UI texts, so they differ when GAME::LANGUAGE holds
// neither name: the sign then reads "Sosnovka" while the pause title reads "Пауза".
constexpr auto kCarrerLabels = std::to_array<Label>({
    {"/UI/CANVAS/GAME_UI/PHONE_MESSAGE", "", "New message", true},
    {"/PAUSE_UI/PAUSE_MAIN/RESUME/CAPTION", "Продолжить", "Continue"},
    {"/PAUSE_UI/PAUSE_MAIN/QUIT/CAPTION", "В меню", "Main menu"},
    {"/PAUSE_UI/PAUSE_MAIN/PAUSE_TITLE", "Пауза", "Pause"},
    {"/ROAD_SIGNS/TOWN_SIGN", "Сосновка", "Sosnovka"},
    {"/QUIT_CANVAS/CAPTION", "Загрузка...", "Loading..."},
});

// The two strings are sprite names, not texts to show; SET_IMG_ assigns one of them to the image's
// sprite.
struct BilingualImage {
  std::string_view path;
  std::string_view russian;
  std::string_view english;
};

constexpr auto kMenuImages = std::to_array<BilingualImage>({
    {"/MENU_UI/MAIN_MENU_UI/LOGO", "logo_rus", "logo_eng"},
});

constexpr auto kCarrerImages = std::to_array<BilingualImage>({
    {"/UI/CANVAS/GAME_UI/SPEED_UNIT", "unit_kmh_rus", "unit_kmh_eng"},
});

// A single flag, which add_one_language spreads over the two of CHECK_LANG_ as opposites. No row
// can therefore hide its object in both languages.
struct OneLanguageObject {
  std::string_view path;
  bool russian;
};

constexpr auto kMenuOneLanguage = std::to_array<OneLanguageObject>({
    {"/MENU_UI/MAIN_MENU_UI/NEWS_RUS", true},
    {"/MENU_UI/MAIN_MENU_UI/NEWS_ENG", false},
});

// `path` is the object that carries the TUT_CAHNGE, and its enable triggers the choice. The other
// two are paths of the objects to choose from, not texts.
struct ObjectPair {
  std::string_view path;
  std::string_view russian;
  std::string_view english;
};

constexpr auto kMenuPairs = std::to_array<ObjectPair>({
    {"/MENU_UI/HISTORY_UI/BOOK", "/MENU_UI/HISTORY_UI/BOOK/BOOK_RUS", "/MENU_UI/HISTORY_UI/BOOK/BOOK_ENG"},
});

constexpr auto kMenuTips = std::to_array<std::string_view>({"/LOADING_UI/TIP"});
constexpr auto kCarrerTips = std::to_array<std::string_view>({"/QUIT_CANVAS/TIP"});

// A button that starts a scene load, and the loading screen it shows meanwhile.
struct LoadingScreen {
  std::string_view button;
  std::string_view screen;
};

constexpr auto kMenuLoadingScreens = std::to_array<LoadingScreen>({
    {"/MENU_UI/CARRER_MENU/CARRER_UI/START_BTN", "/LOADING_UI"},
});


void add_labels(std::span<const Label> labels) {
  for (const Label& l : labels) {
    engine::GameObject* o = object_at(l.path);
    // A path without an object skips its own row, and the rows after it still get their labels.
    if (!o) continue;
    auto& c = o->add_component<LANG_CHANGE>();
    // LANG_CHANGE reads these fields once, in on_start, and then removes itself, so they must be
    // filled before it starts.
    c.RUS = std::string(l.russian);
    c.ENG = std::string(l.english);
    c.PHONE_MESSAGE = l.phone_message;
  }
}

void add_images(std::span<const BilingualImage> images) {
  for (const BilingualImage& i : images)
    if (engine::GameObject* o = object_at(i.path)) {
      auto& c = o->add_component<SET_IMG_>();
      c.RUS = std::string(i.russian);
      c.ENG = std::string(i.english);
    }
}

void add_one_language(std::span<const OneLanguageObject> objects) {
  for (const OneLanguageObject& one : objects)
    if (engine::GameObject* o = object_at(one.path)) {
      auto& c = o->add_component<CHECK_LANG_>();
      c.RUS = one.russian;
      c.ENG = !one.russian;
    }
}

void add_pairs(std::span<const ObjectPair> pairs) {
  for (const ObjectPair& p : pairs)
    if (engine::GameObject* o = object_at(p.path)) {
      auto& c = o->add_component<TUT_CAHNGE>();
      // The paths are resolved here, so both objects must exist by now. TUT_CAHNGE checks the
      // chosen reference and does nothing if it is null.
      c.RUS = node(p.russian);
      c.ENG = node(p.english);
    }
}

// Each path needs a UI text on its object, which the node tables provide with their Text kind.
// Without one LOADING_HINTS would still draw a number but write nothing.
void add_tips(std::span<const std::string_view> tips) {
  for (std::string_view path : tips)
    if (engine::GameObject* o = object_at(path)) o->add_component<LOADING_HINTS>();
}

// Collects the panel's parts into one CHANGE_LANG and binds LANG_BTN to its CHANGE. The children
// come from kMenuNodes, so build_nodes has to run first. If the panel itself is not there, neither
// the component nor the click is set up.
void build_welcome_switch() {
  engine::GameObject* panel = object_at(kWelcome);
  if (!panel) return;
  const std::string root(kWelcome);
  auto& lang = panel->add_component<CHANGE_LANG>();
  lang.IMG = component_ref<engine::Image>(root + "/LANG_BTN");
  lang.RUS = "flag_rus";
  lang.ENG = "flag_eng";
  lang.TEXT = component_ref<engine::Text>(root + "/LANG_BTN/LANG_NAME");
  lang.TEXT2 = component_ref<engine::Text>(root + "/CLOSE_BTN/CAPTION");
  lang.TEXT3 = component_ref<engine::Text>(root + "/GREETING");
  lang.welcome_rus = node(root + "/welcome_rus");
  lang.welcome_eng = node(root + "/welcome_eng");
  if (auto* button = component_ref<engine::Button>(root + "/LANG_BTN").get())
    button->on_click([self = lang.ref_as<CHANGE_LANG>()] {
      // Looked up again at each click: the handler belongs to the button and could outlast the
      // component, when a captured plain reference would dangle.
      if (CHANGE_LANG* target = self.get()) target->CHANGE();
    });
}

// The nodes come first because the later steps look objects up by path and pass over those they do
// not find; in another order labels would go missing without an error.
void build_menu_language() {
  build_nodes(kMenuNodes);
  build_welcome_switch();
  add_labels(kMenuLabels);
  add_images(kMenuImages);
  add_one_language(kMenuOneLanguage);
  add_pairs(kMenuPairs);
  add_tips(kMenuTips);
}

void wire_loading_screens(std::span<const LoadingScreen> screens) {
  for (const LoadingScreen& s : screens) {
    auto* button = component_at<engine::Button>(s.button);
    if (!button) continue;
    // The screen is looked up once, while wiring, and the handler keeps that reference. It must
    // exist by then, even if hidden; with a null one the click shows nothing.
    button->on_click([screen = node(s.screen)] {
      if (screen) screen->set_active(true);
    });
  }
}

void build_carrer_language() {
  build_nodes(kCarrerNodes);
  // Added before the label starts, because LANG_CHANGE looks for a text at that moment. Finding
  // neither kind, it would remove itself and leave the sign blank.
  if (engine::GameObject* sign = object_at("/ROAD_SIGNS/TOWN_SIGN")) sign->add_component<engine::Text3D>();
  add_labels(kCarrerLabels);
  add_images(kCarrerImages);
  add_tips(kCarrerTips);
}

// The value is unused; initialising it runs the lambda, which registers the builders during static
// initialisation. Loading screens are wired by a separate, later contributor, since START_BTN is
// not among the nodes built here.
const bool language_scenes = [] {
  engine::add_scene_contributor("MENU", kLanguageOrder, build_menu_language);
  engine::add_scene_contributor("MENU", kLanguageWiring, [] { wire_loading_screens(kMenuLoadingScreens); });
  engine::add_scene_contributor("CARRER", kLanguageOrder, build_carrer_language);
  return true;
}();

}  // namespace
}  // namespace kovr
