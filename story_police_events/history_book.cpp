// The history pages and puzzle pieces: picked up by driving into them, read in the book, shown on the board.
#include "story_police_events/history_book.h"

#include <string>

#include "core/game.h"
#include "core/language.h"
#include "core/menu_manager.h"
#include "core/report_achievement.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "story_police_events/story_screen.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

// Keeps the found history pages and puzzle pieces as stored keys, which tie the world objects to
// the screens that show them. A page or piece removes itself when enabled if its key is already
// set; otherwise the truck's touch sets the key, saves and destroys the object. A page also names
// itself in SHOW_PAGE before showing the reader's panel, since the reader picks its opening page
// in on_enable. The reader and the puzzle board decide what to draw from those same keys.
constexpr float kPhotoSeconds = 7;  // one photo on screen this long
// A full fade from 0 to 1 takes a quarter of a second.
constexpr float kFadeRate = 4;      // alpha per second

const engine::ClassState photo_collage_state{"PHOTO_COLLAGE", {
                                                                  engine::field("SHOW_PAGE", PHOTO_COLLAGE::SHOW_PAGE, 0),
                                                              }};
const engine::InstanceFields photo_collage_fields = engine::InstanceFields::of<PHOTO_COLLAGE>(
    "PHOTO_COLLAGE", {
                         engine::member("MENU", &PHOTO_COLLAGE::MENU),
                         engine::member("ID_", &PHOTO_COLLAGE::ID_),
                         engine::member("ID_FRAGMENT", &PHOTO_COLLAGE::ID_FRAGMENT),
                         engine::member("timer", &PHOTO_COLLAGE::timer),
                         engine::member("alpha", &PHOTO_COLLAGE::alpha),
                         engine::member("rnd", &PHOTO_COLLAGE::rnd),
                     });
const engine::InstanceFields book_fields = engine::InstanceFields::of<BOOK>(
    "BOOK", {engine::member("ID_", &BOOK::ID_), engine::member("this_ID", &BOOK::this_ID),
             engine::member("ALL_", &BOOK::ALL_)});
const engine::InstanceFields puzzle_part_fields =
    engine::InstanceFields::of<PUZLLE_PART>("PUZLLE_PART", {engine::member("ID", &PUZLLE_PART::ID)});
const engine::InstanceFields board_part_fields =
    engine::InstanceFields::of<PAZL_PART>("PAZL_PART", {engine::member("ID", &PAZL_PART::ID)});

// Guards the indexing of both the page keys and the text table; valid pages are 0 to 16.
bool page_in_book(int page) { return page >= 0 && page < kHistoryPages; }

void set_text(const engine::Ref<engine::GameObject>& o, std::string_view text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = text;
}

}  // namespace

// A part with another tag still counts when the rigidbody it belongs to sits on an object tagged
// "Player"; a collider with neither is refused.
bool is_truck_body(const engine::Collider& other) {
  if (other.compare_tag("Player")) return true;
  const engine::Rigidbody* body = other.attached_rigidbody();
  return body && body->game_object().compare_tag("Player");
}

// ---- the page in the world ----

void BOOK::on_enable() {
  // The range test comes first because ID_ indexes the keys. A page with a bad number stays in the
  // world, and the trigger ignores it too.
  if (page_in_book(ID_) && key::BOOK_[ID_].get() == 1) engine::destroy(&game_object());
}

void BOOK::on_trigger_enter(engine::Collider& other) {
  // The truck touches with more than one collider, and the object lives to the end of the frame:
  // a page counts once.
  if (taken_ || !is_truck_body(other) || !page_in_book(ID_)) return;
  taken_ = true;
  PHOTO_COLLAGE::SHOW_PAGE = ID_;
  play_at_camera(OPEN_);
  // Read before the key is overwritten, as this old value tells a new find from a repeated one.
  this_ID = key::BOOK_[ID_].get();
  // In the book before the reader opens on it, so the reader shows it as found.
  key::BOOK_[ID_].set(1);
  show(UI_, true);
  ALL_ = key::ALL_BOOK.get();
  // A page already in the book (a key restored from a save) does not count again.
  if (this_ID != 1) {
    // ALL_ keeps the count from before this page: at 16 the key becomes 17 and the achievement is
    // reported.
    key::ALL_BOOK.set(ALL_ + 1);
    if (ALL_ + 1 == kHistoryPages) REPORT_ACHIEVEMENT(AchievementRole::AllHistoryPages);
  }
  engine::stored_settings().save();
  engine::destroy(&game_object());
}

// ---- the reader ----

void PHOTO_COLLAGE::on_enable() {
  if (MENU) {
    ID_ = 0;
  } else {
    // The in-world reader starts with its photo fully opaque, while the menu's keeps whatever
    // alpha it had.
    alpha = 1;
    ID_ = page_in_book(SHOW_PAGE) ? SHOW_PAGE : 0;
  }
  show_page();
}

// Expects ID_ already in range, since it indexes the keys directly. Page 4 is headed "FRAGMENT 5 /
// 17", and one not yet found shows EMPTY in place of its title and text.
void PHOTO_COLLAGE::show_page() {
  ID_FRAGMENT = ID_ + 1;
  set_text(FRAGMENT, (language_is_russian() ? "ФРАГМЕНТ " : "FRAGMENT ") + std::to_string(ID_FRAGMENT) + " / " +
                         std::to_string(kHistoryPages));
  const bool found = key::BOOK_[ID_].get() == 1;
  show(HEADER, found);
  show(MAIN_TEXT, found);
  show(EMPTY, !found);
  if (found) SHOW_TEXT(ID_);
}

void PHOTO_COLLAGE::on_update() {
  if (!MENU) {
    // Written on each update, so the clearing in CLOSE_BOOK lasts only once this reader has
    // stopped updating.
    GAME::BLUR_UI = true;
    set_image_on(BRAKE_BUTTON, false);
    if (active_self(UI_CANVAS)) show(UI_CANVAS, false);
    if (engine::VehicleController* car = car_.of(PLAYER_)) engine_off(*car);
  }
  const float dt = engine::delta_time();
  timer += dt / kPhotoSeconds;
  // Fading out begins at 6.93 s, about 0.07 s before the swap, so alpha drops by roughly 0.28 and
  // climbs back once the timer restarts.
  if (timer > 0.99f && alpha > 0) alpha -= kFadeRate * dt;
  if (timer < 0.99f && alpha < 1) alpha += kFadeRate * dt;
  if (auto* image = game_object().get_component<engine::Image>()) image->color = {1, 1, 1, alpha};
  if (timer > 1) {
    SET_PHOTO();
    timer = 0;
  }
}

// Wraps from page 16 to 0, which keeps ID_ valid for show_page.
void PHOTO_COLLAGE::NEXT() {
  play_at_camera(CLICK);
  ID_ = ID_ == kHistoryPages - 1 ? 0 : ID_ + 1;
  show_page();
}

void PHOTO_COLLAGE::PREVIOS() {
  play_at_camera(CLICK);
  ID_ = ID_ == 0 ? kHistoryPages - 1 : ID_ - 1;
  show_page();
}

void PHOTO_COLLAGE::CLOSE_BOOK() {
  play_at_camera(CLOSE_BOOK_);
  show(ENGINE_, true);
  GAME::BLUR_UI = false;
  if (!MENU_MANAGER::PREMIUM_VERSION) SHOW_AD(AdShowKind::Rewarded);
}

// Fills in the texts without moving ID_ or changing which panels are visible; show_page handles
// those.
void PHOTO_COLLAGE::SHOW_TEXT(int page) {
  if (!page_in_book(page)) return;
  const HistoryPage& p = history_pages()[static_cast<std::size_t>(page)];
  const bool ru = language_is_russian();
  set_text(HEADER, ru ? p.title_ru : p.title_en);
  set_text(MAIN_TEXT, ru ? p.text_ru : p.text_en);
}

void PHOTO_COLLAGE::SET_PHOTO() {
  // The result indexes IMG, so it must stay within 0 to 9. The last pick is not excluded, and a
  // photo may come up twice running.
  rnd = engine::random_range(0, static_cast<int>(IMG.size()));
  if (auto* image = game_object().get_component<engine::Image>()) image->sprite = IMG[static_cast<std::size_t>(rnd)];
}

// ---- the puzzle pieces ----

void PUZLLE_PART::on_enable() {
  if (ID >= 0 && ID < kPuzzleBoardPieces && key::PAZL_PART[ID].get() == 1) engine::destroy(&game_object());
}

void PUZLLE_PART::on_trigger_enter(engine::Collider& other) {
  // Unlike a history page, a piece answers to the "Player2" tag alone and does not look at the
  // collider's rigidbody. taken_ stops a second touch before the object is gone.
  if (taken_ || !other.compare_tag("Player2") || ID < 0 || ID >= kPuzzleBoardPieces) return;
  taken_ = true;
  key::PAZL_PART[ID].set(1);
  engine::stored_settings().save();
  MAP_CHANGER::PUZZLE_FOUND = true;
  engine::destroy(&game_object());
}

// Checked on enabling only, so a piece found later appears when the board is next enabled.
void PAZL_PART::on_enable() {
  if (auto* image = game_object().get_component<engine::Image>())
    image->set_enabled(ID >= 0 && ID < kPuzzleBoardPieces && key::PAZL_PART[ID].get() != 0);
}

}  // namespace kovr
