// One headless run of the game: boot into a data folder, then the steps scripts and tests drive.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/class_state.h"

namespace runner {

using Value = engine::FieldValue;

enum class Compare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<Compare> compare_from_text(std::string_view text);
std::string_view compare_text(Compare op);

// What a step did: ok (with the printed text for a print), or why it failed.
struct StepResult {
  bool ok = true;
  std::string message;

  static StepResult pass(std::string text = {}) { return {true, std::move(text)}; }
  static StepResult fail(std::string why) { return {false, std::move(why)}; }
};

struct SessionOptions {
  std::filesystem::path data_folder = std::filesystem::current_path() / "kovr-data";
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> cloud_folder;
  bool fresh = false;  // empty the data folder before booting
  // Every shown and hidden object on a line of its own; otherwise one line per
  // frame and kind, with the count and the folder they share.
  bool verbose = false;
};

// Teleport stays this close to the origin (metres) on every axis, far past any
// map and short of where a float loses the metre; the yaw within ten turns.
inline constexpr double max_world_coordinate = 100000;
inline constexpr double max_teleport_yaw = 3600;

// The name the player's truck object has in every driving scene.
inline constexpr std::string_view player_truck_name = "KOVR_MAIN";

class Session {
 public:
  // With a transcript the session reports scene loads, shown and hidden
  // objects, the game's log lines and settings saves to it.
  explicit Session(SessionOptions options, std::ostream* transcript = nullptr);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // A fresh process on the data folder, then scene 0 (when there is one) built.
  StepResult boot();

  // Fails when the scene's data has a mistake (engine::scene_data_error).
  StepResult load(const std::string& scene);
  StepResult expect_scene(const std::string& scene);
  StepResult platform(const std::string& knob, const Value& value);
  void frames(int count);
  void wait(double unscaled_seconds);
  // Runs frames until the field compares as asked (checked before the first
  // frame too); fails when unscaled_seconds pass first or the values cannot compare.
  StepResult wait_until(const std::string& field, Compare op, const Value& expected, double unscaled_seconds);
  StepResult click(const std::string& path);
  // The player's typing into a shown input field: its text, then the end of editing.
  StepResult type(const std::string& path, const std::string& text);
  void key(const std::string& name);
  // gas, brake, steer, handbrake: the driving controls; another name with a
  // true/false value: a held button; with a number: a named axis.
  StepResult hold(const std::string& input, const Value& value, double unscaled_seconds);
  StepResult teleport(float x, float y, float z, float yaw_degrees);
  // Drives the player's truck along the roads to a place of the road table or
  // to the object at an absolute path, through the player's controls, frame by
  // frame; fails when it cannot get there within `game_seconds` (below 0: a
  // bound from the route's length). runner/autopilot.cpp.
  StepResult drive_to(const std::string& goal, double game_seconds);
  // The current frame's picture as a PNG file; a relative path is in the data folder.
  StepResult screenshot(const std::string& file);

  StepResult set_key(const std::string& key, const Value& value);
  // "CLASS.FIELD" or "OBJECT_PATH:COMPONENT.FIELD".
  StepResult set_field(const std::string& field, const Value& value);

  StepResult print_field(const std::string& field);
  StepResult print_key(const std::string& key);
  StepResult print_visible(const std::string& path);
  // Every key the store holds whose name begins with prefix, one a line.
  StepResult list_keys(const std::string& prefix);

  // Expectations count towards passed() and failed().
  StepResult expect_field(const std::string& field, Compare op, const Value& expected);
  StepResult expect_key(const std::string& key, Compare op, const Value& expected);
  StepResult expect_visible(const std::string& path);
  StepResult expect_hidden(const std::string& path);
  // Nothing is at the path, hidden or not (destroyed, or never built).
  StepResult expect_gone(const std::string& path);
  // The PNG file is a picture of the screen's size, and the object at `path`
  // shows in it: its pixel, through the main camera, differs from the ground's
  // beside it.
  StepResult expect_image_shows(const std::string& file, const std::string& path);

  // The field's value as the runner compares it (nothing for types it cannot
  // compare, such as vectors); `error` says why when the field is not there.
  std::optional<Value> field_value(const std::string& field, std::string& error) const;
  // The field as print shows it; empty with `error` set when it is not there.
  std::string field_text(const std::string& field, std::string& error) const;
  // The stored key as the value it holds; nothing when the key is missing.
  std::optional<Value> key_value(const std::string& key) const;

  // The application ends normally here (the end of a script, the shell's
  // quit): the stores save what they hold, as a player's quit does. A run
  // that is killed never gets here.
  void quit();

  // Reports to the transcript the outcomes of the settings saves made since
  // the last call: saved, or failed with why; a save still being written is
  // reported once its write is done (the steps call it after every frame).
  void report_saves();
  // Frames, game time (scaled), unscaled time (the frame intervals' sum), the
  // wall time since the boot, the scene and the expectations' counts.
  std::string summary() const;

  // The game itself quit (engine::application().quit_requested): no frame
  // runs after it, and a script's remaining lines do not run.
  bool game_quit() const;

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  const SessionOptions& options() const { return options_; }

 private:
  StepResult count(StepResult r);
  void step(int frames);
  void step_unscaled_seconds(double seconds);
  void say(const std::string& line) const;
  void note_shown(const std::string& path, bool active);
  // Writes the shown and hidden lines held back, ahead of any other line.
  void flush_shown() const;
  std::filesystem::path in_data_folder(const std::string& file) const;

  SessionOptions options_;
  std::ostream* transcript_;
  int passed_ = 0;
  int failed_ = 0;
  std::size_t journal_seen_ = 0;
  // The summary's wall time counts from the boot.
  std::chrono::steady_clock::time_point wall_start_ = std::chrono::steady_clock::now();
  // Writes since the last save, so a save can tell what it stored.
  std::map<std::string, std::string> unsaved_;
  // Saves whose outcome is not reported yet: their journal entry and keys.
  struct PendingSave {
    std::size_t entry;
    std::map<std::string, std::string> keys;
  };
  std::vector<PendingSave> pending_saves_;
  // Objects shown or hidden this frame, by kind, not yet written.
  struct ShownBatch {
    long long frame;
    bool active;
    std::vector<std::string> paths;
  };
  mutable std::vector<ShownBatch> shown_batches_;
};

// True when `value` is a number (bool excluded) and writes it as a double.
bool number_of(const Value& value, double& out);
// Compares by the rules of `expect`: numbers numerically (decimals to float
// precision), text by bytes, true/false only for == and !=. False with
// `error` set when the two cannot be compared.
bool compare_values(const Value& actual, Compare op, const Value& expected, bool& holds, std::string& error);

}  // namespace runner
