/*
 * Steps the target index along the path and flips the sign of the step at either end.
 */
#include "base/ambience/agents/ObjectPathFollow.h"

namespace vyk::quillon {

void ObjectPathFollow::AdvanceIndex() {
  currentIndex += directionSwitch;
  if (currentIndex >= pathPointLength) {
    directionSwitch = -directionSwitch;
    // With 4 points the index runs 2, 3, 3, 2.
    currentIndex = pathPointLength - 1;
  } else if (currentIndex < 0) {
    directionSwitch = -directionSwitch;
    currentIndex = 1;
  }
}

}  // namespace vyk::quillon
