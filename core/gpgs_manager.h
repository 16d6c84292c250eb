// The game-services wrapper: sign-in, achievements and the cloud saved game "Save".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/wall_clock.h"

namespace kovr {

// Static only: the sign-in and the one cloud saved game.
class GPGSManager : public engine::Component {
 public:
  using OpenCallback = std::function<void(int status, const engine::game_services::SavedGameMetadata& metadata)>;
  using ReadCallback = std::function<void(int status, const std::vector<std::uint8_t>& bytes)>;

  static constexpr const char* kSaveName = "Save";

  // Set by a successful sign-in: the saved-game requests may go out.
  static inline bool savedGameClient = false;
  // The open cloud saved game: set by a successful open and by every
  // commit's answer (none after a failed commit, so the next write opens).
  static inline std::optional<engine::game_services::SavedGameMetadata> currentMetadata;
  // Played time is counted from here to the next commit.
  static inline engine::DateTime startDateTime;

  static bool IsAuthenticated();
  // A silent sign-in, and the play clock starts.
  static void Initialize();
  static void Auth(int status);

  // Not signed in: the callback hears the authentication error at once.
  static void OpenSaveData(const std::string& name, OpenCallback callback);
  static void OpenSaveData_NEW(const std::string& name, OpenCallback callback);
  // The saved game's bytes, or a failure status with none.
  static void ReadSaveData(const std::string& name, ReadCallback callback);
  // Commits the bytes to the cloud saved game; does nothing when not signed in.
  // False when nothing was sent; otherwise done, when given, hears on a later
  // frame whether the write reached the cloud.
  using WriteCallback = std::function<void(bool written)>;
  static bool WriteSaveData(const std::vector<std::uint8_t>& bytes, WriteCallback done = {});

 private:
  static void Commit(const std::vector<std::uint8_t>& bytes, long long span_seconds, WriteCallback done);
};

}  // namespace kovr
