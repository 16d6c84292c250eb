// The registry of declared stored keys and the nearest-name lookup.
#include "platform/declared_keys.h"

#include <algorithm>

namespace engine {
namespace {

// Collects the stored keys that other code declares and answers exact and nearest-name lookups
// over one list sorted by name. A declaration only stores a function; the first lookup after it
// runs that function, appends its keys and sorts again. Pointers and references handed out go into
// that list, so a lookup that merges further declarations may leave them stale.
struct Registry {
  std::vector<std::function<std::vector<DeclaredKey>()>> sources;
  std::vector<DeclaredKey> keys;
  std::size_t built_from = 0;  // sources already merged into keys
};

Registry& registry() {
  static Registry r;
  return r;
}

const std::vector<DeclaredKey>& built() {
  Registry& r = registry();
  if (r.built_from != r.sources.size()) {
    for (; r.built_from < r.sources.size(); ++r.built_from)
      for (DeclaredKey& k : r.sources[r.built_from]()) r.keys.push_back(std::move(k));
    std::sort(r.keys.begin(), r.keys.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  }
  return r.keys;
}

// Edits between a and b, giving up past `limit` (the best found so far).
std::size_t distance(std::string_view a, std::string_view b, std::size_t limit) {
  // The length gap is the least number of edits possible, so it can rule a pair out before any
  // table work.
  if (a.size() > b.size() ? a.size() - b.size() > limit : b.size() - a.size() > limit) return limit + 1;
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // One row serves for the whole table; diagonal carries the old up-left value, which the loop
    // overwrites. "cat" against "cut" ends at 1.
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t best = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      best = std::min(best, row[j]);
    }
    if (best > limit) return limit + 1;
  }
  return row[b.size()];
}

}  // namespace

StoredKeyDeclaration::StoredKeyDeclaration(std::function<std::vector<DeclaredKey>()> keys) {
  registry().sources.push_back(std::move(keys));
}

const std::vector<DeclaredKey>& declared_keys() { return built(); }

const DeclaredKey* find_declared_key(std::string_view name) {
  const auto& keys = built();
  auto it =
      std::lower_bound(keys.begin(), keys.end(), name, [](const auto& k, std::string_view n) { return k.name < n; });
  return it != keys.end() && it->name == name ? &*it : nullptr;
}

std::string nearest_declared_key(std::string_view name) {
  std::string best;
  // Half the range, so limit + 1 cannot wrap round.
  std::size_t best_distance = static_cast<std::size_t>(-1) / 2;
  for (const DeclaredKey& k : built()) {
    std::size_t d = distance(name, k.name, best_distance);
    // On a tie the name that sorts first stays; without keys the result is empty.
    if (d < best_distance) {
      best_distance = d;
      best = k.name;
    }
  }
  return best;
}

std::string_view declared_key_type_text(DeclaredKeyType type) {
  switch (type) {
    case DeclaredKeyType::Int:
      return "int";
    case DeclaredKeyType::Float:
      return "float";
    case DeclaredKeyType::String:
      return "string";
  }
  return "?";
}

}  // namespace engine
