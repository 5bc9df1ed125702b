#pragma once
// IndependentMenuUI: what the named actions need of an independent menu, a data-driven menu window
// of the player base whose buttons each run an action reference: its window data (scene, layer,
// camera shared-data key, menu id) and closing its window. The menu window implements it.
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct IndependentMenuUIData final : WindowUIData {
  IndependentMenuUIData(std::string pCameraKey, std::string pSceneName, std::string pLayer, std::string pMenuId)
      : cameraKey(std::move(pCameraKey)), menuId(std::move(pMenuId)) {
    sceneName = std::move(pSceneName);
    layer = std::move(pLayer);
  }
  // The text ids the menu shows.
  void SetDisplayData(std::string pTitle, std::string pDescription, std::string pSubtitle, std::string pError) {
    title = std::move(pTitle);
    description = std::move(pDescription);
    subtitle = std::move(pSubtitle);
    error = std::move(pError);
  }
  std::string cameraKey;
  std::string menuId;
  std::string title;
  std::string description;
  std::string subtitle;
  std::string error;
};

class IndependentMenuUI {
 public:
  virtual ~IndependentMenuUI() = default;
  // The data the menu was opened with; null before it is set up.
  virtual std::shared_ptr<IndependentMenuUIData> MenuData() const = 0;
  virtual void CloseWindow() = 0;
};

}  // namespace vyk::quillon
