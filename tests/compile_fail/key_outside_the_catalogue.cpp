// Must not compile: a key name made outside the catalogue.
#include "core/stored_key_names.h"

void write() { kovr::IntKey("PLAYER_MONY").set(0); }
