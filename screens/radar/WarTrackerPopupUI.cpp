/*
 * Builds the war popup's window in code and opens it. RegisterScene ties the scene name to
 * BuildTemplate, which puts the window, a context, a content loader and a WarTrackerPopup on one
 * root and adds a list with a row template for each category. The loader publishes into that
 * shared context, the lists read their category from it, and presses on a row find their way back
 * to the WarTrackerPopup above it. Setup then fills the title bar when the window receives its
 * data.
 */
#include "screens/radar/WarTrackerPopupUI.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "core/SceneObjectExtensions.h"
#include "data/text/GameText.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "screens/armies/SceneRows.h"
#include "screens/armies/WarContentLoader.h"
#include "screens/radar/WarTracker.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {

// The category's name alone decides the kind of row, by a case-sensitive search for "Rallies". A
// new rally category must contain that word, or its rows get march labels and a go-to control.
bool IsRallyCategory(const std::string& pCategory) { return pCategory.find("Rallies") != std::string::npos; }

}  // namespace

WarTrackerPopupUI::WarTrackerPopupUI(const WarTrackerPopupUI& pOther) : Cloneable(pOther), Title(pOther.Title), Popup(pOther.Popup) {
  // Outside a clone run no map will come to translate the refs, so they stay as copied. Within
  // one, Title and Popup must move to the copy's own parts; otherwise Setup would write to the
  // source's title bar.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    Title = pMap.CopyOfAs(Title.Get());
    Popup = pMap.CopyOfAs(Popup.Get());
  });
}

void WarTrackerPopupUI::BuildTemplate(engine::GameObject* pRoot) {
  using namespace scenerows;
  auto* window = pRoot->AddComponent<WarTrackerPopupUI>();
  window->Title = TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* loader = pRoot->AddComponent<WarContentLoader>();
  // Set here already, because the loop below builds its lists from these definitions.
  loader->ItemFilterDefinitions = WarContentLoader::DefaultDefinitions();
  auto* popup = pRoot->AddComponent<WarTrackerPopup>();
  popup->contentLoader = loader;
  popup->Context = context;
  window->Popup = popup;
  // The lists' counts, as the loader publishes them.
  for (const char* count : {WarContentLoader::ALL_MARCHES_COUNT, WarContentLoader::PERSONAL_MARCHES_COUNT,
                            WarContentLoader::PERSONAL_INCOMING_COUNT, WarContentLoader::PERSONAL_OUTGOING_MARCHES_COUNT,
                            WarContentLoader::ALLIANCE_OUTGOING_MARCHES_COUNT}) {
    // The same string serves as the label's object name and as the key it reads.
    AddLabel(pRoot, count, count);
  }
  // One list per category the loader publishes: each row shows its cell, whose press goes there
  // on the map; a march row has its go-to control.
  for (const WarTrackerFilter& definition : loader->ItemFilterDefinitions) {
    engine::GameObject* list = Child(pRoot, definition.FilterCategory.c_str());
    engine::GameObject* row = Child(list, ROW);
    // The row is only a pattern for the list, so it is switched off to keep it from showing as an
    // empty entry.
    row->SetActive(false);
    auto* rowContext = row->AddComponent<SceneModelContext>();
    const bool rally = IsRallyCategory(definition.FilterCategory);
    // The text this key yields is what OnMapLocationClicked parses on a press, so it has to be in
    // cell form.
    UIModelLabelView* cell = AddLabel(row, LOCATION, rally ? "TargetCoord" : "CurrentLocation");
    // A rally row names its leader and its strength; a march row its owner and where it is going.
    // (The texts leave the taps to the cell and the go-to control.)
    for (const auto& [name, key] : rally ? std::vector<std::pair<const char*, const char*>>{{LEADER, "Leader/FullName"}, {POWER, "RallyPower"}}
                                         : std::vector<std::pair<const char*, const char*>>{{OWNER, "Owner/Name"}, {DESTINATION, "EndLocation"}}) {
      AddLabel(row, name, key)->TextComponent->SetRaycastTarget(false);
    }
    // The listener captures nothing and looks for the popup above the pressed label at the time of
    // the press. Rows and window are cloned from this template, and a captured pointer would still
    // name the template's popup.
    buttonwiring::AddButton(cell->gameObject())->onClick.AddPersistentListener(cell->TextComponent.Get(), [](engine::Text& pLabel) {
      if (auto* owner = library::SceneObjectExtensions::GetComponentInParents<WarTrackerPopup>(pLabel.gameObject())) {
        owner->OnMapLocationClicked(&pLabel);
      }
    });
    if (!rally) AddRowControl(Child(row, GO_TO_BUTTON), rowContext, &WarTrackerPopup::OnGoToClicked);
    auto* rows = list->AddComponent<UICollectionModelView>();
    rows->Key = definition.FilterCategory;
    rows->ItemTemplate = rowContext;
  }
}

void WarTrackerPopupUI::RegisterScene() {
  engine::SceneManager::RegisterScene(WarTrackerPopupUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(WarTrackerPopupUIData::SCENE_NAME));
  });
}

void WarTrackerPopupUI::OpenOn(IWindowUIStack* pStack) {
  if (pStack != nullptr) pStack->ShuffleOpen(std::make_shared<WarTrackerPopupUIData>());
}

// The title bar's callback holds this window, which is sound as the bar is built under the
// window's own root.
void WarTrackerPopupUI::Setup(WarTrackerPopupUIData& pData) {
  AshveldUI::Setup(pData);
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(WINDOW_TITLE_ID), [this] { CloseWindow(); });
}

}  // namespace vyk::quillon
