// RACIA_'s operations.
#include "radio_music/racia_.h"

namespace kovr {

void RACIA_::_OPEN911() {}
void RACIA_::_CLOSE911() {}
void RACIA_::CALL_911() {}

}  // namespace kovr
