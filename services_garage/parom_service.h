// The ferry pier between the summer and the snow map.
#pragma once

#include "platform/engine.h"

namespace kovr {

class PAROM_SERVICE : public engine::Component {
 public:
  void TRAVEL();  // the travel button: crosses to the other map
};

}  // namespace kovr
