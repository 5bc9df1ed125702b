#pragma once
// IndependentMenuUI: what the named actions need of an independent menu, a data-driven menu window
// of the player base whose buttons each run an action reference: its window data (scene, layer,
// camera shared-data key, menu id, and the header's text ids when given) and closing its window.
// The menu window (screens/base/IndependentMenuWindow.h) implements it.
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "logic/actions/AshveldWorldUIData.h"

namespace vyk::quillon {

struct IndependentMenuUIData final : AshveldWorldUIData {
  IndependentMenuUIData(std::string pSceneName, std::string pStackLayer, std::string pCameraKey, std::string pMenuId)
      : AshveldWorldUIData(std::move(pCameraKey)), menuId(std::move(pMenuId)) {
    sceneName = std::move(pSceneName);
    layer = std::move(pStackLayer);
  }
  // The header's text ids (title, description, subtitle, error).
  void SetDisplayData(std::string pTitle, std::string pDescription, std::string pSubtitle, std::string pError) {
    TitleLocID = std::move(pTitle);
    DescriptionLocID = std::move(pDescription);
    SubtitleLocID = std::move(pSubtitle);
    ErrorLocID = std::move(pError);
    HasDisplayData = true;
  }
  std::string menuId;
  bool HasDisplayData = false;
  std::string TitleLocID;
  std::string DescriptionLocID;
  std::string SubtitleLocID;
  std::string ErrorLocID;
};

class IndependentMenuUI {
 public:
  virtual ~IndependentMenuUI() = default;
  // The data the menu was opened with; null before it is set up.
  virtual std::shared_ptr<IndependentMenuUIData> MenuData() const = 0;
  virtual void CloseWindow() = 0;
};

}  // namespace vyk::quillon
