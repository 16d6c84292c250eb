// The game's one ad routine.
#include "core/show_ad.h"

namespace kovr {

void SHOW_AD(AdShowKind) {}

}  // namespace kovr
