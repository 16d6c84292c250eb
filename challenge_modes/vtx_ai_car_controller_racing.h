// The AI driver of the racing trucks.
#pragma once

#include "platform/engine.h"

namespace kovr {

class VTX_AICarController_RACING : public engine::Component {};

}  // namespace kovr
