// COMPANY_ACTIVE and COMPANY_NAME_TEXTMESH.
#include "cargo_career/company_sign.h"

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/rendering.h"

namespace kovr {
namespace {

// Shows the company's sign once MY_COMPANY is 1, checked at the start and on every 5000th frame,
// and writes its texts from the stored name.
constexpr int kCheckFrames = 5000;

}  // namespace

void COMPANY_ACTIVE::on_start() { check(); }

void COMPANY_ACTIVE::on_update() {
  if (engine::frame_count() % kCheckFrames == 0) check();
}

void COMPANY_ACTIVE::check() {
  if (GAME::MY_COMPANY != 1) return;
  show(NAME1, true);
  set_enabled(false);
}

void COMPANY_NAME_TEXTMESH::on_enable() {
  GAME::MY_COMPANY_NAME = key::MY_COMPANY_NAME.get();
  if (auto* text = game_object().get_component<engine::Text3D>()) {
    // With ENG set and NAME clear, the second write wins and the company name shows.
    if (ENG) text->text = "Transport Company";
    if (!NAME) text->text = GAME::MY_COMPANY_NAME;
  }
  engine::destroy(this);
}

}  // namespace kovr
