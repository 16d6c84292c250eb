// The fining step of an offence seen in the world: the patrol in view fines on the spot, a chase adds to the caught screen.
#pragma once

namespace kovr {

// Whole roubles; both ends can be drawn.
struct FineRange {
  int min = 0, max = 0;
};

// When a patrol post sees the truck and no fine window is pending: a random
// amount of `on_the_spot` onto `spot_item` (a ledger item of SHTRAF) and the
// fine window requested. During a chase, when `caught_item` (a ledger item of
// DPS_FALIED) is given: a random amount of `chase` onto it. Callers test
// everything else (game mode, speed, time scale) themselves.
void offence_report(int& spot_item, FineRange on_the_spot, int* caught_item = nullptr, FineRange chase = {});

}  // namespace kovr
