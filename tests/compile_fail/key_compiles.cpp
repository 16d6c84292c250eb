// Must compile: the control case of the cases beside it.
#include "core/stored_key_names.h"

void write() { kovr::key::PLAYER_MONEY.set(kovr::key::PLAYER_MONEY.get() + 1); }
