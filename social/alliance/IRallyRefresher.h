#pragma once
// IRallyRefresher: what the alliance manager asks of the rally service after the player joined
// an alliance: fetch every rally the player can now see. Declared here so the alliance manager
// needs nothing of the map's armies; the rally service implements it.

namespace vyk::quillon {

class IRallyRefresher {
 public:
  virtual ~IRallyRefresher() = default;
  virtual void FetchAllRalliesFromServer() = 0;
};

}  // namespace vyk::quillon
