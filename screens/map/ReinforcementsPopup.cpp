/*
 * Builds the stored template for the reinforcements list and connects each live popup to its
 * loader. RegisterScene stores the template once, and BuildTemplate lays out one list per filter
 * category. On a live popup, OnEnable calls Setup directly or leaves it to the content's loaded
 * callback, Setup hands context and services to the loader, and OnDisable ends it.
 */
#include "screens/map/ReinforcementsPopup.h"

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "screens/armies/IdleMarchPanels.h"
#include "screens/armies/SceneRows.h"
#include "screens/armies/WarContentLoader.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/VariableContentAsset.h"

namespace vyk::quillon {

// The content reference and the subscription flag are not copied, so the copy finds and hooks its
// own content component in OnEnable.
ReinforcementsPopup::ReinforcementsPopup(const ReinforcementsPopup& pOther)
    : Cloneable(pOther), MainContext(pOther.MainContext), contentLoader(pOther.contentLoader), gameData(pOther.gameData),
      dataCenter(pOther.dataCenter) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The copy may be gone before the fixups run, and the captured pointer must not be used then.
    if (self.expired()) return;
    MainContext = pMap.CopyOfAs(MainContext.Get());
    contentLoader = pMap.CopyOfAs(contentLoader.Get());
  });
}

// The filter definitions are set before the loop that reads them, so the lists follow the loader's
// own categories.
void ReinforcementsPopup::BuildTemplate(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* asset = pRoot->AddComponent<VariableContentAsset>();
  asset->ModelContext = context;
  auto* loader = pRoot->AddComponent<WarContentLoader>();
  loader->ItemFilterDefinitions = WarContentLoader::DefaultDefinitions();
  auto* popup = pRoot->AddComponent<ReinforcementsPopup>();
  popup->MainContext = context;
  // One list per category the loader publishes: a march row shows its owner, its intent and where
  // it is; a rally row its target.
  for (const WarTrackerFilter& definition : loader->ItemFilterDefinitions) {
    engine::GameObject* list = scenerows::Child(pRoot, definition.FilterCategory.c_str());
    engine::GameObject* row = scenerows::Child(list, ROW_NAME);
    // The row is only a model for the list's entries, so it stays inactive itself.
    row->SetActive(false);
    auto* rowContext = row->AddComponent<SceneModelContext>();
    // The category name decides the layout: one containing "Rallies" gets the single target label,
    // and any other gets the three march labels.
    if (definition.FilterCategory.find("Rallies") != std::string::npos) {
      scenerows::AddLabel(row, "Target", "TargetCoord");
    } else {
      scenerows::AddLabel(row, "Owner", "Owner/Name");
      scenerows::AddLabel(row, "Intent", "MarchIntent");
      scenerows::AddLabel(row, "Location", "CurrentLocation");
    }
    auto* rows = list->AddComponent<UICollectionModelView>();
    // The key is the category name itself, which ties this list to the loader's collection of that
    // name. Changing one without the other would leave the list unmatched.
    rows->Key = definition.FilterCategory;
    rows->ItemTemplate = rowContext;
  }
  // The refresh control rebuilds the lists from the current army and rally records.
  engine::GameObject* refresh = engine::GameObject::CreateUI(REFRESH_BUTTON_NAME);
  refresh->transform()->SetParent(pRoot->transform(), false);
  buttonwiring::AddButton(refresh)->onClick.AddPersistentListener(popup, [](ReinforcementsPopup& pPopup) { pPopup.Refresh(); });
}

void ReinforcementsPopup::RegisterScene() {
  // Content windows take their content from the stored templates, as any content popup.
  if (engine::Resources::LoadTemplate(TEMPLATE_NAME) == nullptr) {
    engine::GameObject* popup = engine::GameObject::CreateUI(TEMPLATE_NAME);
    // Made inactive before the components are added, so the template stays a hidden model rather
    // than a popup in use.
    popup->SetActive(false);
    BuildTemplate(popup);
    // The stored template has to outlive the scene in which it was registered.
    engine::DontDestroyOnLoad(popup);
    engine::Resources::RegisterTemplate(TEMPLATE_NAME, popup);
  }
  // Outside the check, so it runs even when this popup's template is already stored.
  IdleMarchPopup::RegisterTemplate();
}

void ReinforcementsPopup::OnEnable() {
  content = GetComponent<VariableContentAsset>();
  if (!contentLoader) contentLoader = GetComponent<WarContentLoader>();
  VariableContentAsset* asset = content.Get();
  // Without a content component there is no loaded event to wait for, so setup runs at once.
  if (asset == nullptr || asset->ContentIsLoaded) {
    Setup();
    return;
  }
  if (!hasSubscribedToVariableContentAssetDidLoad) {
    hasSubscribedToVariableContentAssetDidLoad = true;
    // The callback goes through a Ref instead of a bare this, so it does nothing if the popup no
    // longer exists when the content loads.
    engine::Ref<ReinforcementsPopup> self(this);
    asset->OnContentDidLoad = [self] {
      if (ReinforcementsPopup* popup = self.Get()) popup->Setup();
    };
  }
}

void ReinforcementsPopup::OnDisable() {
  if (hasSubscribedToVariableContentAssetDidLoad) {
    // The event holds a single handler, so assigning null removes the one set in OnEnable and a
    // late load cannot start the loader of a disabled popup.
    if (VariableContentAsset* asset = content.Get()) asset->OnContentDidLoad = nullptr;
  }
  if (WarContentLoader* loader = contentLoader.Get()) loader->TearDown();
}

// Services already set, for example carried over by a copy, are kept and only missing ones are
// resolved. Any that cannot be resolved reach the loader as null.
void ReinforcementsPopup::Setup() {
  if (di::Container* container = library::GameContainer::Container()) {
    if (!gameData) gameData = container->TryResolve<IGameData>();
    if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
  }
  if (WarContentLoader* loader = contentLoader.Get()) loader->Setup(MainContext.Get(), dataCenter, gameData);
}

void ReinforcementsPopup::Refresh() {
  if (WarContentLoader* loader = contentLoader.Get()) loader->Refresh();
}

}  // namespace vyk::quillon
