// The AI driver of the police car that pursues the truck.
#pragma once

#include "platform/engine.h"

namespace kovr {

class VTX_AICarController : public engine::Component {};

}  // namespace kovr
