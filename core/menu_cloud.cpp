// The menu's cloud panel: the load button's state, the upload and restore step lists and the restore offer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/gpgs_manager.h"
#include "core/menu_manager.h"
#include "core/transfer_data.h"
#include "platform/class_state.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui.h"

namespace kovr {

namespace {

const engine::InstanceFields menu_cloud_fields = engine::InstanceFields::of<MENU_MANAGER>(
    "MENU_MANAGER", {engine::member("LOAD_DATA_STRING", &MENU_MANAGER::LOAD_DATA_STRING)});

constexpr float kStepWait = 0.3f;  // real seconds between the steps of both lists
constexpr double kAnswerWait = 10.0;  // real seconds an upload waits for the cloud's answer

void show(const engine::Ref<engine::GameObject>& o) {
  if (o) o->set_active(true);
}

void hide(const engine::Ref<engine::GameObject>& o) {
  if (o) o->set_active(false);
}

bool holds_save(int status, const std::vector<std::uint8_t>& bytes) {
  return status == engine::game_services::STATUS_SUCCESS && !bytes.empty();
}

}  // namespace

std::vector<std::uint8_t> MENU_MANAGER::StringToBytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string MENU_MANAGER::BytesToString(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

void MENU_MANAGER::OPEN_GPG_UI() {
  // Grey until the cloud answers that it holds a save.
  auto set_load_button = [](MENU_MANAGER& menu, bool usable) {
    const engine::Color colour{1, 1, 1, usable ? 1.0f : 0.25f};
    if (auto* b = menu.LOAD_GAME_BTN ? menu.LOAD_GAME_BTN->get_component<engine::Button>() : nullptr)
      b->interactable = usable;
    if (auto* t = menu.LOAD_GAME_TXT ? menu.LOAD_GAME_TXT->get_component<engine::Text>() : nullptr) t->color = colour;
    for (const auto& icon : {menu.LOAD_GAME_ICON, menu.LOAD_GAME_ICON2})
      if (auto* i = icon ? icon->get_component<engine::Image>() : nullptr) i->color = colour;
  };
  set_load_button(*this, false);
  show(GPG_UI);
  GPGSManager::ReadSaveData(GPGSManager::kSaveName,
                            [self = ref_as<MENU_MANAGER>(), set_load_button](int status, const auto& bytes) {
                              if (self && holds_save(status, bytes)) set_load_button(*self, true);
                            });
}

void MENU_MANAGER::CLOSE_GPG_UI() { hide(GPG_UI); }

void MENU_MANAGER::OPEN_ACHIV() {
  engine::game_services::show_achievements();
  hide(GPG_UI);
}

void MENU_MANAGER::SAVE_GAME() {
  hide(GPG_UI);
  engine::start_sequence(*this, SAVE_TO_CLOUD_());
}

void MENU_MANAGER::LOAD_GAME_CLOUD() {
  hide(GPG_UI);
  hide(FIND_RESTORE_UI);
  show(GPG_RESTORE_UI);
}

void MENU_MANAGER::ACCEPT_RESTORE() {
  hide(GPG_RESTORE_UI);
  hide(FIND_RESTORE_UI);
  hide(GPG_UI);
  show(GPG_LOAD_GAME_PROGRESS_UI);
  GPGSManager::ReadSaveData(GPGSManager::kSaveName, [self = ref_as<MENU_MANAGER>()](int status, const auto& bytes) {
    if (!self) return;
    if (!holds_save(status, bytes)) {
      hide(self->GPG_LOAD_GAME_PROGRESS_UI);
      show(self->GPG_FALIED_UI);
      return;
    }
    self->LOAD_DATA_STRING = BytesToString(bytes);
    engine::start_sequence(*self, self->SAVE_TO_PLAYERPREFS());
  });
}

void MENU_MANAGER::CANCEL_RESTORE() {
  hide(GPG_UI);
  hide(GPG_RESTORE_UI);
  hide(FIND_RESTORE_UI);
}

void MENU_MANAGER::CLOSE_FALIED() { hide(GPG_FALIED_UI); }

// Every component starts again from the restored keys.
void MENU_MANAGER::CLOSE_FINISH() { engine::load_scene(0); }

void MENU_MANAGER::CLOSE_SAVE_GAME_CLOUD() {
  hide(GPG_UI);
  hide(GPG_SAVE_GAME_FINISH_UI);
}

void MENU_MANAGER::GOOGLE_ENTER_() { GPGSManager::Initialize(); }

void MENU_MANAGER::CHECK_RESTORE_OFFER() {
  if (!GPGSManager::IsAuthenticated()) return;
  GPGSManager::ReadSaveData(GPGSManager::kSaveName, [self = ref_as<MENU_MANAGER>()](int status, const auto& bytes) {
    if (self && holds_save(status, bytes)) show(self->FIND_RESTORE_UI);
  });
}

engine::Sequence MENU_MANAGER::SAVE_TO_CLOUD_() {
  hide(GPG_SAVE_GAME_FINISH_UI);
  show(GPG_SAVE_GAME_PROGRESS_UI);
  co_await engine::wait_real_seconds(kStepWait);

  if (auto* transfer = game_object().get_component<TRANSFER_DATA>()) transfer->LOCAL_SAVE();
  co_await engine::wait_real_seconds(kStepWait);

  // A store that never opened exports an empty document, which would wipe the cloud copy.
  auto answer = std::make_shared<std::optional<bool>>();
  bool sent = false;
  if (const engine::SaveStore& store = open_save_store(); store.is_open())
    sent = GPGSManager::WriteSaveData(StringToBytes(store.export_json()), [answer](bool ok) { *answer = ok; });
  co_await engine::wait_real_seconds(kStepWait);

  // Not signed in, nothing was sent and the local save is the upload's work.
  // A write that went out and failed (the cloud folder could not be made...)
  // is no success to show.
  if (sent) {
    // The frame keeps answer alive; the awaited condition only borrows it, as
    // GCC's coroutines mishandle owning captures in an awaited temporary.
    const std::optional<bool>* heard = answer.get();
    const double give_up_at = engine::real_time_since_startup() + kAnswerWait;
    co_await engine::wait_until(
        [heard, give_up_at] { return heard->has_value() || engine::real_time_since_startup() >= give_up_at; });
  }
  hide(GPG_SAVE_GAME_PROGRESS_UI);
  if (sent && !answer->value_or(false)) {
    engine::log("Cloud upload failed");
    show(GPG_FALIED_UI);
  } else {
    show(GPG_SAVE_GAME_FINISH_UI);
  }
}

engine::Sequence MENU_MANAGER::SAVE_TO_PLAYERPREFS() {
  auto fail = [this](const std::string& why) {
    engine::log("Cloud restore refused: " + why);
    hide(GPG_LOAD_GAME_PROGRESS_UI);
    show(GPG_FALIED_UI);
  };

  // The text is checked whole before anything local changes: a damaged or
  // foreign copy leaves the save file and the stored settings as they were.
  engine::SaveStore& store = open_save_store();
  if (!store.is_open()) {
    fail("the save file is not open");
    co_return;
  }
  const std::string previous = store.export_json();
  const bool was_dirty = store.dirty();
  std::string why;
  if (!store.import_json(LOAD_DATA_STRING, &why)) {
    fail("the cloud copy is not a save document (" + why + ")");
    co_return;
  }
  // An empty or partial document would zero the career key by key.
  if (const std::string missing = missing_save_key(store); !missing.empty()) {
    store.restore_unchanged(previous, was_dirty);
    fail("the cloud copy is not a whole save (it lacks \"" + missing + "\")");
    co_return;
  }
  if (!store.save()) {
    // The file keeps its previous content, which is the content put back.
    store.restore_unchanged(previous, was_dirty);
    fail("the save file could not be written (" + store.last_error() + ")");
    co_return;
  }
  co_await engine::wait_real_seconds(kStepWait);

  auto* transfer = game_object().get_component<TRANSFER_DATA>();
  if (!transfer || !transfer->LOCAL_LOAD()) {
    fail("the stored settings could not be written");
    co_return;
  }
  co_await engine::wait_real_seconds(kStepWait);

  hide(GPG_LOAD_GAME_PROGRESS_UI);
  show(GPG_LOAD_GAME_FINISH_UI);
}

}  // namespace kovr
