// Scene data of "MENU" for the career: the page's layouts and offers, the info panel, the goals, the new-career wizard.
#include <array>
#include <string>
#include <string_view>

#include "cargo_career/carrer_manager.h"
#include "cargo_career/carrer_profile.h"
#include "cargo_career/info_box_carrer.h"
#include "cargo_career/targets_.h"
#include "core/game.h"
#include "core/menu_manager.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/camera_effects.h"
#include "platform/ui.h"
#include "services_garage/color_picker.h"
#include "services_garage/cto_colors.h"

namespace kovr {
namespace {

using enum NodeKind;
using C = CARRER_MANAGER;

// Builds and wires the career part of the "MENU" scene from constant tables. One table lists the
// nodes to create, and the others pair members or handlers with scene paths. Three contributors
// registered at start-up do the work: the first creates the nodes and attaches input fields and
// offer rules, the second adds the garage's close button, and the last connects the page, info
// panel, goals and wizard. Paths are the only link between the tables, so a renamed node must be
// changed in each table and call that names it. Wiring looks nodes up, so it has to run after they
// are built.
constexpr std::string_view kMenu = "/MENU_UI/CARRER_MENU";

// Added to the menu's career page, dialogs and wizard (core/menu_scene_data.cpp).
constexpr auto kCareerNodes = std::to_array<SceneNode>({
    {.path = "/MENU_SOUNDS/CREATE", .kind = Audio, .text = "career_created", .clip_length = 1.2f},
    {.path = "/MENU_WORLD/MAIN_BACKGROUND"},
    {.path = "/MENU_WORLD/GARAGE_BACKGROUND", .active = false},

    {.path = "/MENU_UI/CARRER_MENU/PREMIUM", .kind = Image, .active = false, .text = "premium_badge"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/PLAYER_MONEY", .kind = Text, .text = "0 Руб"},
    // With a career: continue, and its caption; without one the start button.
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/CONTINUE_BTN", .kind = Button, .active = false},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/CONTINUE_BTN/TXT", .kind = Text, .text = "ПРОДОЛЖИТЬ"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/CONTINUE_TXT", .kind = Text, .active = false, .text = "КАРЬЕРА"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/DESIGN_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/DESIGN_BTN/TXT", .kind = Text, .text = "ДИЗАЙН ГАРАЖА"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/GARAGE_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/GARAGE_BTN/TXT", .kind = Text, .text = "ГАРАЖ"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/TARGETS_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/TARGETS_BTN/TXT", .kind = Text, .text = "ЦЕЛИ"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/MONEY_LOAD", .kind = Image, .active = false, .text = "ad_loading"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/NO_LICENSE", .kind = Image, .text = "no_license_badge"},

    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX", .active = false},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/MODE", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/MONEY", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/LEVEL", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/ALL_KM", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/DTP", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/ORDERS", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/LICENSE", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/DRIVERS", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/BOOKS", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/PUZZLE", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/REGION", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/REPUTATION", .kind = Text, .text = "-"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/STAJ", .kind = Text, .text = "-"},

    {.path = "/MENU_UI/CARRER_MENU/GET_BONUS/TXT", .kind = Text, .text = "+5000 Руб за просмотр рекламы?"},
    {.path = "/MENU_UI/CARRER_MENU/GET_BONUS/NO_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/GET_FUEL/TXT", .kind = Text, .text = "Полный бак за просмотр рекламы?"},
    {.path = "/MENU_UI/CARRER_MENU/GET_FUEL/NO_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/GET_REMONT/TXT", .kind = Text, .text = "Полный ремонт за просмотр рекламы?"},
    {.path = "/MENU_UI/CARRER_MENU/GET_REMONT/NO_BTN", .kind = Button},

    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI", .active = false},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_0", .kind = Text, .text = "Пройти сюжетную кампанию"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_0/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_1", .kind = Text, .text = "Основать свою компанию"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_1/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_2", .kind = Text, .text = "Нанять пять водителей"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_2/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_3", .kind = Text, .text = "Достичь 15 уровня"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_3/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_4", .kind = Text, .text = "Проехать 1000 км"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_4/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_5", .kind = Text, .text = "Доставить 100 грузов"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_5/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_6", .kind = Text, .text = "Найти все 17 страниц истории"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_6/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_7", .kind = Text, .text = "Полностью улучшить КОВР"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_7/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_8", .kind = Text, .text = "Компания заработала 1 000 000 Руб"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_8/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_9", .kind = Text, .text = "Купить все девять домов"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_9/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_10", .kind = Text, .text = "Помочь всем шести районам севера"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_10/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_11", .kind = Text, .text = "Собрать пазл из 24 частей"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_11/STATUS", .kind = Text},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/PROGRESS", .kind = Image, .text = "progress_bar"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/TRUCK", .kind = Image, .text = "progress_truck"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/FINISH", .kind = Image, .text = "progress_finish"},
    {.path = "/MENU_UI/CARRER_MENU/TARGETS_UI/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/COMPLETE_UI", .active = false},
    {.path = "/MENU_UI/CARRER_MENU/COMPLETE_UI/TXT", .kind = Text, .text = "КАРЬЕРА ПРОЙДЕНА!"},
    {.path = "/MENU_UI/CARRER_MENU/COMPLETE_UI/CLOSE_BTN", .kind = Button},

    // The wizard: the start money, the mode, the plate.
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA1_"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA1_/TXT", .kind = Text, .text = "СТАРТОВЫЙ КАПИТАЛ"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA1_/LOW_BTN", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA1_/LOW_BTN/TXT", .kind = Text, .text = "ЛЕГКО: 10000 Руб"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA1_/MED_BTN", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA1_/MED_BTN/TXT", .kind = Text, .text = "СРЕДНЕ: 5000 Руб"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA1_/HIGH_BTN", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA1_/HIGH_BTN/TXT", .kind = Text, .text = "ТЯЖЕЛО: долг 10000 Руб"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA2_", .active = false},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA2_/TXT", .kind = Text, .text = "РЕЖИМ КАРЬЕРЫ"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA2_/ARCADE_BTN", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA2_/ARCADE_BTN/TXT", .kind = Text, .text = "АРКАДА"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA2_/SIMULATOR_BTN", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA2_/SIMULATOR_BTN/TXT", .kind = Text, .text = "СИМУЛЯТОР"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA3_", .active = false},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA3_/TXT", .kind = Text, .text = "НОМЕРНОЙ ЗНАК"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA3_/FILED1"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA3_/FILED2"},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA3_/CREATE_BUTTON", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER_UI/STADIA3_/CREATE_BUTTON/TXT", .kind = Text, .text = "СОЗДАТЬ"},
});

// The plate's letters and the region's digits, as the plate has room for them.
constexpr int kPlateLimit = 8;
// Both limits reach the input fields through add_field: FILED1 accepts 8 characters and FILED2
// accepts 3.
constexpr int kRegionLimit = 3;

// Each row fills one member of the page with the node at the path. Some targets, such as the MONEY
// button and START_BTN, are not in kCareerNodes and must come from the menu's own nodes.
// CONTINUE_BUTTON1 is the caption CONTINUE_TXT, while CONTINUE_BUTTON2 is the start button that
// shows only without a career, so the three similar names must not be swapped.
constexpr auto kPageReferences = std::to_array<NodeReference<C>>({
    {&C::MONEY, "/MENU_UI/CARRER_MENU/CARRER_UI/MONEY"},
    {&C::FUEL, "/MENU_UI/CARRER_MENU/CARRER_UI/FUEL"},
    {&C::REMONT, "/MENU_UI/CARRER_MENU/CARRER_UI/REMONT"},
    {&C::MONEY_LOAD, "/MENU_UI/CARRER_MENU/CARRER_UI/MONEY_LOAD"},
    {&C::GET_BONUS, "/MENU_UI/CARRER_MENU/GET_BONUS"},
    {&C::GET_FUEL, "/MENU_UI/CARRER_MENU/GET_FUEL"},
    {&C::GET_REMONT, "/MENU_UI/CARRER_MENU/GET_REMONT"},
    {&C::CHANGE_MODE, "/MENU_UI/CARRER_MENU/CARRER_UI/MODE_BTN"},
    {&C::PREMIUM, "/MENU_UI/CARRER_MENU/PREMIUM"},
    {&C::PLAYER_MONEY, "/MENU_UI/CARRER_MENU/CARRER_UI/PLAYER_MONEY"},
    {&C::CARRER_UI, "/MENU_UI/CARRER_MENU/CARRER_UI"},
    {&C::DESIGN_UI, "/MENU_UI/CARRER_MENU/DESIGN_UI"},
    {&C::TARGETS_UI, "/MENU_UI/CARRER_MENU/TARGETS_UI"},
    {&C::COMPLETE_UI, "/MENU_UI/CARRER_MENU/COMPLETE_UI"},
    {&C::GARAGE_UI, kMenuGarageColours},
    {&C::INFO_BOX, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX"},
    {&C::CONTINUE_BUTTON, "/MENU_UI/CARRER_MENU/CARRER_UI/CONTINUE_BTN"},
    {&C::CONTINUE_BUTTON1, "/MENU_UI/CARRER_MENU/CARRER_UI/CONTINUE_TXT"},
    {&C::CONTINUE_BUTTON2, "/MENU_UI/CARRER_MENU/CARRER_UI/START_BTN"},
    {&C::NEW_GAME_BUTTON, "/MENU_UI/CARRER_MENU/CARRER_UI/NEW_CARRER_BTN"},
    {&C::DESIGN_BUTTON, "/MENU_UI/CARRER_MENU/CARRER_UI/DESIGN_BTN"},
    {&C::TARGETS_BUTTON, "/MENU_UI/CARRER_MENU/CARRER_UI/TARGETS_BTN"},
    {&C::GARAGE_BUTTON, "/MENU_UI/CARRER_MENU/CARRER_UI/GARAGE_BTN"},
    {&C::CAM1, "/CAMERA_1"},
    {&C::CAM2, "/CAMERA_2"},
    {&C::MAIN_BACKGROUND, "/MENU_WORLD/MAIN_BACKGROUND"},
    {&C::GARAGE_BACKGROUND, "/MENU_WORLD/GARAGE_BACKGROUND"},
    {&C::CLICK, "/MENU_SOUNDS/CLICK"},
});

// Each opening button is paired with the button that undoes it, for example the MONEY button with
// NO_BTN of GET_BONUS. The last row is on another page, and its node comes from kGarageNodes.
// CONTINUE_BTN has no row, because its click calls a GAME function and not a member of the page;
// wire_page binds it separately.
constexpr auto kPageButtons = std::to_array<ButtonBinding<C>>({
    {"/MENU_UI/CARRER_MENU/CARRER_UI/MONEY", &C::BONUS_OPEN},
    {"/MENU_UI/CARRER_MENU/GET_BONUS/NO_BTN", &C::CANCEL_BONUS},
    {"/MENU_UI/CARRER_MENU/CARRER_UI/FUEL", &C::FUEL_OPEN},
    {"/MENU_UI/CARRER_MENU/GET_FUEL/NO_BTN", &C::CANCEL_FUEL},
    {"/MENU_UI/CARRER_MENU/CARRER_UI/REMONT", &C::REMONT_OPEN},
    {"/MENU_UI/CARRER_MENU/GET_REMONT/NO_BTN", &C::CANCEL_REMONT},
    {"/MENU_UI/CARRER_MENU/CARRER_UI/TARGETS_BTN", &C::OPEN_TARGETS},
    {"/MENU_UI/CARRER_MENU/TARGETS_UI/CLOSE_BTN", &C::CLOSE_TARGETS},
    {"/MENU_UI/CARRER_MENU/COMPLETE_UI/CLOSE_BTN", &C::CLOSE_COMPLETE},
    {"/MENU_UI/CARRER_MENU/CARRER_UI/DESIGN_BTN", &C::OPEN_DESIGN},
    {"/MENU_UI/CARRER_MENU/CARRER_UI/GARAGE_BTN", &C::OPEN_GARAGE},
    {"/GARAGE_COLORS_UI/CLOSE_BTN", &C::CLOSE_GARAGE},
});

// One row for each text under INFO_BOX in kCareerNodes. Those texts start as "-", so a line that
// nothing fills in shows a dash. A new info line needs its member, its node and its row here.
constexpr auto kInfoTexts = std::to_array<NodeReference<INFO_BOX_CARRER>>({
    {&INFO_BOX_CARRER::MODE, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/MODE"},
    {&INFO_BOX_CARRER::MONEY, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/MONEY"},
    {&INFO_BOX_CARRER::LEVEL, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/LEVEL"},
    {&INFO_BOX_CARRER::ALL_KM, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/ALL_KM"},
    {&INFO_BOX_CARRER::DTP, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/DTP"},
    {&INFO_BOX_CARRER::ORDERS, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/ORDERS"},
    {&INFO_BOX_CARRER::LICENSE, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/LICENSE"},
    {&INFO_BOX_CARRER::DRIVERS, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/DRIVERS"},
    {&INFO_BOX_CARRER::BOOKS, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/BOOKS"},
    {&INFO_BOX_CARRER::PUZZLE, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/PUZZLE"},
    {&INFO_BOX_CARRER::REGION, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/REGION"},
    {&INFO_BOX_CARRER::REPUTATION, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/REPUTATION"},
    {&INFO_BOX_CARRER::STAJ, "/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX/STAJ"},
});

using P = CARRER_PROFILE;
// STADIA1_ is built active and the other two inactive, so the wizard opens on the start money. The
// last two rows are sounds, not stages; CREATE is the audio node at the top of kCareerNodes.
constexpr auto kWizardStages = std::to_array<NodeReference<P>>({
    {&P::STADIA1_, "/MENU_UI/NEW_CARRER_UI/STADIA1_"},
    {&P::STADIA2_, "/MENU_UI/NEW_CARRER_UI/STADIA2_"},
    {&P::STADIA3_, "/MENU_UI/NEW_CARRER_UI/STADIA3_"},
    {&P::CLICK, "/MENU_SOUNDS/CLICK"},
    {&P::CREATE_CLIP, "/MENU_SOUNDS/CREATE"},
});

// The sums on the three money buttons (10000, 5000 and a debt of 10000) are only captions in
// kCareerNodes. The handlers named here decide what is granted, so a change of amount concerns
// both places. CREATE_BUTTON is given another click handler in wire_wizard.
constexpr auto kWizardButtons = std::to_array<ButtonBinding<P>>({
    {"/MENU_UI/NEW_CARRER_UI/STADIA1_/LOW_BTN", &P::LOW_BALANS},
    {"/MENU_UI/NEW_CARRER_UI/STADIA1_/MED_BTN", &P::MED_BALANS},
    {"/MENU_UI/NEW_CARRER_UI/STADIA1_/HIGH_BTN", &P::HIGH_BALANS},
    {"/MENU_UI/NEW_CARRER_UI/STADIA2_/ARCADE_BTN", &P::ARCADE},
    {"/MENU_UI/NEW_CARRER_UI/STADIA2_/SIMULATOR_BTN", &P::SIMULATOR},
    {"/MENU_UI/NEW_CARRER_UI/STADIA3_/CREATE_BUTTON", &P::CREATE_PROFILE},
});


// Adds an input field to an existing node and sets its length limit. The result is null when the
// component could not be added, and the limit is then skipped. build_career_nodes ignores the
// result, as wire_wizard finds the fields again by path.
engine::InputField* add_field(std::string_view path, int limit) {
  auto* field = add_component_at<engine::InputField>(path);
  if (field) field->character_limit = limit;
  return field;
}

// The garage's own close, on its colours page.
constexpr auto kGarageNodes = std::to_array<SceneNode>({
    {.path = "/GARAGE_COLORS_UI/CLOSE_BTN", .kind = Button},
});

// Kept apart from build_career_nodes because it needs a later order value: its node lies under
// /GARAGE_COLORS_UI, outside the career menu.
void build_garage_close() { build_nodes(kGarageNodes); }

// Creates nodes and attaches components but sets no references between them; that is left to the
// wiring step, when the menu's own members are filled.
void build_career_nodes() {
  // Has to come first, since the calls below find the create button, the field nodes and the
  // licence badge by path.
  build_nodes(kCareerNodes);
  // Usable once plate and region are entered.
  if (auto* create = component_at<engine::Button>("/MENU_UI/NEW_CARRER_UI/STADIA3_/CREATE_BUTTON"))
    create->interactable = false;
  // The table makes FILED1 and FILED2 as plain nodes without a kind; they become input fields only
  // here.
  add_field("/MENU_UI/NEW_CARRER_UI/STADIA3_/FILED1", kPlateLimit);
  add_field("/MENU_UI/NEW_CARRER_UI/STADIA3_/FILED2", kRegionLimit);
  // Each offer button carries the rule of when it is due.
  add_component_at<CHECK_MONEY>("/MENU_UI/CARRER_MENU/CARRER_UI/MONEY");
  // The rules sit on the buttons themselves because each one hides its own object when its offer
  // is not due. On another node they would switch off that node instead.
  add_component_at<CHECK_BENZIN>("/MENU_UI/CARRER_MENU/CARRER_UI/FUEL");
  add_component_at<CHECK_REMONT>("/MENU_UI/CARRER_MENU/CARRER_UI/REMONT");
  // This one sets no flag for the page. It hides the badge when the stored LICENSE is above zero,
  // and CARRER_MANAGER holds no reference to the badge.
  add_component_at<CHECK_LICENCSE>("/MENU_UI/CARRER_MENU/CARRER_UI/NO_LICENSE");
}

// Adds the page component and gives it what its handlers use: nodes, buttons, blurs, materials and
// the garage's leave step. Most values are taken once, so a member that the menu replaces later is
// not updated here.
void wire_page(MENU_MANAGER& menu) {
  // The component sits on CARRER_MENU, the parent of CARRER_UI and the panels. Hiding CARRER_UI
  // for a panel therefore does not stop the page's own frame step.
  auto* page = add_component_at<CARRER_MANAGER>(kMenu);
  // Without the component there is nothing to wire, and the page's buttons stay unbound.
  if (!page) return;
  wire_references(*page, std::span<const NodeReference<C>>(kPageReferences));
  bind_buttons(*page, std::span<const ButtonBinding<C>>(kPageButtons));
  // The page reads the connectivity flags through this reference when it requests and checks ads.
  // With it empty, CHECK_CONTINUE requests no ad and ad_ready asks only the primary ad service.
  page->MM = menu.ref_as<MENU_MANAGER>();
  // The page and the menu use the same two blur effects, so set_blur on the page also changes what
  // the menu's BLUR and BLUR2 refer to.
  page->BLUR = menu.BLUR;
  page->BLUR2 = menu.BLUR2;
  // Looked up by asset name, unlike the two dirt materials below, which come from the menu. A null
  // result is tolerated, as the page checks its materials before changing them.
  page->RUST_KUZOV = engine::material_asset("RUST_KUZOV");
  // Shared ownership of the menu's own material: when the page clears the dirt, the menu's copy of
  // the pointer sees the same cleared colour.
  page->DIRT_MAT_WHEEL = menu.DIRT_MAT_WHEEL;
  page->DIRT_MAT_KOVR = menu.DIRT_MAT_KOVR;
  page->KOVR_COLOR = engine::material_asset("KOVR_COLOR");
  page->KOVR_SKIN = engine::material_asset("KOVR_SKIN");
  // Used by clean_display_truck as the "_Cube" texture of KOVR_COLOR when the garage closes.
  page->GLOSS = "gloss_standard_cube";
  // The garage is the colours page: its picker starts anew at each opening,
  // and its leave step stores the money it charged.
  if (auto* picker = component_at<ColorPicker>(std::string(kMenuGarageColours) + "/PALETTE")) page->CP = picker->ref();
  // The colours page is looked up at the moment of closing and not stored in the lambda, so no
  // pointer to it is kept. If there is none, the step does nothing and CLOSE_GARAGE carries on.
  page->EXIT_COLORS = [] {
    if (CTO_COLORS* colours = menu_garage_colours()) colours->EXIT();
  };
  // The continue button loads the game directly and bypasses the page's panel switching, so no
  // click sound or blur is set here.
  if (auto* start = component_at<engine::Button>("/MENU_UI/CARRER_MENU/CARRER_UI/CONTINUE_BTN"))
    start->on_click([] { GAME::LOAD_GAME_(); });
}

// Takes no menu argument, as both components use only nodes under CARRER_MENU. The two halves are
// independent: if one component cannot be added, the other is still wired.
void wire_info_and_goals() {
  // The component sits on INFO_BOX itself, which is built inactive and switched on by the page's
  // career layout.
  if (auto* info = add_component_at<INFO_BOX_CARRER>("/MENU_UI/CARRER_MENU/CARRER_UI/INFO_BOX"))
    wire_references(*info, std::span<const NodeReference<INFO_BOX_CARRER>>(kInfoTexts));
  if (auto* goals = add_component_at<TARGETS_>("/MENU_UI/CARRER_MENU/TARGETS_UI")) {
    // Builds each path from the goal's index: g = 0 gives GOAL_0/STATUS and g = 11 gives
    // GOAL_11/STATUS. kCareerGoals must stay in step with the twelve goal rows of kCareerNodes and
    // with the size of TARGETS. The goal's wording is on the parent node, so only the status child
    // is handed over.
    for (int g = 0; g < kCareerGoals; ++g)
      goals->TARGETS[static_cast<std::size_t>(g)] =
          node("/MENU_UI/CARRER_MENU/TARGETS_UI/GOAL_" + std::to_string(g) + "/STATUS");
    // The bar, the truck and the finish are separate sibling nodes, so moving one does not carry
    // the others along.
    goals->PROGRESS_IMG = node("/MENU_UI/CARRER_MENU/TARGETS_UI/PROGRESS");
    goals->TRUCK_POS = node("/MENU_UI/CARRER_MENU/TARGETS_UI/TRUCK");
    goals->FINISH = node("/MENU_UI/CARRER_MENU/TARGETS_UI/FINISH");
  }
}

// Connects the three-stage wizard that creates a career. The stages and sounds come from a table,
// while the create button and the two fields are set one by one because they are component
// references and not node references.
void wire_wizard(MENU_MANAGER& menu) {
  // Attached to the parent of the stages, so the wizard's component stays in place while one stage
  // is swapped for the next.
  auto* wizard = add_component_at<CARRER_PROFILE>("/MENU_UI/NEW_CARRER_UI");
  if (!wizard) return;
  wire_references(*wizard, std::span<const NodeReference<P>>(kWizardStages));
  // The button was made non-interactable in build_career_nodes. The wizard gets a reference to it
  // here, along with the two fields its state depends on.
  wizard->CREATE_BUTTON = component_ref<engine::Button>("/MENU_UI/NEW_CARRER_UI/STADIA3_/CREATE_BUTTON");
  wizard->FILED1 = component_ref<engine::InputField>("/MENU_UI/NEW_CARRER_UI/STADIA3_/FILED1");
  wizard->FILED2 = component_ref<engine::InputField>("/MENU_UI/NEW_CARRER_UI/STADIA3_/FILED2");
  // Registers CREATE_PROFILE on the create button, before the menu's ACCEPT_NEW_CARRER2 is
  // registered on the same button at the end of this method.
  bind_buttons(*wizard, std::span<const ButtonBinding<P>>(kWizardButtons));
  // The field callbacks hold this reference instead of the raw pointer and test it before each
  // call, so an edit that ends after the wizard is gone does nothing.
  const auto self = wizard->ref_as<CARRER_PROFILE>();
  // Skipped when the field is missing. The edited text is not passed on; END_NOMER is called
  // without arguments.
  if (engine::InputField* f = wizard->FILED1.get())
    f->on_end_edit([self](const std::string&) {
      if (self) self.get()->END_NOMER();
    });
  // The region has a handler of its own, END_NOMER2, so finishing one field does not run the
  // other's step.
  if (engine::InputField* f = wizard->FILED2.get())
    f->on_end_edit([self](const std::string&) {
      if (self) self.get()->END_NOMER2();
    });
  // Created, the wizard gives way to the career page in its career layout.
  if (auto* create = wizard->CREATE_BUTTON.get())
    create->on_click([m = menu.ref_as<MENU_MANAGER>()] {
      // Goes through the menu, not the wizard, because leaving the wizard for the career page
      // changes pages outside the wizard's own node. The reference is tested first, as in the
      // field callbacks.
      if (m) m.get()->ACCEPT_NEW_CARRER2();
    });
}

// Everything here depends on the component at /MENU_MANAGER. If it is absent, nothing is wired,
// not even the info panel and the goals, which do not use the menu themselves.
void wire_career() {
  MENU_MANAGER* menu = component_at<MENU_MANAGER>("/MENU_MANAGER");
  if (!menu) return;
  // The page and the wizard receive the menu by reference, after the null test above, so neither
  // has to check it again.
  wire_page(*menu);
  wire_info_and_goals();
  wire_wizard(*menu);
}

// A constant whose initialiser runs the registrations at program start. The value true has no
// meaning of its own; the lambda exists for its side effects.
const bool career_scene = [] {
  // The order values carry the dependencies: nodes at kServices, the garage's close button six
  // steps later, and the wiring one step after kWiring. Moving the wiring ahead of the builders
  // would leave its path lookups without nodes to find.
  engine::add_scene_contributor("MENU", scene_order::kServices, build_career_nodes);
  // After the colours page is built.
  engine::add_scene_contributor("MENU", scene_order::kServices + 6, build_garage_close);
  // After the menu's own wiring, whose references and blurs these take.
  engine::add_scene_contributor("MENU", scene_order::kWiring + 1, wire_career);
  return true;
}();

}  // namespace
}  // namespace kovr
