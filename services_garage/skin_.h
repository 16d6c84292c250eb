// An entry of the skin and accessory shop lists: its picture, its price or
// state, and the list's buy and apply buttons that follow it.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

class SKIN_ : public engine::Component {
 public:
  static inline int ID = 0;    // id of the selected skin or accessory
  static inline int COST = 0;  // price of the selected entry while it is not owned
  static inline int SHOW_ITEM = 0;  // the accessory to preview

  int ID_ = 0;           // this entry's skin or accessory id
  int COST_ = 0;         // its price in roubles
  bool IS_ITEM = false;  // an accessory entry ("ITEM_" keys) rather than a skin ("SKIN" keys)
  std::string IMAGE_;    // the entry's picture
  engine::Ref<engine::GameObject> TEXT_, BUY_, APPLY;

  void on_enable() override { UPD(); }
  // The refresh: price or state, the list's buttons, the pending price.
  void UPD();
  // A skin entry chosen in the list.
  void SELECT();
  // An accessory entry chosen in the list, and its refresh that ends a preview.
  void SELECT_ITEM();
  void UPD2();

 private:
  // The entry's stored state: 0 not owned, 1 owned, 2 applied or shown.
  int stored_value() const;
};

// The tag of every entry's image: selection tints them all.
inline constexpr const char* kSkinEntryTag = "SKIN";

}  // namespace kovr
