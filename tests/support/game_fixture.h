// A test fixture that runs the game headless like `kovr play`: its own data folder, a seeded boot, steps and reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/engine.h"
#include "runner/session.h"

class GameFixture : public ::testing::Test {
 protected:
  // A fresh temporary data folder and a booted game (scene 0, when there is one).
  void SetUp() override;
  // Ends the run and removes the folder.
  void TearDown() override;

  // The random seed of every boot; override for another one.
  virtual std::uint64_t seed() const { return 1; }

  // A new process on the same data folder (what was saved stays), then the
  // scene loaded and built when one is given.
  void boot(const std::string& scene = {});
  void frames(int count);
  void seconds(double real_seconds);
  // Fails the test unless the click lands; a frame runs after it.
  void click(const std::string& path);
  void press(const std::string& key);
  void hold(const std::string& input, const runner::Value& value, double real_seconds);

  // "CLASS.FIELD" or "OBJECT_PATH:COMPONENT.FIELD"; fails the test when it is not there.
  runner::Value field(const std::string& name);
  std::string field_text(const std::string& name);
  int key_int(const std::string& key) const;
  float key_float(const std::string& key) const;
  std::string key_string(const std::string& key) const;

  // Shown in the hierarchy; found by path or name, hidden or not.
  static bool visible(std::string_view path);
  // The component of the object at path, or none.
  template <class T>
  T* at(const std::string& path) const {
    engine::GameObject* o = engine::find_any(path);
    return o ? o->get_component<T>() : nullptr;
  }
  // The object at path (T = GameObject) or its component T, hidden or not.
  // Missing, it fails the test naming the path and ends it.
  template <class T = engine::GameObject>
  static T& require(std::string_view path) {
    engine::GameObject* o = engine::find_any(path);
    if (!o) missing("nothing at " + std::string(path));
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return *o;
    } else {
      T* c = o->get_component<T>();
      if (!c) missing("no " + engine::short_type_name(typeid(T)) + " on " + std::string(path));
      return *c;
    }
  }
  // Runs frames until `done` holds, checking before each frame; fails the
  // test when `max_frames` frames pass first. Returns whether it held.
  bool run_until(const std::function<bool()>& done, int max_frames, const std::string& what = "the condition");

  // The driving scene's next story call held off for the rest of the run, for
  // tests of other things that drive for long or from a new game.
  static void hold_story_calls();

  // Fails the test once per scene-data error recorded since the last call;
  // TearDown and boot() call it.
  static void fail_on_scene_data_errors();

  runner::Session& session() { return *session_; }
  const std::filesystem::path& data_folder() const { return folder_; }

 private:
  [[noreturn]] static void missing(const std::string& what);

  std::filesystem::path folder_;
  std::unique_ptr<runner::Session> session_;
};
