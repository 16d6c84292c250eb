// The shared fining step of offences in the world.
#include "truck_world/offence_report.h"

#include "platform/random.h"
#include "story_police_events/dps_patrul.h"

namespace kovr {
namespace {

int draw(FineRange r) { return r.max < r.min ? r.min : engine::random_range(r.min, r.max + 1); }

}  // namespace

void offence_report(int& spot_item, FineRange on_the_spot, int* caught_item, FineRange chase) {
  if (DPS_PATRUL::IN_VIEW_ZONE && !DPS_PATRUL::SHOW_SHTRAF_UI) {
    spot_item += draw(on_the_spot);
    DPS_PATRUL::SHOW_SHTRAF_UI = true;
  }
  if (caught_item && DPS_PATRUL::CHASE) *caught_item += draw(chase);
}

}  // namespace kovr
