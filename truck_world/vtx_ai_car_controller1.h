// The AI driver of controller vehicles of the open world.
#pragma once

#include "platform/engine.h"

namespace kovr {

class VTX_AICarController1 : public engine::Component {};

}  // namespace kovr
