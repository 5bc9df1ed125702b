/*
 * Hands both shared definitions to the UI root builder as soon as the component awakes.
 */
#include "ui/windows/library/UICommonSetup.h"

#include "ui/windows/library/SpriteDefinition.h"
#include "ui/windows/library/UIAssetsDefinition.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

void UICommonSetup::Awake() { UIUtils::CreateUI(UIAssets, UISprites); }

}  // namespace vyk::quillon
