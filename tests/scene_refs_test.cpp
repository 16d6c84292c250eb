// Kept lookups of a referenced object's components.
#include <gtest/gtest.h>

#include "core/scene_refs.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// Checks that one KeptComponent keeps giving the right answer as the reference passed to it moves
// between objects, loses its component, gains a new one or is empty. The steps build on each
// other, each starting from what the last lookup left.
class SceneRefsTest : public GameFixture {};

TEST_F(SceneRefsTest, AKeptComponentFollowsItsReferenceAndLooksAgainOnceTheComponentIsGone) {
  auto& a = engine::create_object("KEPT_A");
  auto& b = engine::create_object("KEPT_B");
  auto* first = &a.add_component<engine::Image>();
  auto* other = &b.add_component<engine::Image>();
  engine::Ref<engine::GameObject> ref = a.ref();
  KeptComponent<engine::Image> kept;
  EXPECT_EQ(kept.of(ref), first);
  ref = b.ref();
  EXPECT_EQ(kept.of(ref), other) << "the reference points elsewhere";
  // Back to the first object, so that the component destroyed next is the one being kept.
  ref = a.ref();
  EXPECT_EQ(kept.of(ref), first);
  engine::destroy(first);
  frames(1);
  EXPECT_EQ(kept.of(ref), nullptr);
  auto* second = &a.add_component<engine::Image>();
  EXPECT_EQ(kept.of(ref), second) << "a component added later is found";
  EXPECT_EQ(kept.of(engine::Ref<engine::GameObject>{}), nullptr);
}

}  // namespace
}  // namespace kovr
