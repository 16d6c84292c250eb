// PAROM_SERVICE's operations.
#include "services_garage/parom_service.h"

namespace kovr {

void PAROM_SERVICE::TRAVEL() {}

}  // namespace kovr
