/*
 * Turns a changed key value into a sprite on the image. The value is read as a number, the number
 * is looked up in the commander table, and the icon name found there is applied. A step that fails
 * hands an empty result to the next one, so the last statement alone decides whether the image is
 * enabled.
 */
#include "screens/alliance/UIModelCommanderHeadshotView.h"

#include <optional>
#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/CommanderGameData.h"
#include "platform/di/Container.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {
// The game data of the bound views' systems, else of the service container; none without either.
std::shared_ptr<IGameData> SharedGameData() {
  if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) {
    if (const auto& shared = systems->GameData()) return shared;
  }
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IGameData>() : nullptr;
}
}  // namespace

void UIModelCommanderHeadshotView::QuickSetup() {
  // An image that is already assigned is kept; the search covers only a view without one.
  if (ImageComponent.Get() == nullptr) ImageComponent = GetComponent<engine::Image>();
}

void UIModelCommanderHeadshotView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::Image* image = ImageComponent.Get();
  if (image == nullptr) return;
  const std::optional<int32_t> id =
      pEventData.eventType == UpdateValueEventType::Modified ? pEventData.value.TryToInt32() : std::nullopt;
  const std::shared_ptr<IGameData> gameData = id ? SharedGameData() : nullptr;
  const auto commanders = gameData ? gameData->Commander() : nullptr;
  // Reading *id is valid here: the game data is fetched only when id has a value, so commanders is
  // null without one.
  const std::string headshot = commanders ? commanders->GetHeadShotIconNameForCommander(*id) : std::string();
  image->SetEnabled(!headshot.empty() && UIUtils::ChangeImageSprite(image, headshot));
}

}  // namespace vyk::quillon
