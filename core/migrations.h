// The one-time version migrations of the stored key set, run at every menu start before the first-launch check.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/stored_key_names.h"
#include "core/stored_keys.h"

namespace kovr {

// An int written to one key, or to the members from..to of a family.
struct MigrationWrite {
  const IntKey* key = nullptr;
  const IntFamily* family = nullptr;
  int from = no_index;
  int to = no_index;
  int value = 0;
};

// Runs once per install: while its marker key reads 0, writes its list in
// order, then sets the marker to 1.
struct VersionMigration {
  const IntKey* marker = nullptr;
  std::span<const MigrationWrite> writes = {};
};

// In the order they run.
std::span<const VersionMigration> version_migrations();

// Runs every migration whose marker reads 0 and returns their markers in
// order. Saves nothing: the first-launch save or a later one carries it.
std::vector<std::string_view> run_version_migrations();

}  // namespace kovr
