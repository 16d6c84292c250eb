// The fuzz harnesses parse and run scripts without the game: a `drive to` step fails here.
#include "runner/session.h"

namespace runner {

StepResult Session::drive_to(const std::string& goal, double) {
  return StepResult::fail("drive to " + goal + ": no game in this build");
}

}  // namespace runner
