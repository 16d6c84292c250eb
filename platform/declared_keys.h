// The stored keys the game declares (its catalogue), so tools can refuse a key name the game never uses.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DeclaredKeyType { Int, Float, String };

struct DeclaredKey {
  std::string name;
  DeclaredKeyType type = DeclaredKeyType::Int;
};

// Each owner of keys declares them from a static initialiser; the list is
// asked for on first use, so the order of initialisers does not matter.
class StoredKeyDeclaration {
 public:
  explicit StoredKeyDeclaration(std::function<std::vector<DeclaredKey>()> keys);
};

// Every declared key, sorted by name.
const std::vector<DeclaredKey>& declared_keys();
const DeclaredKey* find_declared_key(std::string_view name);
// The declared key closest to name by edits (typos, a dropped letter), or ""
// when nothing is declared.
std::string nearest_declared_key(std::string_view name);
std::string_view declared_key_type_text(DeclaredKeyType type);

}  // namespace engine
