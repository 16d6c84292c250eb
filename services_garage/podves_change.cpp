// PODVES_CHANGE's operations.
#include "services_garage/podves_change.h"

namespace kovr {

void PODVES_CHANGE::APPLY() {}

}  // namespace kovr
