/*
 * Builds one hidden row under the given list, with its model context, text lines, optional icon
 * and buttons, then hands that context to a collection view as the item template. Each view holds
 * just a key, so the texts come from the entry bound to the row and not from this code.
 */
#include "screens/radar/RadarLocationRows.h"

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "screens/radar/RadarSceneParts.h"
#include "social/radar/RadarLocationItem.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

UICollectionModelView* RadarLocationRows::Build(engine::GameObject* pList, const char* pKey,
                                               std::initializer_list<const char*> pLines, bool pDeletable, const char* pIconKey) {
  engine::GameObject* row = radarscene::Child(pList, ROW);
  auto* context = row->AddComponent<SceneModelContext>();
  for (const char* key : pLines) {
    engine::GameObject* line = radarscene::Child(row, key);
    auto* view = line->AddComponent<UIModelLabelView>();
    view->Key = key;
    view->TextComponent = line->AddComponent<engine::Text>();
  }
  // A null pIconKey leaves the icon part out of the row altogether.
  if (pIconKey != nullptr) {
    engine::GameObject* icon = radarscene::Child(row, ICON);
    auto* iconView = icon->AddComponent<UIModelSpriteView>();
    iconView->Key = pIconKey;
    iconView->ImageComponent = icon->AddComponent<engine::Image>();
    // With raycasts off, a touch on the icon is not caught by it.
    iconView->ImageComponent->SetRaycastTarget(false);
  }
  auto* item = row->AddComponent<RadarLocationItem>();
  item->modelContextBase = context;
  // The lambda captures nothing and acts on the row passed to it, so it does not tie a copied row
  // to the template's item.
  buttonwiring::AddButton(radarscene::Child(row, GO_TO_BUTTON))
      ->onClick.AddPersistentListener(item, [](RadarLocationItem& pRow) { pRow.OnGotoClicked(); });
  if (pDeletable) {
    buttonwiring::AddButton(radarscene::Child(row, DELETE_BUTTON))
        ->onClick.AddPersistentListener(item, [](RadarLocationItem& pRow) { pRow.OnDeleteClicked(); });
  }
  // The row serves as a pattern for copies, so it is hidden before the collection gets it.
  row->SetActive(false);
  auto* list = pList->AddComponent<UICollectionModelView>();
  list->Key = pKey;
  list->ItemTemplate = engine::Ref<UIModelContextBase>(context);
  return list;
}

}  // namespace vyk::quillon
