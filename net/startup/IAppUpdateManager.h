#pragma once
// IAppUpdateManager: the application version and maintenance check as the loading screen's
// prompt and the resume action see it: the two halt flags, the display values of the prompt
// and the resume. See net/startup/AppUpdateManager.h.
//
// Main thread only.

#include <nlohmann/json.hpp>

#include <cstdint>

namespace vyk::quillon {

enum class AppUpdateAvailableState : int32_t { None = 0, Optional = 1, Prompted = 2, Required = 3 };

class IAppUpdateManager {
 public:
  using ModelContext = nlohmann::ordered_json;  // an object of display values

  virtual ~IAppUpdateManager() = default;
  virtual AppUpdateAvailableState updateState() const = 0;
  virtual bool isUpdateRequired() const = 0;
  virtual bool isMaintenance() const = 0;
  virtual bool shouldPromptUpdate() const = 0;
  virtual void setShouldPromptUpdate(bool pValue) = 0;
  virtual const ModelContext& GetModelContext() const = 0;
  // Ends the current halt (update pause or maintenance) if one waits.
  virtual void ResumeGame() = 0;
};

}  // namespace vyk::quillon
