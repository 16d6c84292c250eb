// The game test fixture: temporary data folders and a Session per test.
#include "tests/support/game_fixture.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "story_police_events/mission_manager.h"

namespace fs = std::filesystem;

// mkdtemp writes the chosen name over the six X's, so it needs a writable, null-terminated buffer,
// which the vector provides. If it fails, the assertion returns before folder_ is set and before
// boot().
void GameFixture::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "kovr-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  ASSERT_NE(mkdtemp(name.data()), nullptr) << "cannot make a temporary folder from " << pattern;
  folder_ = name.data();
  boot();
}

void GameFixture::TearDown() {
  fail_on_scene_data_errors();
  // The session goes first, while the engine and the folder it was started on still exist.
  session_.reset();
  engine::reset_engine();
  engine::stored_settings().reset();
  std::error_code ec;
  // folder_ is empty when SetUp() failed early. Passing ec keeps a failed removal from throwing
  // out of the teardown.
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

void GameFixture::boot(const std::string& scene) {
  fail_on_scene_data_errors();  // the new process forgets them
  runner::SessionOptions options;
  options.data_folder = folder_;
  options.seed = seed();
  // Destroys the old session before the next is built; assignment alone would construct the new
  // one while the old was still alive.
  session_.reset();
  session_ = std::make_unique<runner::Session>(options);
  runner::StepResult r = session_->boot();
  // A failed assertion leaves boot() only, so the calling test runs on unless it checks for a
  // fatal failure itself.
  ASSERT_TRUE(r.ok) << r.message;
  if (!scene.empty()) {
    r = session_->load(scene);
    ASSERT_TRUE(r.ok) << r.message;
  }
}

void GameFixture::hold_story_calls() {
  auto* story = engine::find_component<kovr::MISSION_MANAGER>();
  ASSERT_NE(story, nullptr) << "the driving scene's story scheduler";
  story->set_enabled(false);
}

void GameFixture::frames(int count) { session_->frames(count); }

void GameFixture::seconds(double real_seconds) { session_->wait(real_seconds); }

void GameFixture::click(const std::string& path) {
  runner::StepResult r = session_->click(path);
  ASSERT_TRUE(r.ok) << r.message;
}

void GameFixture::press(const std::string& key) { session_->key(key); }

void GameFixture::hold(const std::string& input, const runner::Value& value, double real_seconds) {
  runner::StepResult r = session_->hold(input, value, real_seconds);
  ASSERT_TRUE(r.ok) << r.message;
}

runner::Value GameFixture::field(const std::string& name) {
  std::string error;
  auto v = session_->field_value(name, error);
  if (!v) {
    // The failure is not fatal: the test goes on with an empty string value in place of the field.
    ADD_FAILURE() << error;
    return runner::Value(std::string());
  }
  return *v;
}

std::string GameFixture::field_text(const std::string& name) {
  std::string error;
  std::string text = session_->field_text(name, error);
  if (!error.empty()) ADD_FAILURE() << error;
  return text;
}

int GameFixture::key_int(const std::string& key) const { return engine::stored_settings().get_int(key); }

float GameFixture::key_float(const std::string& key) const { return engine::stored_settings().get_float(key); }

std::string GameFixture::key_string(const std::string& key) const { return engine::stored_settings().get_string(key); }

bool GameFixture::visible(std::string_view path) {
  engine::GameObject* o = engine::find_any(path);
  // A missing object reads as false just as a hidden one does; call require() first where the
  // difference matters.
  return o && o->active_in_hierarchy();
}

bool GameFixture::run_until(const std::function<bool()>& done, int max_frames, const std::string& what) {
  for (int i = 0; i < max_frames; ++i) {
    if (done()) return true;
    frames(1);
  }
  // One last check after the final frame: with max_frames of 3, `done` is asked up to four times
  // around three frames, and with 0 it is asked once.
  if (done()) return true;
  ADD_FAILURE() << what << " did not hold within " << max_frames << " frames";
  return false;
}

void GameFixture::fail_on_scene_data_errors() {
  for (const std::string& e : engine::take_scene_data_errors()) ADD_FAILURE() << e;
}

namespace {
// Thrown by require(): GoogleTest reports it and ends the test, where the
// missing object would otherwise be dereferenced.
struct RequiredObjectMissing : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

void GameFixture::missing(const std::string& what) {
  // Recorded before the throw, so the test counts as failed even if something catches the
  // exception. The throw also keeps the noreturn promise that lets require() dereference its
  // pointer afterwards.
  ADD_FAILURE() << what;
  throw RequiredObjectMissing(what);
}
