// Must not compile: a key name that is not in the catalogue.
#include "core/stored_key_names.h"

int read() { return kovr::key::PLAYER_MONY.get(); }
