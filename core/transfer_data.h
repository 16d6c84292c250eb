// The copy of the persistent set between the stored settings and the save file; it sits beside GAME.
#pragma once

#include "platform/engine.h"

namespace kovr {

class TRANSFER_DATA : public engine::Component {};

}  // namespace kovr
