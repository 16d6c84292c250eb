// Scene data of the two settings screens: the menu's settings panel in "MENU" and the pause panel's quick settings
// in "CARRER", built from the settings tables, with their captions, sliders and bindings.
#include <array>
#include <string>
#include <string_view>

#include "core/lang_change.h"
#include "core/options_manager.h"
#include "core/quick_options.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace kovr {
namespace {

// After the menu's and the HUD's panels exist.
constexpr int kSettingsOrder = scene_order::kHud + 2;

// Both roots must already exist when the builders run, which is what kSettingsOrder is for. A
// builder that does not find its root adds nothing.
constexpr std::string_view kMenuPanel = "/MENU_UI/OPTIONS";
constexpr std::string_view kPausePanel = "/PAUSE_UI/OPTIONS";

// The sensitivity sliders run 0..10 and the volume sliders 0..100, in whole steps.
constexpr float kSliderMax[] = {10, 10, 100, 100, 100};

// The path is relative so that add_captions can join it to the panel's own path: "MAIN/VIDEO_BTN"
// under the menu panel becomes "/MENU_UI/OPTIONS/MAIN/VIDEO_BTN".
struct Caption {
  std::string_view path;  // under the panel
  std::string_view russian;
  std::string_view english;
};

// ---- helpers --------------------------------------------------------------------------

engine::GameObject* child(engine::GameObject& parent, std::string_view name, bool active = true) {
  // The new object hangs under the parent, so it shares the parent's visibility: a control built
  // on a closed page appears when that page is opened.
  auto& o = engine::create_object(std::string(name), &parent);
  if (!active) o.set_active(false);
  return &o;
}

// The Image goes on with the Button because later steps need it: the highlight colours are image
// colours, and the language buttons fetch this Image to set their flag sprite.
engine::Button* button(engine::GameObject& parent, std::string_view name) {
  engine::GameObject* o = child(parent, name);
  o->add_component<engine::Image>();
  return &o->add_component<engine::Button>();
}

// Positions run in whole steps from 0 to max, and the setting's scale turns them into stored
// values: 7 of 10 at scale 10 stores 0.7, and 35 of 100 at scale 100 stores 0.35. No starting
// position is set here; place_sliders does that from the stored keys.
engine::Slider* slider(engine::GameObject& parent, std::string_view name, float max) {
  auto& s = child(parent, name)->add_component<engine::Slider>();
  s.min_value = 0;
  s.max_value = max;
  s.whole_numbers = true;
  return &s;
}

// The click holds a reference to the component and resolves it at each press, so a press after the
// component is gone does nothing instead of calling through a dangling pointer. A null button is
// skipped at binding time.
template <class C>
void bind(engine::Button* b, C& component, void (C::*handler)()) {
  if (!b) return;
  b->on_click([target = component.template ref_as<C>(), handler] {
    if (C* c = target.get()) (c->*handler)();
  });
}

// Works as bind does, but drops the new position the slider passes: the handlers take no argument,
// so each must read the position from its slider itself.
template <class C>
void bind_slider(engine::Slider* s, C& component, void (C::*handler)()) {
  if (!s) return;
  s->on_value_changed([target = component.template ref_as<C>(), handler](float) {
    if (C* c = target.get()) (c->*handler)();
  });
}

// One OPTION method serves every option group, so the click carries the two table indices instead
// of a handler of its own. They are captured by value because the loop variables they come from
// are gone by the time of a press.
template <class C>
void bind_option(engine::Button* b, C& component, std::size_t group, std::size_t choice) {
  b->on_click([target = component.template ref_as<C>(), group, choice] {
    if (C* c = target.get()) c->OPTION(group, choice);
  });
}

// A setting's title, placed on the page of its first control.
struct Title {
  // This must match a button or slider name in the settings tables exactly. A name that is not
  // found under the panel leaves the setting without a title and raises no error.
  std::string_view control;  // the first control of the setting
  std::string_view name;     // the title object: name + "_TITLE"
  std::string_view russian;
  std::string_view english;
};

// Both panels run through this one list. A row whose control the panel does not carry is skipped,
// so TRAFFIC gets a title in the menu and none on the pause panel, while EVENTS gets one on each.
constexpr auto kTitles = std::to_array<Title>({
    {"GRAPHICS_PROFILE_LOW", "GRAPHICS_PROFILE", "Частота кадров", "Frame rate"},
    {"VIDEO_QUALITY_60", "RESOLUTION", "Разрешение", "Resolution"},
    {"TEXTURE_QUALITY_LOW", "TEXTURE", "Качество текстур", "Texture quality"},
    {"VIEW_DISTANCE_LOW", "VIEW_DISTANCE", "Дальность прорисовки", "View distance"},
    {"TERRAIN_LOW", "TERRAIN", "Детализация ландшафта", "Terrain detail"},
    {"FILTER_LOW", "FILTER", "Фильтрация текстур", "Texture filtering"},
    {"SHADOW_OFF", "SHADOW", "Тени", "Shadows"},
    {"VINTAGE_OFF", "VINTAGE", "Старое кино", "Vintage colour"},
    {"NOISE_OFF", "NOISE", "Зернистость", "Film grain"},
    {"LIGHT_LOW", "LIGHT_QUALITY", "Качество освещения", "Light quality"},
    {"BLOOM_OFF", "BLOOM", "Свечение", "Bloom"},
    {"TRAFFIC_LOW", "TRAFFIC", "Движение на дорогах", "Traffic"},
    {"ANIMALS_OFF", "ANIMAL", "Животные", "Animals"},
    {"CITIZEN_OFF", "CITIZENS", "Жители", "Town people"},
    {"PEDESTR_OFF", "PEDESTRIAN", "Пешеходы", "Pedestrians"},
    {"LEAVES_OFF", "LEAVES", "Листопад", "Falling leaves"},
    {"WEATHER_OFF", "WEATHER_EFFECTS", "Погодные эффекты", "Weather effects"},
    {"EVENTS_LOW", "EVENTS", "События на дорогах", "Roadside events"},
    {"RAIN_LOW", "RAIN", "Дожди", "Rain"},
    {"TIME_LOW", "TIME_OF_DAY", "Ход времени", "Clock speed"},
    {"HINTS_OFF", "HINTS", "Подсказки", "Hints"},
    {"VIBRATE_OFF", "VIBRATE", "Вибрация", "Vibration"},
    {"POSITION_OFF", "START_POSITION", "Место старта", "Start position"},
    {"GEAR_ON", "GEAR", "Коробка передач", "Gearbox"},
    {"HANDS_OFF", "HANDS", "Руки водителя", "Driver's hands"},
    {"KUZOV_OFF", "KUZOV", "Свой кузов", "Own cargo body"},
    {"METKA_ON", "WAYPOINT_", "Метки на дороге", "Waypoint markers"},
    {"CONTROL_1_BUT", "CONTROL", "Управление", "Control scheme"},
    {"CC_60KM", "CC_SPEED", "Круиз-контроль", "Cruise control"},
    {"SPEED_CONTROL_", "CONTROL_SPEED", "Чувствительность кнопок", "Button sensitivity"},
    {"ACS_SPEED_", "ACS_SPEED", "Чувствительность наклона", "Tilt sensitivity"},
    {"MASTER_VOLUME_", "MASTER_VOLUME", "Общая громкость", "Master volume"},
    {"RADIO_VOLUME_", "RADIO_VOLUME", "Радио", "Radio"},
    {"ENGINE_VOLUME_", "ENGINE_VOLUME", "Рация", "CB radio"},
    {"LANGUAGE_RUS", "LANGUAGE", "Язык", "Language"},
});

// Searches depth first and returns the first exact match; the root's own name is not tested. It
// suits names that occur once under a panel, unlike CLOSE_BTN, which every page has and which
// would give whichever page comes first.
engine::GameObject* find_under(engine::GameObject& root, std::string_view name) {
  for (engine::GameObject* c : root.children()) {
    if (c->name() == name) return c;
    if (engine::GameObject* found = find_under(*c, name)) return found;
  }
  // Reached when the whole subtree holds no match; the recursive calls rely on this null to go on
  // to the next sibling.
  return nullptr;
}

// The Text is left without a string here. Both wordings go to the LANG_CHANGE component on the
// same object.
void label(engine::GameObject& at, std::string_view name, std::string_view russian, std::string_view english) {
  auto* o = child(at, name);
  o->add_component<engine::Text>();
  auto& lang = o->add_component<LANG_CHANGE>();
  lang.RUS = std::string(russian);
  lang.ENG = std::string(english);
}

// Resolves each path at the time of the call, so it has to run after the buttons are built. A path
// that leads nowhere is passed over, and its caption is then missing without any message.
void add_captions(engine::GameObject& panel, std::span<const Caption> captions) {
  const std::string root = panel.path();
  for (const Caption& c : captions) {
    if (engine::GameObject* o = object_at(root + "/" + std::string(c.path))) label(*o, "CAPTION", c.russian, c.english);
  }
}

// The titles of the settings the panel carries.
void add_titles(engine::GameObject& panel) {
  // The title becomes a sibling of the setting's first control, so it opens and closes with that
  // page. For EVENTS on the pause panel, EVENTS_LOW is found on GAME_PAGE and EVENTS_TITLE is
  // added there.
  for (const Title& t : kTitles)
    if (engine::GameObject* first = find_under(panel, t.control); first && first->parent())
      label(*first->parent(), std::string(t.name) + "_TITLE", t.russian, t.english);
}

// The handlers of the controls both screens carry, in the order of their tables.
template <class C>
struct SharedHandlers {
  // Entries pair with the table rows by index alone. Fill every slot: std::array turns a left-out
  // entry into a null member pointer, which bind would accept and the press would then call.
  std::array<void (C::*)(), 4> schemes;
  std::array<void (C::*)(), 3> cruise;
  std::array<void (C::*)(), 5> sliders;
};

// One button per choice of every group the screen offers (its page is not
// null); the buttons of a group nothing writes are shown only.
template <class C, class GroupPage>
void build_option_groups(C& c, GroupPage group_page) {
  // The screen's component supplies the controls store and the OPTION method, and group_page
  // decides what is offered, so the same loop builds both the full menu and the shorter pause
  // panel.
  const auto groups = option_groups();
  // Every group gets a slot, offered or not, so that the table index stays usable. A group the
  // screen leaves out keeps an empty list, which is how the shared colouring steps recognise it.
  c.controls.groups.resize(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    engine::GameObject* page = group_page(groups[g]);
    if (!page) continue;
    for (std::size_t i = 0; i < groups[g].choices.size(); ++i) {
      engine::Button* b = button(*page, groups[g].choices[i].button);
      // Pushed in table order, so groups[g][i] is the button of choices[i]; colouring the chosen
      // button by index depends on this.
      c.controls.groups[g].push_back(b->game_object().ref());
      if (!groups[g].choices[i].handler.empty()) bind_option(b, c, g, i);
    }
  }
}

// The scheme buttons with the gamepad status, the cruise buttons on the
// controls page, and the sliders on their pages.
template <class C, class SliderPage>
void build_shared_controls(C& c, engine::GameObject& controls_page, const SharedHandlers<C>& h,
                           SliderPage slider_page) {
  // These controls exist on both screens, so there is no skipping as there is for the option
  // groups. The table sizes must not exceed the fixed arrays of SettingsControls.
  const auto schemes = control_schemes();
  for (std::size_t i = 0; i < schemes.size(); ++i) {
    engine::Button* b = button(controls_page, schemes[i].button);
    c.controls.schemes[i] = b->game_object().ref();
    bind(b, c, h.schemes[i]);
  }
  // Has to follow the loop above, because the status text is created under the gamepad button
  // stored there. Being its child, the text moves and hides with that button.
  auto* status = child(*c.controls.schemes[kGamepadScheme], kGamepadText);
  status->template add_component<engine::Text>();
  c.CONTROL_4_BUT_TXT = status->ref();
  const auto cruise = cruise_choices();
  for (std::size_t i = 0; i < cruise.size(); ++i) {
    engine::Button* b = button(controls_page, cruise[i].button);
    c.controls.cruise[i] = b->game_object().ref();
    bind(b, c, h.cruise[i]);
  }
  const auto sliders = slider_settings();
  for (std::size_t i = 0; i < sliders.size(); ++i) {
    // The page is dereferenced without a test, so slider_page must give an existing page for every
    // slider. In the tables the sensitivity sliders name the controls page of each screen, and the
    // volume sliders fall back to the defaults, Audio and Sound.
    engine::Slider* s = slider(*slider_page(sliders[i]), sliders[i].slider, kSliderMax[i]);
    c.controls.sliders[i] = s->game_object().ref();
    // The handler is bound while the slider still has no stored position; the position comes
    // later, through place_sliders.
    bind_slider(s, c, h.sliders[i]);
  }
}

// ---- the menu's settings panel ----------------------------------------------------------

using OM = OPTIONS_MANAGER;

// Listed in the order of control_schemes(), cruise_choices() and slider_settings(). All entries of
// a row share one type, so the compiler cannot notice two that are swapped.
constexpr SharedHandlers<OM> kMenuHandlers{
    {&OM::SET_CONTROL_1, &OM::SET_CONTROL_2, &OM::SET_CONTROL_3, &OM::SET_CONTROL_4},
    {&OM::CHANGE_CC_60, &OM::CHANGE_CC_80, &OM::CHANGE_CC_100},
    {&OM::CHANGE_CONTROL_SPEED, &OM::CHANGE_ACS_SPEED, &OM::CHANGE_MASTER_VOLUME, &OM::CHANGE_RADIO_VOLUME,
     &OM::CHANGE_ENGINE_VOLUME}};
// Pairs by index with language_choices(). It stands apart from SharedHandlers because the pause
// panel builds no language buttons.
constexpr std::array<void (OM::*)(), 2> kMenuLanguages{&OM::SET_LANGUAGE_RUS, &OM::SET_LANGUAGE_ENG};

// A row describes one sub-page and both ways through it: the opener sits on the main page and
// calls open, while the page's own CLOSE_BTN calls close.
struct MenuPageData {
  MenuPage page;
  std::string_view name;        // the page object
  std::string_view opener;      // its button on the main page
  void (OM::*open)();
  void (OM::*close)();
};

constexpr auto kMenuPages = std::to_array<MenuPageData>({
    {MenuPage::Video, "VIDEO", "VIDEO_BTN", &OM::OPEN_VIDEO, &OM::CLOSE_VIDEO},
    {MenuPage::Audio, "AUDIO", "AUDIO_BTN", &OM::OPEN_AUDIO, &OM::CLOSE_AUDIO},
    {MenuPage::Controls, "CONTROLS", "CONTROL_BTN", &OM::OPEN_CONTROL, &OM::CLOSE_CONTROL},
    {MenuPage::Misc, "MISC", "MISC_BTN", &OM::OPEN_MISC, &OM::CLOSE_MISC},
});

// Closing and cancelling are separate handlers, bound to separate buttons of the dialog, so a
// change to one does not reach the other.
struct DialogData {
  std::string_view name;    // the dialog object beside the pages
  std::string_view opener;  // its button on the MISC page
  void (OM::*open)();
  void (OM::*close)();
  void (OM::*cancel)();
  void (OM::*confirm)();
};

// build_menu_settings tells the two rows apart by the name DELETE_ALL_SETTING and treats any other
// name as the saves dialog, so a third row would need its own case there.
constexpr auto kDialogs = std::to_array<DialogData>({
    {"DELETE_ALL_SETTING", "RESET_SETTINGS_BTN", &OM::OPEN_DELETE_ALL_SETTING, &OM::CLOSE_DELETE_ALL_SETTING,
     &OM::CANCEL_DELETE_ALL_SETTING, &OM::CONFIRM_DELETE_ALL_SETTING},
    {"DELETE_ALL_SAVES", "DELETE_SAVES_BTN", &OM::OPEN_DELETE_ALL_SAVES, &OM::CLOSE_DELETE_ALL_SAVES,
     &OM::CANCEL_DELETE_ALL_SAVES, &OM::CONFIRM_DELETE_ALL_SAVES},
});

// The paths repeat object names from kMenuPages and kDialogs, so a rename there must be carried
// over here or the caption disappears.
constexpr auto kMenuCaptions = std::to_array<Caption>({
    {"MAIN/VIDEO_BTN", "Графика", "Graphics"},
    {"MAIN/AUDIO_BTN", "Звук", "Sound"},
    {"MAIN/CONTROL_BTN", "Управление", "Controls"},
    {"MAIN/MISC_BTN", "Игра", "Game"},
    {"MISC/RESET_SETTINGS_BTN", "Сбросить настройки", "Reset settings"},
    {"MISC/DELETE_SAVES_BTN", "Удалить прогресс", "Delete progress"},
    {"DELETE_ALL_SETTING/CONFIRM_BTN", "Сбросить", "Reset"},
    {"DELETE_ALL_SETTING/CANCEL_BTN", "Отмена", "Cancel"},
    {"DELETE_ALL_SAVES/CONFIRM_BTN", "Удалить", "Delete"},
    {"DELETE_ALL_SAVES/CANCEL_BTN", "Отмена", "Cancel"},
});

// Reads the references that the page loop of build_menu_settings fills in, so it gives a usable
// page only after that loop has run.
engine::GameObject* menu_page(OM& m, MenuPage page) {
  switch (page) {
    case MenuPage::Video: return m.VIDEO.get();
    case MenuPage::Audio: return m.AUDIO.get();
    case MenuPage::Controls: return m.CONTROLS.get();
    case MenuPage::Misc: return m.MISC.get();
  }
  return nullptr;
}

// The order is fixed by what each step looks up: pages first, then the controls placed on them,
// then the dialogs, and the captions and titles last, since they search for finished objects.
void build_menu_settings() {
  engine::GameObject* panel = object_at(kMenuPanel);
  if (!panel) return;
  auto& m = panel->add_component<OM>();
  m.CLICK = node("/MENU_SOUNDS/CLICK");
  m.CAM1 = node("/CAMERA_1");
  m.CAM2 = node("/CAMERA_2");
  m.CAM3 = node("/CAMERA_3");
  m.SHADOW = node("/MENU_WORLD/SHADOW");
  m.SHADOW2 = node("/MENU_WORLD/SHADOW2");

  engine::GameObject* main = child(*panel, "MAIN");
  m.MAIN = main->ref();
  for (const MenuPageData& p : kMenuPages) {
    // Sub-pages start inactive while MAIN stays active, so the panel first shows the main page.
    engine::GameObject* page = child(*panel, p.name, false);
    (p.page == MenuPage::Video  ? m.VIDEO
     : p.page == MenuPage::Audio ? m.AUDIO
     : p.page == MenuPage::Controls ? m.CONTROLS
                                    : m.MISC) = page->ref();
    bind(button(*main, p.opener), m, p.open);
    bind(button(*page, "CLOSE_BTN"), m, p.close);
  }

  // Each option group names a menu page, so here every group is built. Called before the page
  // loop, this would find null pages and skip them all without a message.
  build_option_groups(m, [&m](const OptionGroup& g) { return menu_page(m, g.menu_page); });
  build_shared_controls(m, *m.CONTROLS, kMenuHandlers,
                        [&m](const SliderSetting& s) { return menu_page(m, s.menu_page); });
  const auto languages = language_choices();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    engine::Button* b = button(*m.MISC, languages[i].button);
    // The sprite follows the row index, not the language value, which ties this line to the order
    // of kLanguages.
    b->game_object().get_component<engine::Image>()->sprite = i == 0 ? "flag_rus" : "flag_eng";
    m.controls.languages[i] = b->game_object().ref();
    bind(b, m, kMenuLanguages[i]);
  }

  for (const DialogData& d : kDialogs) {
    // Dialogs hang under the panel, beside the pages, so closing the MISC page does not by itself
    // hide an open dialog.
    engine::GameObject* dialog = child(*panel, d.name, false);
    (d.name == "DELETE_ALL_SETTING" ? m.DELETE_ALL_SETTING : m.DELETE_ALL_SAVES) = dialog->ref();
    bind(button(*m.MISC, d.opener), m, d.open);
    bind(button(*dialog, "CLOSE_BTN"), m, d.close);
    bind(button(*dialog, "CANCEL_BTN"), m, d.cancel);
    bind(button(*dialog, "CONFIRM_BTN"), m, d.confirm);
  }
  // Comes after the dialogs because the list also names their CONFIRM_BTN and CANCEL_BTN.
  add_captions(*panel, kMenuCaptions);
  add_titles(*panel);
}

// ---- the pause panel's quick settings -------------------------------------------------

using QO = QUICK_OPTIONS;

// Same order as kMenuHandlers, with the pause component's own methods, so a new shared control
// needs an entry in both.
constexpr SharedHandlers<QO> kPauseHandlers{
    {&QO::SET_CONTROL_1, &QO::SET_CONTROL_2, &QO::SET_CONTROL_3, &QO::SET_CONTROL_4},
    {&QO::CHANGE_CC_60, &QO::CHANGE_CC_80, &QO::CHANGE_CC_100},
    {&QO::CHANGE_CONTROL_SPEED, &QO::CHANGE_ACS_SPEED, &QO::CHANGE_MASTER_VOLUME, &QO::CHANGE_RADIO_VOLUME,
     &QO::CHANGE_ENGINE_VOLUME}};

// The pause panel's counterpart of MenuPageData. Every page here is reached from MAIN_PAGE and has
// its own CLOSE_BTN.
struct PausePageData {
  PausePage page;
  std::string_view name;
  std::string_view opener;
  void (QO::*open)();
  void (QO::*close)();
};

constexpr auto kPausePages = std::to_array<PausePageData>({
    {PausePage::Game, "GAME_PAGE", "GAME_BTN", &QO::OPEN_GAME_PAGE, &QO::CLOSE_GAME_PAGE},
    {PausePage::Sound, "SOUND_PAGE", "SOUND_BTN", &QO::OPEN_SOUND_PAGE, &QO::CLOSE_SOUND_PAGE},
    {PausePage::Control, "CONTROL_PAGE", "CONTROL_BTN", &QO::OPEN_CONTROL_PAGE, &QO::CLOSE_CONTROL_PAGE},
});

constexpr auto kPauseCaptions = std::to_array<Caption>({
    {"MAIN_PAGE/GAME_BTN", "Игра", "Game"},
    {"MAIN_PAGE/SOUND_BTN", "Звук", "Sound"},
    {"MAIN_PAGE/CONTROL_BTN", "Управление", "Controls"},
});

// Null has a meaning here: a group with PausePage::None gets no page, and build_option_groups then
// leaves it off the pause panel. Sliders cannot use None, as their page is dereferenced.
engine::GameObject* pause_page(QO& q, PausePage page) {
  switch (page) {
    case PausePage::Game: return q.GAME_PAGE.get();
    case PausePage::Sound: return q.SOUND_PAGE.get();
    case PausePage::Control: return q.CONTROL_PAGE.get();
    case PausePage::None: break;
  }
  return nullptr;
}

// Follows the same order as build_menu_settings, without languages and dialogs; the languages
// slots of its controls stay unset.
void build_pause_settings() {
  engine::GameObject* panel = object_at(kPausePanel);
  if (!panel) return;
  auto& q = panel->add_component<QO>();
  const std::string hud = "/UI/CANVAS/GAME_UI/";
  q.INDICATORS = node(hud + "INDICATORS");
  q.INDICATORS_WHEEL = node(hud + "INDICATORS_WHEEL");
  q.INDICATORS_ACC = node(hud + "INDICATORS_ACC");
  q.PLAYER_UI = node(hud + "UI_PLAYER");
  // The cab radio's music source belongs to the radio; it is wired where the radio is built.

  engine::GameObject* main = child(*panel, "MAIN_PAGE");
  q.MAIN_PAGE = main->ref();
  for (const PausePageData& p : kPausePages) {
    // The page is stored by a chain that sends anything other than Game and Sound to CONTROL_PAGE,
    // so a new page needs its own branch as well as a table row.
    engine::GameObject* page = child(*panel, p.name, false);
    (p.page == PausePage::Game ? q.GAME_PAGE : p.page == PausePage::Sound ? q.SOUND_PAGE : q.CONTROL_PAGE) =
        page->ref();
    bind(button(*main, p.opener), q, p.open);
    bind(button(*page, "CLOSE_BTN"), q, p.close);
  }

  build_option_groups(q, [&q](const OptionGroup& g) { return pause_page(q, g.pause_page); });
  build_shared_controls(q, *q.CONTROL_PAGE, kPauseHandlers,
                        [&q](const SliderSetting& s) { return pause_page(q, s.pause_page); });
  add_captions(*panel, kPauseCaptions);
  add_titles(*panel);
}

// ---- components that apply a setting where they stand ----------------------------------

// The sun's shadow casters of the summer map go when shadows are off.
void build_carrer_shadows() {
  // The light is set up whatever the stored shadow setting is; the SHADOW component on the same
  // object is what applies the setting.
  auto& sun = engine::create_object("SUN_SHADOWS");
  sun.transform().set_position({1700, 120, 1500});
  auto& light = sun.add_component<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 0.6f;
  sun.add_component<SHADOW>();
}

// The snow island brings its own terrain, which takes the detail setting when it arrives.
void build_snow_terrain_detail() {
  // The object has no other job than to carry the component, and it belongs to the SNOW_ISLAND
  // scene so that it arrives together with that terrain.
  engine::create_object("SNOW_TERRAIN_DETAIL").add_component<SET_TERRAIN_DETAIL>();
}

// Runs during static initialisation and registers the four builders by scene name; the bool exists
// just to give the initialiser something to set. All the code here has internal linkage, so these
// registrations are the way in. CARRER gets two builders with separate orders, as the shadows
// belong with the world and the pause settings must wait for the HUD.
const bool settings_scenes = [] {
  engine::add_scene_contributor("MENU", kSettingsOrder, build_menu_settings);
  engine::add_scene_contributor("CARRER", kSettingsOrder, build_pause_settings);
  engine::add_scene_contributor("CARRER", scene_order::kWorld + 5, build_carrer_shadows);
  engine::add_scene_contributor("SNOW_ISLAND", scene_order::kWorld + 5, build_snow_terrain_detail);
  return true;
}();

}  // namespace
}  // namespace kovr
