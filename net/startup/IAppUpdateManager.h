#pragma once
// IAppUpdateManager: the application version and maintenance check as the loading screen's
// prompt and the resume action see it: the two halt flags, the display values of the prompt
// (IAppUpdateStatus, what the loading screen reads) and the resume. See
// net/startup/AppUpdateManager.h.
//
// Main thread only.

#include <cstdint>

#include "app/startup/IAppUpdateStatus.h"

namespace vyk::quillon {

enum class AppUpdateAvailableState : int32_t { None = 0, Optional = 1, Prompted = 2, Required = 3 };

class IAppUpdateManager : public IAppUpdateStatus {
 public:
  virtual AppUpdateAvailableState updateState() const = 0;
  virtual bool shouldPromptUpdate() const = 0;
  virtual void setShouldPromptUpdate(bool pValue) = 0;
  // Ends the current halt (update pause or maintenance) if one waits.
  virtual void ResumeGame() = 0;
};

}  // namespace vyk::quillon
