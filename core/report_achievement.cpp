// The one achievement call: the role's slot looked up in the configured table and reported at full progress.
#include "core/report_achievement.h"

#include <string>
#include <vector>

#include "platform/class_state.h"
#include "platform/game_services.h"

namespace kovr {

namespace {

// Slots the service confirmed in this run, and slots whose report is still
// unanswered; a second report of a full achievement changes nothing there.
std::vector<bool> sent_slots;
std::vector<bool> pending_slots;

const engine::ClassState report_achievement_state{"REPORT_ACHIEVEMENT", {
    engine::field("sent_slots", sent_slots),
    engine::field("pending_slots", pending_slots),
}};

struct SlotIndex {
  std::vector<std::vector<int>> by_role;  // role -> index -> slot, -1 where none
  std::vector<std::string> ids;           // by slot, kept as the account's call takes them
};

const SlotIndex& slot_index() {
  static const SlotIndex index = [] {
    SlotIndex s;
    for (const AchievementSlot& slot : achievement_slots()) {
      const auto role = static_cast<std::size_t>(slot.role);
      if (s.by_role.size() <= role) s.by_role.resize(role + 1);
      auto& indexes = s.by_role[role];
      if (indexes.size() <= static_cast<std::size_t>(slot.index)) indexes.resize(slot.index + 1, -1);
      indexes[slot.index] = static_cast<int>(s.ids.size());
      s.ids.emplace_back(slot.id);
    }
    return s;
  }();
  return index;
}

int slot_of(AchievementRole role, int index) {
  const SlotIndex& s = slot_index();
  const auto r = static_cast<std::size_t>(role);
  if (index < 0 || r >= s.by_role.size() || static_cast<std::size_t>(index) >= s.by_role[r].size()) return -1;
  return s.by_role[r][index];
}

}  // namespace

std::string_view achievement_id(AchievementRole role, int index) {
  const int slot = slot_of(role, index);
  return slot < 0 ? std::string_view() : std::string_view(slot_index().ids[slot]);
}

void REPORT_ACHIEVEMENT(AchievementRole role, int index) {
  const int slot = slot_of(role, index);
  if (slot < 0) return;
  if (sent_slots.empty()) {
    sent_slots.resize(slot_index().ids.size(), false);
    pending_slots.resize(slot_index().ids.size(), false);
  }
  if (sent_slots[slot] || pending_slots[slot]) return;
  pending_slots[slot] = true;
  // Only the service's answer marks the slot; a report it refused goes out
  // again with the next report of the slot.
  engine::game_services::report_progress(slot_index().ids[slot], 100.0, [slot](bool success) {
    if (static_cast<std::size_t>(slot) >= pending_slots.size()) return;  // a new run began meanwhile
    pending_slots[slot] = false;
    if (success) sent_slots[slot] = true;
  });
}

}  // namespace kovr
