// The driving scene ready for a service visit: the truck at home past its first task, let go after the fade, and put down where a test wants it.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/screen_fader.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"

class ServiceFixture : public GameFixture {
 protected:
  // Loads "CARRER" and waits until the truck is free to move; keys a test
  // wants stored must be written before.
  void load_driving() {
    engine::stored_settings().set_int("ZADANIE_0", 1);
    engine::stored_settings().set_int("START_POSITION", 1);
    ASSERT_TRUE(session().load("CARRER").ok);
    truck = &require("/KOVR_MAIN");
    run_until([] { return kovr::ScreenFader::YES; }, 1200, "the fade-in");
    frames(2);  // the truck is let go once the fade has cleared
    home = truck->transform().position();
  }
  // The truck put down at rest, facing as `facing` does, and left to settle.
  void put_truck(const engine::Vec3& at, const engine::Transform& facing) {
    truck->transform().set_position_and_rotation(at, facing.rotation());
    truck->get_component<engine::Rigidbody>()->set_velocity({});
    frames(2);
  }
  // Onto a service point's zone, or back home.
  void park(const engine::Component& point, bool at_point) {
    put_truck(at_point ? point.transform().position() + engine::Vec3{0, 1.2f, 0} : home, point.transform());
  }

  // Whether the stop-engine button at `stop_button` shows within `max_frames`.
  bool button_shows_within(std::string_view stop_button, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
      if (visible(stop_button)) return true;
      frames(1);
    }
    return false;
  }

  engine::GameObject* truck = nullptr;
  engine::Vec3 home;
};
