// Scene data of the cargo jobs in "CARRER": the bases, their panel with the board, the offer cards, the loads, the delivery markers, the cargo HUD and the mafia spots with their dialog.
#include <array>
#include <string>
#include <string_view>

#include "services_garage/service_spots.h"
#include "cargo_career/base_service.h"
#include "cargo_career/cargo_catalogue.h"
#include "cargo_career/cargo_control.h"
#include "cargo_career/cargo_finish.h"
#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_markers.h"
#include "cargo_career/cargo_mode.h"
#include "cargo_career/offer_card.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/mafia_service_.h"
#include "services_garage/service_point.h"

namespace kovr {
namespace {

using enum NodeKind;

// Builds the cargo part of the "CARRER" scene and wires its objects together. Two contributors are
// registered during static initialisation: build_cargo creates the nodes, boards, bases and mafia
// spots, and wire_cargo_mode fills in the references that reach into other parts of the scene.
// Parts find each other by path, so a node has to exist before a later step looks it up. Cards,
// loads and markers are registered as named templates, and the boards and the job controller store
// only those names. The bases share one set of panels, so a button looks for the base it acts on
// at the moment of the click.
constexpr std::string_view kEvents = "/Canvas/EVENTS";
constexpr std::string_view kBaseStop = "/Canvas/EVENTS/ENGINE_STOP_BASE";
constexpr std::string_view kMafiaStop = "/Canvas/EVENTS/ENGINE_STOP_MAFIA";
constexpr std::string_view kPanel = "/Canvas/EVENTS/ZAPRKAVKA_UI";
// The board and panel paths must match rows of kPanelNodes letter for letter; the builders below
// append child names to them.
constexpr std::string_view kBoard = "/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST";
constexpr std::string_view kMafiaDialog = "/Canvas/EVENTS/MAFIA_SERVICE";
constexpr std::string_view kMafiaBoard = "/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA";

// The names of the offer categories 1..10 on the board, Russian and English.
constexpr std::array<std::pair<const char*, const char*>, 10> kCategoryNames{{
    {"Сыпучие грузы", "Bulk cargo"},
    {"Продукты", "Food"},
    {"Лесоматериалы", "Timber"},
    {"Топливо и химия", "Fuel and chemicals"},
    {"Мебель", "Furniture"},
    {"Техника", "Machinery"},
    {"Электроника", "Electronics"},
    {"Скот", "Livestock"},
    {"Стройматериалы", "Building materials"},
    {"Особые грузы", "Special cargo"},
}};

// The panels of the cargo bases and of the mafia dialog.
constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = "/Canvas", .kind = Canvas},
    {.path = "/Canvas/EVENTS"},
    {.path = "/Canvas/EVENTS/ENGINE_STOP_BASE", .kind = Button, .active = false},
    {.path = "/Canvas/EVENTS/CARGO_PICKUP_SND", .kind = Audio, .text = "cargo_pickup", .clip_length = 2.0f},
    {.path = "/Canvas/EVENTS/FIRTS_GRUZ_UI", .active = false},
    {.path = "/Canvas/EVENTS/FIRTS_GRUZ_UI/TEXT", .kind = Text,
     .text = "Выберите груз, заберите его на погрузке и доставьте вовремя. Чем целее груз, тем выше оплата."},
    {.path = "/Canvas/EVENTS/FIRTS_GRUZ_UI/ACCEPT", .kind = Button},
    {.path = "/Canvas/EVENTS/FIRTS_GRUZ_UI/FIRTS_GRUZ_ACCEPT", .kind = Audio, .text = "first_cargo_accept"},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI", .active = false},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI/WELCOME_TEXT", .kind = Text},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI/OTMENA", .kind = Button},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI/CATEGORIES"},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI/INFO"},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST"},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST/CARGO_SELECT_RUS"},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST/CARGO_SELECT_ENG"},
    {.path = "/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST/PICKUP", .kind = Button},
    {.path = "/Canvas/EVENTS/GOOD_LUCK_MSG", .kind = Text, .active = false,
     .text = "Груз погружен. Запустите двигатель и следуйте к месту доставки. Удачи в пути!"},
    {.path = "/Canvas/EVENTS/GOOD_LUCK_MSG/OK", .kind = Button},
    {.path = "/Canvas/EVENTS/GOOD_LUCK_MSG_MAFIA", .kind = Text, .active = false,
     .text = "Товар у тебя. Довезёшь целым — не обидим. Полиции не попадайся."},
    {.path = "/Canvas/EVENTS/GOOD_LUCK_MSG_MAFIA/OK", .kind = Button},
    {.path = "/Canvas/EVENTS/LICENSE_UI", .kind = Text, .active = false,
     .text = "Компания получила новую лицензию на грузоперевозки!"},
    {.path = "/Canvas/EVENTS/LICENSE_UI/OK", .kind = Button},
    {.path = "/Canvas/EVENTS/CARGO_RESULT_UI", .active = false},
    {.path = "/Canvas/EVENTS/ENGINE_STOP_MAFIA", .kind = Button, .active = false},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE", .active = false},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/OTMENA", .kind = Button},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/HIDE", .kind = Button},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA"},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PICKUP", .kind = Button},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PAGE_MAFIA", .active = false},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PAGE_MAFIA/LIST"},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PAGE_MAFIA/SCROLL"},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA"},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA/BUY", .kind = Button},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA/LICENSE", .kind = Text, .text = "0 / 5"},
    {.path = "/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA/NEW_LICENSE", .kind = Text, .active = false,
     .text = "Лицензия ваша. Никто не спросит, откуда."},
    // The cargo HUD over the driving controls.
    {.path = "/UI/CANVAS/CARGO_HUD"},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV", .kind = Image, .active = false, .text = "cargo_panel"},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV/TIME_UI", .kind = Text},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV/DEST_UI", .kind = Text},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV/NAME_UI", .kind = Text},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_SPEED", .kind = Image, .active = false, .text = "sign_express"},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_WEIGHT", .kind = Image, .active = false, .text = "sign_heavy"},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_DANGER", .kind = Image, .active = false, .text = "sign_danger"},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_DANGER2", .kind = Image, .active = false, .text = "sign_danger"},
    {.path = "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_XRUPK", .kind = Image, .active = false, .text = "sign_fragile"},
    {.path = "/UI/CANVAS/CARGO_HUD/CARGO_PANEL", .kind = Image, .active = false, .text = "cargo_integrity"},
    {.path = "/UI/CANVAS/CARGO_HUD/CARGO_PANEL/UI_CARGO_TEXT", .kind = Text, .active = false},
    {.path = "/UI/CANVAS/CARGO_HUD/HURRYUP_UI", .kind = Text, .active = false,
     .text = "Поторопитесь! Время доставки заканчивается."},
    {.path = "/UI/CANVAS/CARGO_HUD/HURRYUP_UI/OK", .kind = Button},
    {.path = "/UI/CANVAS/CARGO_HUD/HURRYUP_UI_MAFIA", .kind = Text, .active = false,
     .text = "Где товар? Люди ждут. Не заставляй нас искать тебя."},
    {.path = "/UI/CANVAS/CARGO_HUD/HURRYUP_UI_MAFIA/OK", .kind = Button},
    {.path = "/CARGO_MODE"},
});

// The texts of a finish panel's delivery report, as CARGO_RESULT names them.
constexpr auto kReportTexts = std::to_array<std::pair<engine::Ref<engine::GameObject> CARGO_RESULT::*, const char*>>({
    {&CARGO_RESULT::INFO_REYS, "INFO_REYS"},
    {&CARGO_RESULT::PROBEG, "PROBEG"},
    {&CARGO_RESULT::TIME_ON_ROAD, "TIME_ON_ROAD"},
    {&CARGO_RESULT::FUEL_ON_ROAD, "FUEL_ON_ROAD"},
    {&CARGO_RESULT::CARGO_PERCENT, "CARGO_PERCENT"},
    {&CARGO_RESULT::RATING_TEXT, "RATING_TEXT"},
    {&CARGO_RESULT::MAIN_PART_MONEY, "MAIN_PART_MONEY"},
    {&CARGO_RESULT::MAIN_PART_XP, "MAIN_PART_XP"},
    {&CARGO_RESULT::BONUS_SPEED, "BONUS_SPEED"},
    {&CARGO_RESULT::BONUS_SPEED_XP, "BONUS_SPEED_XP"},
    {&CARGO_RESULT::BONUS_SPEED_RUSH, "BONUS_SPEED_RUSH"},
    {&CARGO_RESULT::BONUS_SPEED_RUSH_XP, "BONUS_SPEED_RUSH_XP"},
    {&CARGO_RESULT::BONUS_KM, "BONUS_KM"},
    {&CARGO_RESULT::BONUS_KM_XP, "BONUS_KM_XP"},
    {&CARGO_RESULT::BONUS_DANGER, "BONUS_DANGER"},
    {&CARGO_RESULT::BONUS_DANGER_XP, "BONUS_DANGER_XP"},
    {&CARGO_RESULT::BONUS_XRUPK, "BONUS_XRUPK"},
    {&CARGO_RESULT::BONUS_XRUPK_XP, "BONUS_XRUPK_XP"},
    {&CARGO_RESULT::ALL_MONEY, "ALL_MONEY"},
    {&CARGO_RESULT::ALL_XP, "ALL_XP"},
});

// The offer cards' parts, each a child of the card.
struct CardPart {
  // A pointer to member, so that one loop can create each child and store its reference in the
  // right field of the card.
  engine::Ref<engine::GameObject> OfferCard::*field;
  const char* name;
  NodeKind kind;
};
constexpr CardPart kCardParts[] = {
    {&OfferCard::CARGO_IMAGE, "CARGO_IMAGE", Image},     {&OfferCard::CARGO_HEIGHT, "CARGO_HEIGHT", Image},
    {&OfferCard::CARGO_DANGER, "CARGO_DANGER", Image},   {&OfferCard::CARGO_SPEED_TIME, "CARGO_SPEED_TIME", Image},
    {&OfferCard::CARGO_XRUPK, "CARGO_XRUPK", Image},     {&OfferCard::CARGO_NAME, "CARGO_NAME", Text},
    {&OfferCard::CARGO_MONEY, "CARGO_MONEY", Text},      {&OfferCard::CARGO_MASSA, "CARGO_MASSA", Text},
    {&OfferCard::CARGO_XRUPKOST, "CARGO_XRUPKOST", Text}, {&OfferCard::CARGO_DESTANATION, "CARGO_DESTANATION", Text},
    {&OfferCard::CARGO_KM, "CARGO_KM", Text},            {&OfferCard::CARGO_TIME, "CARGO_TIME", Text},
};

// Category 3 gives "ITEM_CARD_3". Registration and the pages' ITEM_PREFAB both take the name from
// here, which keeps them in step.
std::string card_template(int category) { return "ITEM_CARD_" + std::to_string(category); }
// Kinds count from 0 while categories count from 1: the first kind of category 4 is "CARGO_4_0".
std::string load_template(int category, int kind) {
  return "CARGO_" + std::to_string(category) + "_" + std::to_string(kind);
}

// Adds a component for Image and Text only. With another kind the child stays bare, and the caller
// has to add the component itself, as the EXIT button of the finish panels does.
engine::GameObject& child(engine::GameObject& parent, const char* name, NodeKind kind) {
  engine::GameObject& o = engine::create_object(name, &parent);
  if (kind == Image) o.add_component<engine::Image>();
  if (kind == Text) o.add_component<engine::Text>();
  return o;
}

void register_card(int category) {
  // The factory can run long after this function has returned, so the category is captured by
  // value.
  engine::register_template(card_template(category), [category](engine::GameObject* parent) -> engine::GameObject& {
    engine::GameObject& o = engine::create_object("ITEM", parent);
    o.set_tag("ITEM");
    o.add_component<engine::Image>().sprite = "card_background";
    auto& button = o.add_component<engine::Button>();
    OfferCard* card = add_offer_card(o, category);
    // Creates the twelve parts in table order and writes each reference through its member
    // pointer.
    for (const CardPart& p : kCardParts) (card->*p.field) = child(o, p.name, p.kind).ref();
    // The overlay starts hidden, and its text is a child of it, so both appear and disappear
    // together.
    engine::GameObject& closed = child(o, "CLOSED", Image);
    closed.set_active(false);
    card->CLOSED = closed.ref();
    card->CLOSED_text = child(closed, "CLOSED_text", Text).ref();
    engine::GameObject& sound = engine::create_object("SELECT_SND", &o);
    sound.add_component<engine::AudioSource>().clip = engine::audio_clip("card_select", 0.3f);
    card->SELECT_SND = sound.ref();
    // The lookup may give nothing; the card then keeps an empty CARGO_TEX unless it is the mafia
    // card, which needs no catalogue entry here.
    const cargo::CargoCategory* c = cargo::category(category);
    if (category == cargo::kMafiaCategory) {
      card->CARGO_TEX = {"cargo_mafia"};
    } else if (c) {
      // Pictures carry the same names as the load templates and are pushed in kind order, so the
      // picture at index k belongs to kind k.
      for (std::size_t k = 0; k < c->kinds.size(); ++k) card->CARGO_TEX.push_back(load_template(category, static_cast<int>(k)));
      if (category == 4) card->CARGO_TEX8_ = "CARGO_4_7_tanker";
    }
    // The click keeps a reference to the card and tests it, so a click that arrives after the card
    // is gone does nothing.
    button.on_click([r = card->ref_as<OfferCard>()] {
      if (OfferCard* target = r.get()) target->SELECT_();
    });
    return o;
  });
}

// A load: a crate of its size on the deck; food and building loads come in three looks.
void register_load(const std::string& name, bool variants, int category, int kind) {
  // The name is copied into the factory, because it serves both as the template's key and as the
  // name of each object made from it.
  engine::register_template(name, [variants, name, category, kind](engine::GameObject* parent) -> engine::GameObject& {
    engine::GameObject& o = engine::create_object(name, parent);
    o.set_tag("GRUZ");
    // Category and kind travel with the load from its creation, so the integrity component needn't
    // work them out from the name.
    add_load_integrity(o, category, kind);
    if (variants) {
      auto& v = o.add_component<GRUZ_VARIANTS>();
      // The pointers and the names run in parallel, so VAR1 to VAR3 must keep the same order in
      // both arrays.
      engine::Ref<engine::GameObject>* looks[] = {&v.VAR1, &v.VAR2, &v.VAR3};
      const char* names[] = {"VAR1", "VAR2", "VAR3"};
      for (int i = 0; i < 3; ++i) {
        engine::GameObject& look = engine::create_object(names[i], &o);
        // All three looks start hidden; the load shows none of them until one is switched on.
        look.set_active(false);
        *looks[i] = look.ref();
      }
    }
    return o;
  });
}

// Builds the part that both delivery markers share and hangs it under the given root. The caller
// gets the new CARGO_FINISH through the reference parameter and the point itself as the result.
engine::GameObject& marker_point(engine::GameObject& root, CARGO_FINISH*& finish) {
  engine::GameObject& pos = engine::create_object("BASE_POS", &root);
  pos.set_tag("FINISH_CARGO");
  // Laid flat by the marker's 90 degrees: a cube, so the volume stands the same whichever way it turns.
  pos.add_component<engine::BoxCollider>(engine::Vec3{12, 12, 12}).set_trigger(true);
  pos.add_component<engine::SpriteRenderer>().sprite = "delivery_point";
  finish = &pos.add_component<CARGO_FINISH>();
  // The component sits on the child, so it needs this reference to reach the whole marker,
  // including anything else placed under the root.
  finish->BASE = root.ref();
  engine::Ref<engine::GameObject>* sprites[] = {&finish->SPR1, &finish->SPR2, &finish->SPR3};
  const char* names[] = {"SPR1", "SPR2", "SPR3"};
  // Offsets in the point's own plane, 5 units out from the centre and so within the trigger's
  // half-width of 6. The corner at -5, -5 gets no sprite.
  const engine::Vec3 corners[] = {{5, 5, 0}, {-5, 5, 0}, {5, -5, 0}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& s = engine::create_object(names[i], &pos);
    s.transform().set_local_position(corners[i]);
    s.add_component<engine::SpriteRenderer>().sprite = "delivery_point";
    *sprites[i] = s.ref();
  }
  return pos;
}

void register_markers() {
  engine::register_template("FINISH", [](engine::GameObject* parent) -> engine::GameObject& {
    engine::GameObject& root = engine::create_object("FINISH", parent);
    // Root and child both carry the tag, so a search by tag can return either of them.
    root.set_tag("FINISH_CARGO");
    CARGO_FINISH* finish = nullptr;
    marker_point(root, finish);
    return root;
  });
  engine::register_template("FINISH_MAFIA", [](engine::GameObject* parent) -> engine::GameObject& {
    engine::GameObject& root = engine::create_object("FINISH_MAFIA", parent);
    root.set_tag("FINISH_CARGO");
    CARGO_FINISH* finish = nullptr;
    marker_point(root, finish);
    // The receivers' car; the job's own clean-up of "MAFIA" objects runs after
    // it is placed, so it carries no such tag.
    engine::GameObject& car = engine::create_object("CAR_MAFIA", &root);
    // The box is 1.5 high with its centre at 0.75, which puts its underside level with the car
    // object's origin.
    car.add_component<engine::BoxCollider>(engine::Vec3{1.9f, 1.5f, 4.6f}, engine::Vec3{0, 0.75f, 0});
    return root;
  });
}

void register_templates() {
  // A static local runs its initialiser once, so building the scene again doesn't register the
  // templates a second time. The factories hold no references to scene objects and stay usable
  // from one build to the next.
  static const bool registered = [] {
    for (int c = 1; c <= cargo::kCategories; ++c) register_card(c);
    // Loads exist for the ten ordinary categories. The catalogue entry is used without a test, so
    // each of 1 to 10 must be present there.
    for (int c = 1; c <= 10; ++c) {
      const cargo::CargoCategory* cat = cargo::category(c);
      for (std::size_t k = 0; k < cat->kinds.size(); ++k)
        register_load(load_template(c, static_cast<int>(k)), c == 2 || c == 9, c, static_cast<int>(k));
    }
    // The mafia load is a single template outside the numbered kinds; -1 is passed where the
    // others pass their kind index.
    register_load("CARGO_MAFIA", false, cargo::kMafiaCategory, -1);
    register_markers();
    return true;
  }();
  (void)registered;
}

// ---- the board -------------------------------------------------------------

void build_board() {
  // Without the board node the function stops here, and the mafia page further down isn't built
  // either.
  auto* board = add_component_at<CARGO_MANAGER>(kBoard);
  if (!board) return;
  board->GRUZ_PICKUP = node(std::string(kBoard) + "/PICKUP");
  engine::GameObject* list = object_at(kBoard);
  // Pages are added in category order, so category c stands at CATEGORY[c - 1], the same number as
  // its dropdown entry.
  for (int c = 1; c <= 10; ++c) {
    engine::GameObject& page = engine::create_object("PAGE_" + std::to_string(c), list);
    // Each page starts hidden.
    page.set_active(false);
    engine::GameObject& cards = engine::create_object("LIST", &page);
    engine::GameObject& scroll = engine::create_object("SCROLL", &page);
    scroll.add_component<engine::Scrollbar>();
    auto& g = page.add_component<CARGO_GENERATOR>();
    // The generator gets the name of a card template, not an object; register_templates must have
    // registered it before cards are made.
    g.ITEM_PREFAB = card_template(c);
    g.ParentPanel = cards.ref();
    g.SCROLLBAR = scroll.ref();
    // Counts from 0, unlike the template names: the page of category 1 has CAT 0 and uses
    // "ITEM_CARD_1".
    g.CAT = c - 1;
    board->CATEGORY.push_back(page.ref());
  }
  // Both dropdowns list the pages in order; the entries pick from the one in use.
  const char* dropdowns[] = {"CARGO_SELECT_RUS", "CARGO_SELECT_ENG"};
  for (int lang = 0; lang < 2; ++lang) {
    auto* d = add_component_at<engine::Dropdown>(std::string(kBoard) + "/" + dropdowns[lang]);
    if (!d) continue;
    for (const auto& [ru, en] : kCategoryNames) d->options.emplace_back(lang == 0 ? ru : en);
    // The new value isn't handed on, so SELET_CATEGORY has to find the choice by itself. The board
    // is held as a reference and tested, in case it is gone by then.
    d->on_value_changed([r = board->ref_as<CARGO_MANAGER>()](int) {
      if (CARGO_MANAGER* b = r.get()) b->SELET_CATEGORY();
    });
  }
  board->CARGO_SELECT_RUS = node(std::string(kBoard) + "/CARGO_SELECT_RUS");
  board->CARGO_SELECT_ENG = node(std::string(kBoard) + "/CARGO_SELECT_ENG");
  // The Russian dropdown is the one in use to begin with. The entries read this field when
  // clicked, so they follow if it is later set to the English one.
  board->CARGO_SELECT = board->CARGO_SELECT_RUS;

  // The children made here are named CAT_1 to CAT_10 and INFO_1 to INFO_10; build_bases finds them
  // again by those names.
  engine::GameObject* entries = object_at(std::string(kPanel) + "/CATEGORIES");
  engine::GameObject* infos = object_at(std::string(kPanel) + "/INFO");
  for (int c = 1; c <= 10; ++c) {
    engine::GameObject& entry = engine::create_object("CAT_" + std::to_string(c), entries);
    // The entry shows the Russian name and the matching info object below shows the English one,
    // both from row c - 1.
    entry.add_component<engine::Text>().text = kCategoryNames[static_cast<std::size_t>(c - 1)].first;
    // An entry moves the dropdown instead of opening a page itself, so the dropdown and the
    // entries can't disagree: the entry of category 3 sets value 2.
    entry.add_component<engine::Button>().on_click([r = board->ref_as<CARGO_MANAGER>(), c] {
      if (CARGO_MANAGER* b = r.get())
        if (auto* d = component_of<engine::Dropdown>(b->CARGO_SELECT)) d->set_value(c - 1);
    });
    engine::GameObject& info = engine::create_object("INFO_" + std::to_string(c), infos);
    info.add_component<engine::Text>().text = kCategoryNames[static_cast<std::size_t>(c - 1)].second;
    info.set_active(false);
  }

  // The mafia list is a second CARGO_MANAGER with one page and a pick-up button of its own, so its
  // state stays apart from the main board's.
  auto* mafia = add_component_at<CARGO_MANAGER>(kMafiaBoard);
  if (!mafia) return;
  const std::string page_path = std::string(kMafiaBoard) + "/PAGE_MAFIA";
  // Used without a test, so PAGE_MAFIA must stay in kPanelNodes.
  auto* page = add_component_at<CARGO_GENERATOR>(page_path);
  page->ITEM_PREFAB = card_template(cargo::kMafiaCategory);
  page->ParentPanel = node(page_path + "/LIST");
  page->SCROLLBAR = node(page_path + "/SCROLL");
  // The node table creates SCROLL as a plain node; the scrollbar itself is added here.
  add_component_at<engine::Scrollbar>(page_path + "/SCROLL");
  page->CAT = 10;  // no card class of the ten: the mafia page is not re-sorted
  page->mafia_cargo = true;
  mafia->CATEGORY.push_back(node(page_path));
  mafia->GRUZ_PICKUP = node(std::string(kMafiaBoard) + "/PICKUP");
}

// ---- the finish panels -----------------------------------------------------

void build_finish_panel(const char* name) {
  // Creates the panel straight under EVENTS, so its path is that of EVENTS plus the name. The
  // bases' references and the EXIT bindings use that path, which is why the panels must exist
  // before either is set up.
  engine::GameObject& panel = engine::create_object(name, object_at(kEvents));
  panel.set_active(false);
  auto& report = panel.add_component<CARGO_RESULT>();
  for (const auto& [field, text] : kReportTexts) report.*field = child(panel, text, Text).ref();
  // The fine has an object of its own around its text, so the whole line can be shown or hidden at
  // once. It starts hidden.
  engine::GameObject& fine = engine::create_object("SHTRAF_TIME_OBJ", &panel);
  fine.set_active(false);
  report.SHTRAF_TIME_OBJ = fine.ref();
  report.SHTRAF_TIME = child(fine, "SHTRAF_TIME", Text).ref();
  // Stars are named from 1 but stored from 0: STAR_1 is RATING[0]. The size of the RATING array
  // decides how many are made.
  engine::GameObject& stars = engine::create_object("RATING", &panel);
  for (std::size_t i = 0; i < report.RATING.size(); ++i)
    report.RATING[i] = child(stars, ("STAR_" + std::to_string(i + 1)).c_str(), Image).ref();
  engine::GameObject& sound = engine::create_object("RATE_SND", &panel);
  sound.add_component<engine::AudioSource>().clip = engine::audio_clip("delivery_report", 1.5f);
  report.RATE_SND = sound.ref();
  // child adds nothing for a Button, so the component is added here; bind_panels later looks it up
  // as EXIT.
  child(panel, "EXIT", Button).add_component<engine::Button>();
}

// ---- the bases and the job controller --------------------------------------

// The panels every base shares.
constexpr NodeReference<BASE_SERVICE> kBaseReferences[] = {
    {&BASE_SERVICE::WELCOME_TEXT, "/Canvas/EVENTS/ZAPRKAVKA_UI/WELCOME_TEXT"},
    {&BASE_SERVICE::ZAPRKAVKA_UI, kPanel},
    {&BASE_SERVICE::FIRTS_GRUZ_UI, "/Canvas/EVENTS/FIRTS_GRUZ_UI"},
    {&BASE_SERVICE::FIRTS_GRUZ_ACCEPT, "/Canvas/EVENTS/FIRTS_GRUZ_UI/FIRTS_GRUZ_ACCEPT"},
    {&BASE_SERVICE::CARGO_PICKUP_SND, "/Canvas/EVENTS/CARGO_PICKUP_SND"},
    {&BASE_SERVICE::GOOD_LUCK_MSG, "/Canvas/EVENTS/GOOD_LUCK_MSG"},
    {&BASE_SERVICE::GOOD_LUCK_MSG_MAFIA, "/Canvas/EVENTS/GOOD_LUCK_MSG_MAFIA"},
    {&BASE_SERVICE::CARGO_FINISH_UI, "/Canvas/EVENTS/CARGO_FINISH_UI"},
    {&BASE_SERVICE::CARGO_FINISH_UI_MAFIA, "/Canvas/EVENTS/CARGO_FINISH_UI_MAFIA"},
    {&BASE_SERVICE::LICENSE_UI, "/Canvas/EVENTS/LICENSE_UI"},
    {&BASE_SERVICE::CARGO_RESULT_UI, "/Canvas/EVENTS/CARGO_RESULT_UI"},
};

// Offsets of a site are measured from its bay on the road network, so a base follows its bay if
// the road data moves. A site whose code has no bay falls back to the zero point.
engine::Vec3 ground_point(const cargo::BaseSite& site, const cargo::SpotOffset& at, float lift) {
  const RoadPlace* bay = cargo::bay_spot(site.code);
  return bay ? cargo::spot_point(bay->name, at, lift) : engine::Vec3{};
}

void build_bases() {
  engine::GameObject& root = engine::create_object("CARGO_BASES");
  // Looked up once and copied to each base, since the bases share the same entries and infos.
  // build_board must have created them by now.
  std::array<engine::Ref<engine::GameObject>, BASE_SERVICE::kCategoryEntries> entries, infos;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i] = node(std::string(kPanel) + "/CATEGORIES/CAT_" + std::to_string(i + 1));
    infos[i] = node(std::string(kPanel) + "/INFO/INFO_" + std::to_string(i + 1));
  }
  for (const cargo::BaseSite& site : cargo::base_sites()) {
    const std::string name = "BASE_" + std::to_string(site.code);
    // The zone's position and heading come from the site, and its size of 12 by 5 by 20 is the
    // same for each base.
    BASE_SERVICE& base = build_service_point<BASE_SERVICE>(
        root, ServicePlace{name, ground_point(site, site.zone, 0), site.zone_heading, {12, 5, 20}}, kBaseStop);
    // The site's code is also the origin code in the place tables, so bay, name and distances all
    // hang on this number.
    base.CUR_PLACE = site.code;
    wire_references(base, std::span<const NodeReference<BASE_SERVICE>>(kBaseReferences));
    // The full list goes to each base, including categories it doesn't offer; its own selection is
    // filled in below.
    base.all_entries = entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Bit i stands for category i + 1. A mask of 5 has bits 0 and 2 set and so gives the base
      // categories 1 and 3; the slots of the others stay empty.
      if (!(site.categories & (1u << i))) continue;
      base.CARGO_CATEGORY_LIST[i] = entries[i];
      base.INFO_CATEGORY[i] = infos[i];
    }
    // The garage door at the loading bay, opened by a pick-up.
    engine::GameObject& door = engine::create_object("GARAGE_DOOR", &base.game_object());
    // The door is a child of the base but is placed by its own ground point, because the bay's
    // offset is measured from the bay spot and not from the stopping zone.
    door.transform().set_position(ground_point(site, site.bay, 0));
    door.set_active(false);
    base.GARAGE_DOOR = door.ref();
  }
}

// The first rows point to HUD nodes from kPanelNodes. The last four lead to the truck and the
// minimap, which build_cargo doesn't create, so the table is applied only in the later wiring
// step.
constexpr NodeReference<CARGO_MODE> kCargoHudReferences[] = {
    {&CARGO_MODE::UI_KUZOV, "/UI/CANVAS/CARGO_HUD/UI_KUZOV"},
    {&CARGO_MODE::TIME_UI, "/UI/CANVAS/CARGO_HUD/UI_KUZOV/TIME_UI"},
    {&CARGO_MODE::DEST_UI, "/UI/CANVAS/CARGO_HUD/UI_KUZOV/DEST_UI"},
    {&CARGO_MODE::NAME_UI, "/UI/CANVAS/CARGO_HUD/UI_KUZOV/NAME_UI"},
    {&CARGO_MODE::UI_SPEED, "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_SPEED"},
    {&CARGO_MODE::UI_WEIGHT, "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_WEIGHT"},
    {&CARGO_MODE::UI_DANGER, "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_DANGER"},
    {&CARGO_MODE::UI_DANGER2, "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_DANGER2"},
    {&CARGO_MODE::UI_XRUPK, "/UI/CANVAS/CARGO_HUD/UI_KUZOV/UI_XRUPK"},
    {&CARGO_MODE::CARGO_PANEL, "/UI/CANVAS/CARGO_HUD/CARGO_PANEL"},
    {&CARGO_MODE::UI_CARGO_TEXT, "/UI/CANVAS/CARGO_HUD/CARGO_PANEL/UI_CARGO_TEXT"},
    {&CARGO_MODE::HURRYUP_UI, "/UI/CANVAS/CARGO_HUD/HURRYUP_UI"},
    {&CARGO_MODE::HURRYUP_UI_MAFIA, "/UI/CANVAS/CARGO_HUD/HURRYUP_UI_MAFIA"},
    {&CARGO_MODE::STRELKA, "/KOVR_MAIN/STRELKA"},
    {&CARGO_MODE::STRELKA_, "/MINIMAP/STRELKA_"},
    {&CARGO_MODE::STRELKA_2, "/KOVR_MAIN/MINIMAP_PLAYER/STRELKA_2"},
    {&CARGO_MODE::TANKER, "/KOVR_MAIN/KUZOV_MOUNT/TANKER"},
};

// Sets the parts of the job controller that don't depend on the later wiring: the truck, the mount
// for loads and the template names. The HUD references wait for wire_cargo_mode.
void build_cargo_mode() {
  auto* mode = add_component_at<CARGO_MODE>("/CARGO_MODE");
  if (!mode) return;
  mode->PLAYER = node(kServiceTruck);
  engine::GameObject* truck = object_at(kServiceTruck);
  // Without a truck the controller is still filled in, but PARENT stays empty.
  if (truck) {
    engine::GameObject& parent = engine::create_object("CARGO_PARENT", truck);
    mode->PARENT = parent.ref();
  }
  mode->load_position = {0, 2.2f, -1.8f};
  // The position in this array is the category minus 1, so the order of the lists must not change.
  std::vector<std::string>* lists[] = {&mode->CARGOS,  &mode->CARGOS2, &mode->CARGOS3, &mode->CARGOS4, &mode->CARGOS5,
                                       &mode->CARGOS6, &mode->CARGOS7, &mode->CARGOS8, &mode->CARGOS9, &mode->CARGOS10};
  // Names are pushed in kind order, so a kind's number is also its index in the list: kind 2 of
  // category 5 is CARGOS5[2], "CARGO_5_2". Each name must equal one that register_templates used.
  for (int c = 1; c <= 10; ++c)
    for (std::size_t k = 0; k < cargo::category(c)->kinds.size(); ++k)
      lists[c - 1]->push_back(load_template(c, static_cast<int>(k)));
  // This name and the two marker names below must match the registered templates exactly, as
  // nothing here checks them.
  mode->MAFIA_CARGO = "CARGO_MAFIA";
  mode->TANKER_TEX1 = "tanker_fuel";
  mode->TANKER_TEX2 = "tanker_oil";
  mode->TANKER_TEX3 = "tanker_propane";
  mode->TANKER_TEX4 = "tanker_chemicals";
  mode->FINISH = "FINISH";
  mode->FINISH_MAFIA = "FINISH_MAFIA";
}

// The HUD, the arrows and the tanker, wired once every contributor has built.
void wire_cargo_mode() {
  // Looks the controller up again, because this runs as a separate contributor, and does nothing
  // if it wasn't built.
  auto* mode = component_at<CARGO_MODE>("/CARGO_MODE");
  if (!mode) return;
  wire_references(*mode, std::span<const NodeReference<CARGO_MODE>>(kCargoHudReferences));
  // The tanker may come without a renderer. One is added only where it is missing, so an existing
  // one keeps its settings.
  if (engine::GameObject* tanker = mode->TANKER.get(); tanker && !tanker->get_component<engine::Renderer>())
    tanker->add_component<engine::Renderer>();
}

// ---- the mafia spots and their dialog --------------------------------------

// The spots stand beside the road nearest to a point of their sector.
struct MafiaSpot {
  // Also the spot's number in its object name: sector 7 gives "MAFIA_7".
  int sector;
  float x, z;  // a point inside the sector
};
// Both the spots in the scene and the stops from add_mafia_spots are made from this table, so a
// change here moves the two together.
constexpr MafiaSpot kMafiaSpots[] = {
    {2, 1200, 300}, {3, 1890, 620}, {4, 2800, 200}, {5, 400, 1000},
    {6, 1200, 1000}, {7, 2000, 1050}, {9, 600, 1700}, {11, 2100, 1600},
};

void build_mafia() {
  // The component sits on EVENTS, which is active from the start, while the dialog it controls
  // begins hidden.
  auto* dialog = add_component_at<MAFIA_SERVICE_>(kEvents);
  if (!dialog) return;
  dialog->MAFIA_UI = node(kMafiaDialog);
  dialog->UI_CANVAS = node(kServiceHud);
  dialog->BRAKE_BUTTON = node(kServiceBrakeButton);
  dialog->UI_STOP_ENGINE = node(kMafiaStop);
  dialog->ENGINE_RUN = node(kServiceEngineRun);
  dialog->player = node(kServiceTruck);
  dialog->CARGO_LIST = node(kMafiaBoard);
  const std::string licence = std::string(kMafiaDialog) + "/LICENSE_MAFIA";
  // The licence panel is optional: if its node is missing, the dialog and the spots are still
  // built.
  if (auto* panel = add_component_at<LICENSE_MAFIA>(licence)) {
    panel->BUY = node(licence + "/BUY");
    panel->LICENSE = node(licence + "/LICENSE");
    panel->NEW_LICENSE = node(licence + "/NEW_LICENSE");
    static constexpr ButtonBinding<LICENSE_MAFIA> kBuy[] = {{"/Canvas/EVENTS/MAFIA_SERVICE/LICENSE_MAFIA/BUY",
                                                             &LICENSE_MAFIA::BUY_}};
    bind_buttons(*panel, std::span<const ButtonBinding<LICENSE_MAFIA>>(kBuy));
  }
  // The stop button is one shared node. Its click goes to the dialog component here, not to a
  // single spot.
  static constexpr ButtonBinding<MAFIA_SERVICE_> kDialogButtons[] = {
      {kMafiaStop, &MAFIA_SERVICE_::STOP_ENGINE},
      {"/Canvas/EVENTS/MAFIA_SERVICE/OTMENA", &MAFIA_SERVICE_::OTMENA},
      {"/Canvas/EVENTS/MAFIA_SERVICE/HIDE", &MAFIA_SERVICE_::HIDE_UI},
  };
  bind_buttons(*dialog, std::span<const ButtonBinding<MAFIA_SERVICE_>>(kDialogButtons));

  // The spots get their own root object, so they sit apart from the panels.
  engine::GameObject& root = engine::create_object("MAFIA_SPOTS");
  for (const MafiaSpot& s : kMafiaSpots) {
    const std::string name = "MAFIA_" + std::to_string(s.sector);
    // A spot carries MAFIA_SERVICE and the dialog MAFIA_SERVICE_; the trailing underscore is all
    // that tells the two class names apart. Each spot is given the same stop button.
    build_service_point<MAFIA_SERVICE>(root, beside_summer_road(name, s.x, s.z), kMafiaStop);
  }
}

// ---- buttons ---------------------------------------------------------------

// The base the shared panels act on: the one the truck stopped at, else any,
// so a finish panel or the mafia list never has a button that does nothing.
BASE_SERVICE* acting_base() {
  // The cast gives null when no point is being served or when it isn't a base, and the search
  // below then takes over. The result can still be null if the scene has no base, so callers test
  // it.
  if (auto* b = dynamic_cast<BASE_SERVICE*>(ServicePoint::serving(BASE_SERVICE::kMember))) return b;
  return engine::find_component<BASE_SERVICE>();
}

// Binds one method of BASE_SERVICE to a button, or does nothing if the path holds no button.
void bind_base_button(std::string_view path, void (BASE_SERVICE::*handler)()) {
  if (auto* button = component_at<engine::Button>(path))
    button->on_click([handler] {
      // The base is looked up on each click, since the one the truck stands at changes during play
      // while the button stays bound.
      if (BASE_SERVICE* b = acting_base()) (b->*handler)();
    });
}

void hide_on_click(std::string_view button_path, std::string_view panel_path) {
  auto* button = component_at<engine::Button>(button_path);
  // The panel is resolved now, not at the click, so it must already exist when this is called.
  const engine::Ref<engine::GameObject> panel = node(panel_path);
  if (button) button->on_click([panel] { show(panel, false); });
}

// Runs last in build_cargo, because it looks up buttons from kPanelNodes as well as the EXIT
// buttons that build_finish_panel makes.
void bind_panels() {
  bind_base_button(kBaseStop, &BASE_SERVICE::STOP_ENGINE);
  bind_base_button("/Canvas/EVENTS/FIRTS_GRUZ_UI/ACCEPT", &BASE_SERVICE::ACCEPT);
  bind_base_button("/Canvas/EVENTS/ZAPRKAVKA_UI/OTMENA", &BASE_SERVICE::OTMENA);
  bind_base_button("/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST/PICKUP", &BASE_SERVICE::PICKUP_GRUZ);
  bind_base_button("/Canvas/EVENTS/CARGO_FINISH_UI/EXIT", &BASE_SERVICE::EXIT_FINISH_CARGO);
  bind_base_button("/Canvas/EVENTS/CARGO_FINISH_UI_MAFIA/EXIT", &BASE_SERVICE::EXIT_FINISH_CARGO);
  // The mafia list's pick-up loads the goods where the truck stands and closes the dialog.
  bind_base_button("/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PICKUP", &BASE_SERVICE::PICKUP_GRUZ_MAFIA_);
  // This button already has the pick-up handler from the line above, so on_click has to add
  // handlers and not replace them.
  hide_on_click("/Canvas/EVENTS/MAFIA_SERVICE/CARGO_LIST_MAFIA/PICKUP", kMafiaDialog);
  hide_on_click("/Canvas/EVENTS/GOOD_LUCK_MSG/OK", "/Canvas/EVENTS/GOOD_LUCK_MSG");
  hide_on_click("/Canvas/EVENTS/GOOD_LUCK_MSG_MAFIA/OK", "/Canvas/EVENTS/GOOD_LUCK_MSG_MAFIA");
  hide_on_click("/Canvas/EVENTS/LICENSE_UI/OK", "/Canvas/EVENTS/LICENSE_UI");
  hide_on_click("/UI/CANVAS/CARGO_HUD/HURRYUP_UI/OK", "/UI/CANVAS/CARGO_HUD/HURRYUP_UI");
  hide_on_click("/UI/CANVAS/CARGO_HUD/HURRYUP_UI_MAFIA/OK", "/UI/CANVAS/CARGO_HUD/HURRYUP_UI_MAFIA");
}

// The order carries dependencies: the nodes come before all that looks up paths, the finish panels
// before the bases that refer to them, and the board before the bases, which collect its category
// entries. The buttons are bound once all their targets stand.
void build_cargo() {
  register_templates();
  build_nodes(kPanelNodes);
  build_finish_panel("CARGO_FINISH_UI");
  build_finish_panel("CARGO_FINISH_UI_MAFIA");
  build_board();
  build_bases();
  build_cargo_mode();
  build_mafia();
  bind_panels();
}

// The constant exists for its initialiser, which registers both steps before the scene is built.
// Their order values place cargo just after the start of the services stage and its wiring in the
// later wiring stage.
const bool cargo_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 10, build_cargo);
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 20, wire_cargo_mode);
  return true;
}();

}  // namespace

// Appends one stop for each mafia spot and leaves what is already in the list. It works from the
// table alone, so it can be called without the scene having been built.
void add_mafia_spots(std::vector<GroundStop>& out) {
  for (const MafiaSpot& s : kMafiaSpots) out.push_back(beside_summer_road_spot(s.x, s.z));
}
}  // namespace kovr
