// The game-services account: silent sign-in, achievements, and saved games kept in the cloud.
//
// Headless: the knob "signed_in" decides whether a sign-in succeeds, and the
// cloud is a folder (data_folder()/"cloud" unless "cloud_dir" or
// set_cloud_folder names another, so two data folders can share one cloud).
// Each saved game is "<name>.bin" with its metadata beside it in
// "<name>.json". The knob "cloud_status" makes every saved-game request
// answer that status instead (1 is normal). All answers come from the frame
// loop, in the order the requests were made; a request does its work when it
// answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/wall_clock.h"

namespace engine::game_services {

// Sign-in status.
inline constexpr int SIGN_IN_SUCCESS = 0;
inline constexpr int SIGN_IN_FAILED = 2;

// Saved-game request status.
inline constexpr int STATUS_SUCCESS = 1;
inline constexpr int STATUS_INTERNAL_ERROR = -2;
inline constexpr int STATUS_AUTHENTICATION_ERROR = -3;
inline constexpr int STATUS_BAD_INPUT_ERROR = -4;

// "success", "authentication error"... ("status N" when unknown).
std::string status_name(int status);

void set_debug_log(bool on);
bool debug_log();

// Answers SIGN_IN_SUCCESS or SIGN_IN_FAILED on a later frame; the player is
// authenticated from that answer on.
void authenticate_silently(std::function<void(int status)> callback);
bool authenticated();
int sign_in_attempts();

// ---- achievements ---------------------------------------------------------

// Kept per id: the highest progress reported and the number of reports, so
// reporting every frame costs one map update. The callback, when given,
// hears on a later frame whether the report reached a signed-in account
// (the knob "achievements_refused" makes every report fail).
void report_progress(const std::string& achievement_id, double progress, std::function<void(bool success)> callback);
struct AchievementRecord {
  double progress = 0;
  int reports = 0;
};
std::optional<AchievementRecord> achievement(const std::string& achievement_id);
std::size_t achievements_reported();
void show_achievements();
int achievements_shown();

// ---- saved games ----------------------------------------------------------

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictStrategy { UseLongestPlaytime, UseMostRecentlySaved };

struct SavedGameMetadata {
  std::string name;
  std::string description;
  double total_played_seconds = 0;
  DateTime last_modified;
  bool valid() const { return !name.empty(); }
};

using OpenCallback = std::function<void(int status, const SavedGameMetadata& metadata)>;
using ReadCallback = std::function<void(int status, const std::vector<std::uint8_t>& bytes)>;
using CommitCallback = std::function<void(int status, const SavedGameMetadata& metadata)>;

// Opens the named saved game, creating an empty one when there is none; a
// conflicting copy is settled by the strategy and the loser removed.
void open_with_automatic_conflict_resolution(const std::string& name, DataSource source, ConflictStrategy strategy,
                                             OpenCallback callback);
void read_binary_data(const SavedGameMetadata& metadata, ReadCallback callback);
// Replaces the saved game's bytes; the description and the total played time
// are taken as given, the last-modified time is now.
void commit_update(const SavedGameMetadata& metadata, const std::string& description, double played_time_seconds,
                   std::vector<std::uint8_t> bytes, CommitCallback callback);

// Empty: data_folder()/"cloud" at the time of each request.
void set_cloud_folder(const std::filesystem::path& folder);
std::filesystem::path cloud_folder();
// Tests: a second copy of the saved game, made on another device, that the
// next open must settle.
void plant_conflict(const std::string& name, const std::vector<std::uint8_t>& bytes, double played_seconds);
int commits();

}  // namespace engine::game_services
