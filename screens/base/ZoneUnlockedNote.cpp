/*
 * Builds an inactive UI object with a text child in code and registers it under its template name,
 * so that later lookups by that name find it.
 */
#include "screens/base/ZoneUnlockedNote.h"

#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/game/VariableContentAsset.h"

namespace vyk::quillon {

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

}  // namespace

void ZoneUnlockedNote::RegisterTemplate() {
  // A second call finds the stored template and returns before creating anything, so no duplicate
  // object is kept alive across scene loads.
  if (engine::Resources::LoadTemplate(TEMPLATE_NAME) != nullptr) return;
  engine::GameObject* note = engine::GameObject::CreateUI(TEMPLATE_NAME);
  // Switched off before the components are added, so the template is not an active scene object
  // itself.
  note->SetActive(false);
  auto* context = note->AddComponent<SceneModelContext>();
  note->AddComponent<VariableContentAsset>()->ModelContext = context;
  engine::GameObject* zone = Child(note, ZONE_LABEL);
  auto* view = zone->AddComponent<UIModelLabelView>();
  view->Key = ZONE_KEY;
  view->TextComponent = zone->AddComponent<engine::Text>();
  engine::DontDestroyOnLoad(note);
  engine::Resources::RegisterTemplate(TEMPLATE_NAME, note);
}

}  // namespace vyk::quillon
