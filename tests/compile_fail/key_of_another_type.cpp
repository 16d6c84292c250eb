// Must not compile: a decimal written to an int key.
#include "core/stored_key_names.h"

void write() { kovr::key::PLAYER_MONEY.set(2.5f); }
