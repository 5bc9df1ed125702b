// The bound view bases: finding the context, the binding per update mode, immediate delivery,
// the re-search of a context that was empty at registration, and views beside a faulty one.
#include <gtest/gtest.h>

#include "tests/binding/BindingFixture.h"
#include "binding/context/UIModelContextProxy.h"
#include "binding/views/IntervalUpdatedUIModelView.h"
#include "binding/views/UIModelView.h"

namespace vyk::quillon {
namespace {

using library::Value;

class RecordingKeyView : public UIModelKeySearchView {
 public:
  std::vector<BlackboardValueEventData> received;
  int contextChanges = 0;
  bool throws = false;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override {
    UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
    received.push_back(pEventData);
    if (throws) throw std::runtime_error("view failure");
  }
  void HandleContextChanged() override {
    UIModelKeySearchView::HandleContextChanged();
    ++contextChanges;
  }
};

class BoundViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
  }
  RecordingKeyView* AddView(const std::string& pKey, UIModelViewBase::UpdateType pMode, engine::GameObject* pParent) {
    engine::GameObject* object = MakeUI("View", pParent);
    object->SetActive(false);  // so the fields are set before the hooks run
    auto* view = object->AddComponent<RecordingKeyView>();
    view->Key = pKey;
    view->UpdateOn = pMode;
    object->SetActive(true);
    return view;
  }

  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
};

TEST_F(BoundViewTest, AViewBindsToTheNearestContextAboveItNeverItsOwn) {
  auto* own = MakeUI("Own", panel);
  own->AddComponent<UIModelContextBase>();
  auto* view = AddView("k", UIModelViewBase::UpdateType::OnStart, own);
  own->GetComponent<UIModelContextBase>()->SetValue("unused", 1);
  Frame();
  EXPECT_EQ(view->GetModel(), own->GetComponent<UIModelContextBase>());  // the parent's, not the view's object
  auto* deep = AddView("k", UIModelViewBase::UpdateType::OnStart, MakeUI("Middle", panel));
  Frame();
  EXPECT_EQ(deep->GetModel(), context);
  auto* orphan = AddView("k", UIModelViewBase::UpdateType::OnStart, nullptr);
  Frame();
  EXPECT_EQ(orphan->GetModel(), nullptr);
  EXPECT_FALSE(orphan->IsValid());
}

// Registrations of the view's key with the context after each event, per mode.
TEST_F(BoundViewTest, RegistrationsFollowTheModeTable) {
  struct Case {
    UIModelViewBase::UpdateType mode;
    size_t afterStart, afterDisable, afterEnable, afterDestroy;
  };
  const std::vector<Case> cases = {
      {UIModelViewBase::UpdateType::OnStart, 1, 1, 1, 0},
      {UIModelViewBase::UpdateType::OnAnyChange, 1, 1, 1, 0},
      {UIModelViewBase::UpdateType::WhenEnabled, 2, 1, 2, 0},
  };
  for (const Case& c : cases) {
    auto* view = AddView("k", c.mode, panel);
    Frame();  // start
    EXPECT_EQ(context->KeyCallbackCount("k"), c.afterStart) << static_cast<int>(c.mode);
    view->gameObject()->SetActive(false);
    EXPECT_EQ(context->KeyCallbackCount("k"), c.afterDisable) << static_cast<int>(c.mode);
    view->gameObject()->SetActive(true);
    EXPECT_EQ(context->KeyCallbackCount("k"), c.afterEnable) << static_cast<int>(c.mode);
    engine::DestroyImmediate(view->gameObject());
    EXPECT_EQ(context->KeyCallbackCount("k"), c.afterDestroy) << static_cast<int>(c.mode);
    // Destruction disables first (a WhenEnabled view unregisters once there, once more at its
    // destruction). The next mode gets a fresh context.
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
  }
}

TEST_F(BoundViewTest, ADisabledOnStartViewKeepsReceivingChanges) {
  context->SetValue("k", 1);
  auto* view = AddView("k", UIModelViewBase::UpdateType::OnStart, panel);
  Frame();
  ASSERT_EQ(view->received.size(), 2u);  // immediate delivery at start, then the context's delivery
  EXPECT_EQ(view->received[0].value, Value(1));
  view->gameObject()->SetActive(false);
  context->SetValue("k", 2);
  Frame();
  ASSERT_EQ(view->received.size(), 3u);
  EXPECT_EQ(view->received.back().value, Value(2));
}

TEST_F(BoundViewTest, AViewOfAnEmptyContextGetsNonExistentThenTheValueAtTheNextLateUpdate) {
  // A proxy's own store is empty, so registration delivers NonExistent and searches again
  // (through the watched context) at the late update.
  context->SetValue("Display/icon", "sword");
  Frame();
  engine::GameObject* proxyObject = MakeUI("Proxy");
  auto* proxy = proxyObject->AddComponent<UIModelContextProxy>();
  proxy->SetWatchedContext(context);
  auto* view = AddView("Display/icon", UIModelViewBase::UpdateType::OnStart, proxyObject);
  Frame();
  ASSERT_EQ(view->received.size(), 2u);
  EXPECT_EQ(view->received[0].eventType, UpdateValueEventType::NonExistent);
  EXPECT_EQ(view->received[1].value, Value("sword"));
  EXPECT_FALSE(view->IsSubscribedToLateUpdate());
  EXPECT_EQ(view->RequestAutoUpdateFrameCountdown(), -1);  // a key callback ran
  Frame();
  EXPECT_EQ(view->received.size(), 2u);
}

TEST_F(BoundViewTest, OnAnyChangeSearchesAgainBeforeTheContextsOwnDelivery) {
  auto* view = AddView("k", UIModelViewBase::UpdateType::OnAnyChange, panel);
  Frame();
  view->received.clear();
  context->SetValue("k", 5);
  Frame();
  ASSERT_EQ(view->received.size(), 2u);  // the re-search, then the key's delivery
  EXPECT_EQ(view->received[0].value, Value(5));
  EXPECT_EQ(view->received[1].value, Value(5));
  context->SetValue("other", 1);
  Frame();
  EXPECT_EQ(view->received.size(), 3u);  // any change re-searches the key
}

TEST_F(BoundViewTest, AViewBesideAThrowingOneStillUpdates) {
  testing::ErrorCapture errors;
  auto* faulty = AddView("k", UIModelViewBase::UpdateType::OnAnyChange, panel);
  auto* healthy = AddView("k", UIModelViewBase::UpdateType::OnStart, panel);
  Frame();
  faulty->throws = true;
  context->SetValue("k", 9);
  Frame();
  ASSERT_FALSE(healthy->received.empty());
  EXPECT_EQ(healthy->received.back().value, Value(9));
  EXPECT_FALSE(errors.errors.empty());
}

TEST_F(BoundViewTest, AnOverrideOfAnotherContextIsBoundAndADestroyedContextIsNeverCalled) {
  auto* elsewhere = MakeUI("Elsewhere")->AddComponent<UIModelContextBase>();
  engine::GameObject* object = MakeUI("View", panel);
  object->SetActive(false);
  auto* view = object->AddComponent<RecordingKeyView>();
  view->Key = "k";
  view->SetModelOverride(elsewhere);
  object->SetActive(true);
  Frame();
  EXPECT_EQ(view->GetModel(), elsewhere);
  engine::DestroyImmediate(elsewhere->gameObject());
  EXPECT_EQ(view->GetModel(), nullptr);
  engine::DestroyImmediate(object);  // unbinding touches no destroyed context
}

class CountingIntervalView : public IntervalUpdatedUIModelView<> {
 public:
  int refreshes = 0;
  void HandleContextChanged() override {
    IntervalUpdatedUIModelView::HandleContextChanged();
    ++refreshes;
  }
};

TEST_F(BoundViewTest, AnIntervalViewRefreshesEveryTenthOfASecondWhileAsked) {
  auto* view = MakeUI("Interval", panel)->AddComponent<CountingIntervalView>();
  Frame();
  const int atStart = view->refreshes;
  view->SetIntervalUpdate(true);
  for (int i = 0; i < 30; ++i) Frame();  // one second of frames
  EXPECT_GE(view->refreshes - atStart, 9);
  EXPECT_LE(view->refreshes - atStart, 11);
  view->SetIntervalUpdate(false);
  const int stopped = view->refreshes;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(view->refreshes, stopped);
}

}  // namespace
}  // namespace vyk::quillon
