// Copies of widgets (a window template instantiated): references inside the copied subtree become
// the copies' own parts, references outside stay, and cached parts are never shared.

#include "binding/context/SceneModelContext.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "tests/ui/game/widgets/WidgetFixture.h"
#include "ui/game/widgets/InfiniteItemPanel.h"
#include "ui/game/widgets/ItemBarUI.h"
#include "ui/game/widgets/SetActiveFromChildIndex.h"
#include "ui/game/widgets/TextSizeFitter.h"
#include "ui/game/widgets/UIModelNumbersAsItemsView.h"

namespace vyk::quillon::testing {
namespace {

// Builds small widget trees in code, instantiates them and checks where the copy's references
// lead. One test covers a window whose panel, list entry, rule and fitter point at one another
// across the tree; the other covers a view that has already filled a collection before it is
// copied. Both then change data after copying, because sharing between original and copy would
// show up there.
class WidgetCopiesTest : public WidgetFixture {};

TEST_F(WidgetCopiesTest, ACopiedWindowsWidgetsReferToTheirOwnParts) {
  engine::GameObject* window = MakeSized("Window", {100, 300}, MakeCanvas());
  // Kept inactive while its parts are wired, so nothing is enabled half configured. The copy
  // starts inactive as well, until it is activated below.
  window->SetActive(false);
  auto* scroll = window->AddComponent<engine::ScrollRect>();
  engine::GameObject* content = MakeSized("Content", {100, 300}, window);
  scroll->SetContent(RectOf(content));
  engine::GameObject* entry = MakeSized("Entry", {50, 50}, window);
  entry->AddComponent<SceneModelContext>();
  entry->AddComponent<engine::CanvasGroup>();
  auto* item = entry->AddComponent<InfiniteItem>();
  item->MinSizeReference = 50;
  // Called once the context and canvas group are on the entry. The test does not assign those two
  // references itself, but expects the copy's to lead to its own components.
  item->Reset();
  engine::GameObject* panelObject = MakeSized("Panel", {100, 300}, content);
  auto* group = panelObject->AddComponent<engine::VerticalLayoutGroup>();
  auto* panel = panelObject->AddComponent<InfiniteItemPanel>();
  panel->Scroll = scroll;
  panel->ViewportRect = RectOf(window);
  panel->PanelLayoutGroup = group;
  panel->Template = item;
  // Created without a parent, so it lies outside the window's subtree. The rule's list mixes it
  // with an inside object to check that references are decided one by one.
  engine::GameObject* outside = engine::GameObject::Create("Outside");
  auto* rule = window->AddComponent<SetActiveFromChildIndex>();
  rule->Targets = {entry, outside};
  auto* fitter = entry->AddComponent<TextSizeFitter>();
  entry->AddComponent<engine::Text>();
  fitter->SetFitToVertical(true);
  (void)fitter->rectTransform();  // the original has found its rectangle

  engine::GameObject* copy = engine::Instantiate(window, window->transform()->parent());
  // The copy is still inactive, so the search has to be told to include inactive objects.
  auto* copiedPanel = copy->GetComponentInChildren<InfiniteItemPanel>(true);
  auto* copiedItem = copy->transform()->Find("Entry")->gameObject()->GetComponent<InfiniteItem>();
  ASSERT_NE(copiedPanel, nullptr);
  EXPECT_EQ(copiedPanel->Scroll.Get(), copy->GetComponent<engine::ScrollRect>());
  EXPECT_EQ(copiedPanel->Template.Get(), copiedItem);
  EXPECT_EQ(copiedPanel->ViewportRect.Get(), RectOf(copy));
  EXPECT_EQ(copiedItem->ModelContext.Get(), copiedItem->GetComponent<SceneModelContext>());
  EXPECT_EQ(copiedItem->ItemCanvasGroup.Get(), copiedItem->GetComponent<engine::CanvasGroup>());
  auto* copiedRule = copy->GetComponent<SetActiveFromChildIndex>();
  EXPECT_EQ(copiedRule->Targets[0].Get(), copiedItem->gameObject());
  EXPECT_EQ(copiedRule->Targets[1].Get(), outside) << "a reference outside the copy stays";
  auto* copiedFitter = copiedItem->GetComponent<TextSizeFitter>();
  EXPECT_EQ(copiedFitter->rectTransform(), RectOf(copiedItem->gameObject())) << "its own rectangle, not the original's";
  EXPECT_TRUE(copiedFitter->FitToVertical());

  copy->SetActive(true);
  // Data goes to the copy alone; a list shared with the original would show up in the original's
  // data. The collection's count of 8 comes from a single row of data, so it does not measure the
  // rows supplied.
  copiedPanel->SetData({Dict({{"A", library::Value(1)}})});
  EXPECT_TRUE(panel->DataList().empty()) << "the original is untouched";
  EXPECT_EQ(copiedPanel->Collection()->Count(), 8u);
  EXPECT_EQ(RectOf(copiedPanel->gameObject())->parent(), copy->transform()->Find("Content"));
}

TEST_F(WidgetCopiesTest, ACopiedNumbersViewMakesItsOwnCopies) {
  engine::GameObject* panelObject = MakeUI("Panel");
  // The context sits on the parent, outside the row that is copied, so one value feeds both the
  // original view and its copy.
  auto* context = panelObject->AddComponent<SceneModelContext>();
  engine::GameObject* row = MakeUI("Row", panelObject);
  row->SetActive(false);
  engine::GameObject* star = MakeUI("Star", row);
  auto* view = row->AddComponent<UIModelNumbersAsItemsView>();
  view->UpdateOn = UIModelViewBase::UpdateType::OnAnyChange;
  view->Items.resize(1);
  view->Items[0].ItemTemplate = star->AddComponent<SceneModelContext>();
  view->Items[0].AmountKey = "Stars";
  row->SetActive(true);
  context->SetValue("Stars", library::Value(2));
  Frames(2);
  ASSERT_EQ(view->Items[0].itemCollection->Count(), 2u);

  // Copied after the original has made its two items, so there is a live collection that could
  // wrongly be carried over.
  engine::GameObject* copiedRow = engine::Instantiate(row, panelObject->transform());
  auto* copiedView = copiedRow->GetComponent<UIModelNumbersAsItemsView>();
  // Checked before another frame runs: the copied view starts without a collection and makes one
  // when it next updates.
  EXPECT_EQ(copiedView->Items[0].itemCollection, nullptr) << "collections are not shared";
  EXPECT_EQ(copiedView->Items[0].ItemTemplate->gameObject()->transform()->parent(), copiedRow->transform());
  // A changed value, 2 to 3, makes both views update. Equal counts alone would also fit a shared
  // collection, hence the pointer comparison at the end.
  context->SetValue("Stars", library::Value(3));
  Frames(2);
  EXPECT_EQ(view->Items[0].itemCollection->Count(), 3u);
  ASSERT_NE(copiedView->Items[0].itemCollection, nullptr);
  EXPECT_EQ(copiedView->Items[0].itemCollection->Count(), 3u);
  EXPECT_NE(copiedView->Items[0].itemCollection, view->Items[0].itemCollection);
}

}  // namespace
}  // namespace vyk::quillon::testing
