#pragma once
// DeployReason: why the deployment window is open, and so what a squad sent from it does (the
// window's title, target display, scan, member limits and the command that sends it). One type
// for every layer: the army service names it too (map/armies/DeployReason.h).

#include <cstdint>

namespace vyk::quillon {

enum class DeployReason : int32_t {
  Deploy = 0,
  Encamp = 1,
  Rally = 2,
  SetToDefense = 3,
  Reinforce = 4,
  RallyJoin = 5,
  Collect = 6,
  Scout = 7,
  Trade = 8,
  Rescue = 9,
  Mission = 10,
  StaticMission = 11
};

}  // namespace vyk::quillon
