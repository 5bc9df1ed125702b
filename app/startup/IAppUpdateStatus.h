#pragma once
// IAppUpdateStatus: the application version and maintenance check as the loading screen's
// update/maintenance prompt sees it: the two halt flags and the display values of the prompt (an
// object of named values; "gameState" is "Required" or "Maintenance", "Content" the update text,
// "Message" and "EndTimeText" the maintenance texts).
//
// Main thread only.

#include <nlohmann/json.hpp>

namespace vyk::quillon {

class IAppUpdateStatus {
 public:
  using ModelContext = nlohmann::ordered_json;

  virtual ~IAppUpdateStatus() = default;
  virtual bool isUpdateRequired() const = 0;
  virtual bool isMaintenance() const = 0;
  virtual const ModelContext& GetModelContext() const = 0;
};

}  // namespace vyk::quillon
