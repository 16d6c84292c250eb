// The version migrations as data, and the loop that runs them.
#include "core/migrations.h"

#include <array>
#include <string>


namespace kovr {
namespace {

// The snow map's progress, cleared for installs from before it existed.
constexpr auto snow_map_reset = std::to_array<MigrationWrite>({
    {.key = &key::CURRENT_MAP, .value = 0},
    {.key = &key::TUTORIAL_2, .value = 0},
    {.family = &key::REGION_, .from = 0, .to = 5, .value = 0},
    {.family = &key::REGION_0_, .from = 2, .to = 4, .value = 0},
    {.family = &key::REGION_0_, .from = 7, .to = 8, .value = 0},
    {.family = &key::REGION_1_, .from = 2, .to = 4, .value = 0},
    {.family = &key::REGION_1_, .from = 7, .to = 8, .value = 0},
    {.family = &key::REGION_2_, .from = 2, .to = 2, .value = 0},
    {.family = &key::REGION_2_, .from = 4, .to = 4, .value = 0},
    {.family = &key::REGION_2_, .from = 6, .to = 7, .value = 0},
    {.family = &key::REGION_3_, .from = 1, .to = 8, .value = 0},
    {.family = &key::REGION_4_, .from = 2, .to = 2, .value = 0},
    {.family = &key::REGION_4_, .from = 4, .to = 4, .value = 0},
    {.family = &key::REGION_4_, .from = 7, .to = 7, .value = 0},
    {.family = &key::REGION_5_, .from = 1, .to = 7, .value = 0},
    {.family = &key::PAZL_PART, .from = 0, .to = 24, .value = 0},
});

// The loop writes this without reading the old value, so an install that had stored 0 here is
// switched to 1 when the migration runs.
constexpr auto weather_effects_on = std::to_array<MigrationWrite>({
    {.key = &key::WEATHER_EFFECTS, .value = 1},
});

// The hill-climb levels, relocked with the first level of each season page open.
constexpr auto hill_levels_reset = std::to_array<MigrationWrite>({
    {.family = &key::HILL, .from = 0, .to = 67, .value = 0},
    {.family = &key::HILL, .from = 0, .to = 0, .value = 1},
    {.family = &key::HILL, .from = 22, .to = 22, .value = 1},
    {.family = &key::HILL, .from = 44, .to = 44, .value = 1},
});

// Array order decides the run order, not the number in the marker's name: FIRST_LAUNCH_9 goes
// before 7 and 8. The spans point at the constexpr arrays above, which live as long as the
// program.
constexpr auto migrations = std::to_array<VersionMigration>({
    {.marker = &key::FIRST_LAUNCH_9, .writes = snow_map_reset},
    {.marker = &key::FIRST_LAUNCH_7, .writes = weather_effects_on},
    {.marker = &key::FIRST_LAUNCH_8, .writes = hill_levels_reset},
});

}  // namespace

std::span<const VersionMigration> version_migrations() { return migrations; }

std::vector<std::string_view> run_version_migrations() {
  std::vector<std::string_view> ran;
  for (const VersionMigration& m : migrations) {
    // A nonzero marker means the list was already written. Markers are dereferenced unchecked, so
    // an entry in the table must name one.
    if (m.marker->get() != 0) continue;
    // List order matters: hill_levels_reset writes 0 to 0..67 and then 1 to 0, 22 and 44. In the
    // reverse order those three would end at 0.
    for (const MigrationWrite& w : m.writes) {
      if (w.key) w.key->set(w.value);
      // Both ends are included: from 2 to 4 writes members 2, 3 and 4, and from equal to to writes
      // a single member.
      if (w.family)
        for (int n = w.from; n <= w.to; ++n) (*w.family)[n].set(w.value);
    }
    // Set after the writes, so a marker of 1 implies that the whole list was applied.
    m.marker->set(1);
    ran.push_back(m.marker->name());
  }
  return ran;
}

}  // namespace kovr
