#pragma once
// ReinforcementsPopup: the content of the popup that lists the deployments around the player
// (template "ReinforcementsPopup", shown by the generic content window). The lists are the war
// content loader's: the popup hands it MainContext and ties its start and end to its own life.
//
//   - Enabled: takes the content component and, when contentLoader is not set, the loader on the
//     same object; starts the loader at once when the content has loaded, else once it loads (the
//     popup hooks the content's loaded event at most once in its life).
//   - Disabled: unhooks the loaded event and ends the loader (its army and rally subscriptions go).
//   - Refresh (the template's refresh control): the loader rebuilds its lists from the current
//     army and rally records.
//   - The template shows each list of the loader's categories (an object of the category's name,
//     one ROW_NAME per entry): a march's owner, intent and place, a rally's target.
//
// Main thread only.

#include <memory>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelContextBase;
class VariableContentAsset;
class WarContentLoader;

class ReinforcementsPopup final : public engine::Cloneable<ReinforcementsPopup> {
 public:
  static constexpr const char* TEMPLATE_NAME = "ReinforcementsPopup";
  // The template's control that runs Refresh.
  static constexpr const char* REFRESH_BUTTON_NAME = "RefreshButton";
  // The row template of each category's list.
  static constexpr const char* ROW_NAME = "Row";

  ReinforcementsPopup() = default;
  // A copy (the content made from the template) points at the copies of its context and loader.
  ReinforcementsPopup(const ReinforcementsPopup& pOther);
  ReinforcementsPopup& operator=(const ReinforcementsPopup&) = delete;
  // The content template: the content component, its model context, the loader and the popup.
  static void BuildTemplate(engine::GameObject* pRoot);
  // Stores the content template "ReinforcementsPopup" (and the idle march popup's,
  // "IdleMarchPopup") where content windows load them, unless one is stored already.
  static void RegisterScene();

  void Setup();
  void Refresh();

  engine::Ref<UIModelContextBase> MainContext;
  engine::Ref<WarContentLoader> contentLoader;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<VariableContentAsset> content;
  bool hasSubscribedToVariableContentAssetDidLoad = false;
};

}  // namespace vyk::quillon
