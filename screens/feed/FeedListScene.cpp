#include "screens/feed/FeedListScene.h"

#include "binding/context/SceneModelContext.h"
#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "screens/feed/FeedUI.h"

namespace vyk::quillon::feedscene {

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// The loading indicator's strip above the oldest row.
constexpr float LOADING_HEIGHT = 40.0F;

}  // namespace

feed::ChatFeed* BuildChatFeedList(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* list = Child(pParent, pName);
  // The list's area on the screen, its rows one below the other from its top (each row as high as
  // its template makes it, as wide as the list).
  if (auto* area = dynamic_cast<engine::RectTransform*>(list->transform())) area->SetSizeDelta({LIST_WIDTH, LIST_HEIGHT});
  auto* chat = list->AddComponent<feed::ChatFeed>();
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  engine::GameObject* viewport = Child(list, "Viewport");
  engine::GameObject* content = Child(viewport, "Content");
  if (auto* view = dynamic_cast<engine::RectTransform*>(viewport->transform())) {
    view->SetAnchorMin({0.0F, 0.0F});
    view->SetAnchorMax({1.0F, 1.0F});
    view->SetOffsetMin({0.0F, 0.0F});
    view->SetOffsetMax({0.0F, 0.0F});
  }
  // The rows stand on the viewport's bottom edge, the newest lowest, and the content is as high as
  // its rows: a list longer than the viewport scrolls, its oldest rows at the top (where scrolling
  // to the end loads the next older page), and rows added above leave the ones shown in place.
  if (auto* rows = dynamic_cast<engine::RectTransform*>(content->transform())) {
    rows->SetAnchorMin({0.0F, 0.0F});
    rows->SetAnchorMax({1.0F, 0.0F});
    rows->SetPivot({0.5F, 0.0F});
    rows->SetSizeDelta({0.0F, 0.0F});
    rows->SetAnchoredPosition({0.0F, 0.0F});
  }
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->childControlHeight = false;
  column->childForceExpandHeight = false;
  content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(content->GetComponent<engine::RectTransform>());
  scroll->horizontal = false;
  // The list opens on its newest end, where its content stands.
  scroll->SetVerticalNormalizedPosition(0.0F);
  chat->ItemScrollRect = scroll;
  chat->ItemViewport = viewport->GetComponent<engine::RectTransform>();
  chat->ItemRoot = content->GetComponent<engine::RectTransform>();
  chat->mainContext = list->AddComponent<SceneModelContext>();
  // The loading indicator, the content's first child (the old end): its gears turn and its labels
  // show while the list's "ShowLoadingWidget" is true.
  engine::GameObject* loading = Child(content, "LoadingWidget");
  if (auto* strip = dynamic_cast<engine::RectTransform*>(loading->transform())) strip->SetSizeDelta({0.0F, LOADING_HEIGHT});
  auto* widget = loading->AddComponent<FeedLoadingWidget>();
  widget->ForwardGears = {Child(loading, "ForwardGear")->transform()};
  widget->BackwardsGears = {Child(loading, "BackwardGear")->transform()};
  widget->LoadingLabel1 = Child(loading, "LoadingLabel1")->AddComponent<engine::Text>();
  widget->LoadingLabel2 = Child(loading, "LoadingLabel2")->AddComponent<engine::Text>();
  widget->Backing = Child(loading, "Backing");
  widget->SetLoading(false);  // at rest until its list loads
  loading->AddComponent<UIModelFeedLoadingView>()->Widget = widget;
  chat->LoadingWidget = loading;
  scroll->onValueChanged.AddPersistentListener(chat, [](feed::ChatFeed& pList, engine::Vector2 pValues) { pList.OnFeedMoved(pValues); });
  return chat;
}

}  // namespace vyk::quillon::feedscene
