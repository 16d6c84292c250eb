// The copy of the persistent set.
#include "core/transfer_data.h"

namespace kovr {

void TRANSFER_DATA::LOCAL_SAVE() {}
void TRANSFER_DATA::LOCAL_LOAD() {}

}  // namespace kovr
