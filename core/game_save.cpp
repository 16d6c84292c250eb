// GAME's save: the truck's pose, the map and the profile into the stored settings, then the save file and the cloud copy.
#include <memory>

#include "core/game.h"
#include "core/game_config.h"
#include "core/gpgs_manager.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "core/stored_keys.h"
#include "core/transfer_data.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/stored_settings.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

// Right after a 3 h or 18 h jump the clock can read 24..41 for a few frames;
// the stored hour is where the next drive starts, so it is kept in 0..23.
int clock_hour() {
  int h = SKY_TIME_MODULE::GAME_HOUR % 24;
  return h < 0 ? h + 24 : h;
}

// The truck's pose as the next drive's placement reads it; the small lift
// keeps the wheels from starting inside the ground.
void write_pose_and_map() {
  engine::GameObject* truck = GAME::PLAYER.get();
  if (truck && !truck->destroy_pending()) {
    const engine::Vec3 p = truck->transform().position();
    key::POS_X.set(p.x);
    key::POS_Y.set(p.y + 0.1f);
    key::POS_Z.set(p.z);
    key::ROT.set(engine::wrap_degrees(truck->transform().euler_angles().y));
  }
  key::CURRENT_MAP.set(MAP_CHANGER::CURRENT_MAP_SNOW ? 1 : 0);
}

// Every key below that WRITE_PROFILE and write_pose_and_map write on every
// save: not the pose (no truck, no pose) and not the simulator-only skills.
constexpr std::string_view kEverySave[] = {
    "CURRENT_MAP", "CURRENT_TIME", "PLAYER_LEVEL", "PLAYER_XP", "LICENSE", "PLAYER_DRIVER_STATUS", "PLAYER_POINTS",
    "PLAYER_XP_ELOQ", "PLAYER_XP_LIDER", "PLAYER_XP_ANTIC",
    "ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_", "DVORN_LEVEL_", "RUL_LEVEL_", "KUZOV_LEVEL_",
    "HAND_BRAKE_", "PLAYER_RUST", "ANTIDIRT", "KOVR_MAIN_DIRT", "KOVR_WHEEL_DIRT", "KOVR_KUZOV_DIRT",
    "PLAYER_SLEEP", "PLAYER_MONEY", "BENZIN_ALL", "BENZIN_CURRENT", "BENZIN_DOUBLEBAK", "PLAYER_KILOMETER_ALL",
    "DTP_ALL", "RESPECT",
};

}  // namespace

std::span<const std::string_view> keys_every_save_writes() { return kEverySave; }

std::string missing_save_key(const engine::SaveStore& store) {
  for (std::string_view k : kEverySave) {
    const std::string key(k);
    bool held = false;
    switch (key_type(key).value_or(KeyType::Int)) {
      case KeyType::Int: held = store.has_int(key); break;
      case KeyType::Float: held = store.has_float(key); break;
      case KeyType::String: held = store.has_string(key); break;
    }
    if (!held) return key;
  }
  return {};
}

void GAME::WRITE_PROFILE() {
  key::CURRENT_TIME.set(clock_hour());
  key::PLAYER_LEVEL.set(PLAYER_LEVEL);
  key::PLAYER_XP.set(PLAYER_XP);
  key::LICENSE.set(PLAYER_LICENSE);
  key::PLAYER_DRIVER_STATUS.set(PLAYER_DRIVER_STATUS);
  key::PLAYER_POINTS.set(XP_POINTS);
  // Arcade mode lends 2 and 2 for its run; the career's own skills stay stored.
  if (ARCADE_MODE == 0) {
    key::PLAYER_XP_ECO.set(PLAYER_XP_ECO);
    key::PLAYER_XP_STAMINA.set(PLAYER_XP_STAMINA);
  }
  key::PLAYER_XP_ELOQ.set(PLAYER_XP_ELOQ);
  key::PLAYER_XP_LIDER.set(PLAYER_XP_LIDER);
  key::PLAYER_XP_ANTIC.set(PLAYER_XP_ANTIC);
  key::ENGINE_LEVEL_.set(DAMAGE_SYSTEM::ENGINE_LEVEL);
  key::GEAR_LEVEL_.set(DAMAGE_SYSTEM::GEAR_LEVEL);
  key::BRAKE_LEVEL_.set(DAMAGE_SYSTEM::BRAKE_LEVEL);
  key::LIGHTS_LEVEL_.set(DAMAGE_SYSTEM::LIGHTS_LEVEL);
  key::DVORN_LEVEL_.set(DAMAGE_SYSTEM::DVORN_LEVEL);
  key::RUL_LEVEL_.set(DAMAGE_SYSTEM::RUL_LEVEL);
  key::KUZOV_LEVEL_.set(DAMAGE_SYSTEM::KUZOV_LEVEL);
  key::HAND_BRAKE_.set(BRAKE_::DAMAGED);
  key::PLAYER_RUST.set(RUST_LEVEL);
  key::ANTIDIRT.set(ANTI_DIRT);
  key::KOVR_MAIN_DIRT.set(KOVR_DIRT_ALPHA);
  key::KOVR_WHEEL_DIRT.set(WHEELS_DIRT_ALPHA);
  key::KOVR_KUZOV_DIRT.set(KUZOV_DIRT_ALPHA);
  key::PLAYER_SLEEP.set(SLEEP);
  key::PLAYER_MONEY.set(PLAYER_MONEY);
  key::BENZIN_ALL.set(BENZIN_ALL);
  key::BENZIN_CURRENT.set(BENZIN_CURRENT);
  key::BENZIN_DOUBLEBAK.set(BENZIN_DOUBLEBAK);
  key::PLAYER_KILOMETER_ALL.set(KILOMETER_ALL);
  key::DTP_ALL.set(DTP_ALL);
  key::RESPECT.set(RESPECT);
}

// The player sees the icon whatever happens. The frame makes both texts and
// seals the file; the disk writes follow off the frame in this order, and the
// log line comes with their real outcome: a failed save is not reported as
// done, and a save file that was not written is not sent to the cloud, so the
// cloud keeps the last good copy.
void GAME::SAVE_GAME_() {
  if (SAVE_GAME_OBJ) SAVE_GAME_OBJ->set_active(true);
  write_pose_and_map();
  WRITE_PROFILE();
  // Both writes report in queue order, so the settings' outcome is known
  // when the file's comes.
  auto settings_saved = std::make_shared<bool>(false);
  engine::stored_settings().save_in_background([settings_saved](bool saved) { *settings_saved = saved; });

  auto* transfer = game_object().get_component<TRANSFER_DATA>();
  auto file_done = [settings_saved](bool written, const std::string& document) {
    if (!written) {
      engine::log(std::string("save: ") + kSaveFileName + " was not written; the cloud copy is left as it was");
      return;
    }
    // The cloud text is the document just written; it goes only when it will be sent.
    if (GPGSManager::IsAuthenticated() && GPGSManager::savedGameClient)
      GPGSManager::WriteSaveData(StringToBytes(document));
    if (*settings_saved)
      engine::log("Game saved");
    else
      engine::log("save: the stored settings were not written; the save file holds this save");
  };
  if (transfer)
    transfer->local_save_in_background(std::move(file_done));
  else
    file_done(false, {});
}

void GAME::SAVE_GAME_CLOUD() { SAVE_GAME_(); }

std::vector<std::uint8_t> GAME::StringToBytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace kovr
