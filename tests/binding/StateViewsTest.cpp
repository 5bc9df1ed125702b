// The activity, state, toggle, interactive and template views, and the colour, alpha, image and
// render texture views: each view's rule for a missing key and for each kind of value.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/services/GameColorDefinition.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/TweenGroup.h"
#include "binding/views/UIModelStateViews.h"
#include "platform/tween/TweenTransform.h"
#include "core/TypeName.h"
#include "core/TypesUtil.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Toggle.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon::statetypes {
// A small hierarchy of records with declared names and bases, for the state-from-type view.
struct Reward {
  virtual ~Reward() = default;
};
struct ChestReward : Reward {};
struct Unrelated {};
// All three names share one namespace, which the state-from-type view compares when it looks for a
// base. Unrelated shares the namespace but declares no base, so a common namespace alone must not
// lead it to the Reward state.
VYK_TYPE_NAME(Reward, "VYK.Quillon.Rewards.Reward")
VYK_TYPE_NAME(ChestReward, "VYK.Quillon.Rewards.ChestReward")
VYK_TYPE_NAME(Unrelated, "VYK.Quillon.Rewards.Unrelated")
}  // namespace vyk::quillon::statetypes

// C++ offers no way to list a type's bases, so they are declared by hand. The specialisation has
// to stand outside the anonymous namespace and before the first use of ChestReward as a record,
// because a specialisation that follows an implicit instantiation is ill-formed.
template <>
struct vyk::library::RecordBases<vyk::quillon::statetypes::ChestReward> {
  using type = TypeList<vyk::quillon::statetypes::Reward>;
};

namespace vyk::quillon {
namespace {

using library::Value;
using testing::Dict;

// Holds one model context on a panel. The views are created beneath the panel and take their
// values from that context, so a test drives them by setting keys and running a frame.
class StateViewsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
  }
  void TearDown() override {
    // The colour definition is a global instance. Without this reset, the colours installed by one
    // test would still be there for the next.
    GameColorDefinition::SetInstance(nullptr);
    BindingFixture::TearDown();
  }

  // A view of type V on a new inactive object under the panel; pSetUp fills its fields, then
  // the object is activated.
  template <class V, class F>
  V* Add(F&& pSetUp) {
    engine::GameObject* object = MakeUI("View", panel);
    // While the object is inactive the view's hooks do not run, so the key and targets are in
    // place when it registers with the context on activation. Filling the fields afterwards would
    // let it register with an empty key.
    object->SetActive(false);
    V* view = object->AddComponent<V>();
    pSetUp(*view, *object);
    object->SetActive(true);
    return view;
  }

  // Builds a stateful object with one child object per name. The first name becomes the default
  // state, so the list must not be empty, and the object starts in that state. A test that expects
  // the first name is therefore checking the fallback.
  StatefulObject* MakeStates(std::initializer_list<const char*> pNames) {
    engine::GameObject* holder = MakeUI("States", panel);
    auto* states = holder->AddComponent<StatefulObject>();
    for (const char* name : pNames) {
      engine::GameObject* shown = MakeUI(name, holder);
      states->stateEntries.push_back({name, shown});
    }
    states->defaultStateName = *pNames.begin();
    states->SetToDefaultState();
    return states;
  }

  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
};

// --- the active view's table ------------------------------------------------------------------

TEST_F(StateViewsTest, TheActiveViewFollowsItsTableForEveryKindOfDelivery) {
  struct Case {
    bool keyExistent;
    bool checkValue;
    bool noValueFallback;
    bool invert;
    // An empty optional leaves the key out of the context, while an optional holding a null Value
    // stores the key with a null. The view treats the two differently, so they cannot share one
    // representation.
    std::optional<Value> value;  // none: the key is missing
    std::optional<bool> shown;   // none: no change from the starting state
  };
  const Value null;
  // Order of the rules: CheckValue on a text comes first, then KeyExistent, then a boolean's own
  // value, and anything else changes nothing. So a false with KeyExistent and Invert is hidden,
  // since presence counts as true and is inverted, whereas without KeyExistent the same false is
  // shown. With KeyExistent, a null counts as present. Without it, missing and null both give
  // NoValueFallback, which Invert does not affect.
  const std::vector<Case> cases = {
      // missing
      {true, false, false, false, std::nullopt, false},
      {true, false, false, true, std::nullopt, true},
      {false, false, true, false, std::nullopt, true},
      {false, false, false, true, std::nullopt, false},
      // null
      {true, false, false, false, null, true},
      {true, false, false, true, null, false},
      {false, false, true, true, null, true},
      // booleans
      {true, false, false, true, Value(false), false},
      {false, false, false, false, Value(false), false},
      {false, false, false, true, Value(false), true},
      {false, false, false, false, Value(true), true},
      // texts with CheckValue
      {false, true, false, false, Value(""), false},
      {false, true, false, false, Value("x"), true},
      {false, true, false, true, Value("x"), false},
      {true, true, false, true, Value(""), true},
      // texts without CheckValue, other values
      {true, false, false, false, Value(""), true},
      {false, false, false, false, Value(""), std::nullopt},
      {true, false, false, true, Value(int32_t{3}), false},
      {false, false, false, false, Value(int32_t{3}), std::nullopt},
  };
  int index = 0;
  for (const Case& c : cases) {
    engine::GameObject* target = MakeUI("Target", panel);
    // All cases share one context, so each gets its own key, k0, k1 and so on, and no case sees
    // the value of another.
    const std::string key = "k" + std::to_string(index++);
    if (c.value) context->SetValue(key, *c.value);
    context->SetValue("filler", 1);  // the context is not empty: registration delivers at once
    // Running from both starting states is what makes "no change" testable: a target that ends
    // hidden after starting hidden proves nothing alone, but it must also end shown after starting
    // shown.
    for (const bool start : {true, false}) {
      target->SetActive(start);
      auto* view = Add<UIModelActiveView>([&](UIModelActiveView& v, engine::GameObject&) {
        v.Target = target;
        v.Key = key;
        v.KeyExistent = c.keyExistent;
        v.CheckValue = c.checkValue;
        v.NoValueFallback = c.noValueFallback;
        v.Invert = c.invert;
      });
      Frame();
      const bool expected = c.shown.value_or(start);
      // The index was already raised when the key was made, so one is taken off to name the right
      // case.
      EXPECT_EQ(target->activeSelf(), expected) << "case " << index - 1 << " starting " << start;
      // Destroyed at once so the view of the first round is gone before the second round sets the
      // same target and listens to the same key.
      engine::DestroyImmediate(view->gameObject());
    }
  }
}

TEST_F(StateViewsTest, TheActiveViewFollowsLaterDeliveries) {
  engine::GameObject* target = MakeUI("Target", panel);
  Add<UIModelActiveView>([&](UIModelActiveView& v, engine::GameObject&) {
    v.Target = target;
    v.Key = "name";
    v.CheckValue = true;
  });
  context->SetValue("name", "");
  Frame();
  EXPECT_FALSE(target->activeSelf());
  context->SetValue("name", "Ada");
  Frame();
  EXPECT_TRUE(target->activeSelf());
}

// Adds a target whose hiding is delayed by a half-second slide. The view asks the group to play
// the exit and deactivates the target only when the group reports its end, so the target's active
// state can lag behind the view's IntendedState.
class ExitTweensTest : public StateViewsTest {
 protected:
  void SetUp() override {
    StateViewsTest::SetUp();
    target = MakeUI("Target", panel);
    slide = target->AddComponent<tween::TweenPosition>();
    slide->duration = 0.5f;
    slide->to = engine::Vector3(0, -100, 0);
    // The slide stays at rest until the group starts it, which lets a test read its enabled flag
    // as a sign that the exit is playing.
    slide->SetEnabled(false);
    engine::GameObject* groupObject = MakeUI("ExitGroup", panel);
    // Inactive while the list is assigned, so the group has its tweens before its hooks run.
    groupObject->SetActive(false);
    group = groupObject->AddComponent<TweenGroup>();
    group->Tweens = {slide};
    groupObject->SetActive(true);
    view = Add<UIModelActiveView>([&](UIModelActiveView& v, engine::GameObject&) {
      v.Target = target;
      v.Key = "open";
      v.exitTweens = group;
    });
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) Frame();
  }
  engine::GameObject* target = nullptr;
  tween::TweenPosition* slide = nullptr;
  TweenGroup* group = nullptr;
  UIModelActiveView* view = nullptr;
};

TEST_F(ExitTweensTest, HidingWaitsForTheExitTweensToFinish) {
  context->SetValue("open", true);
  Frame();
  ASSERT_TRUE(target->activeSelf());
  context->SetValue("open", false);
  Frame();
  EXPECT_TRUE(target->activeSelf()) << "still shown while the exit plays";
  EXPECT_TRUE(slide->enabled());
  // Twenty frames have to cover the 0.5 second slide, so the check relies on the fixture advancing
  // at least 0.025 seconds per frame.
  Frames(20);
  EXPECT_FALSE(target->activeSelf()) << "hidden once the exit has finished";
  EXPECT_FALSE(view->IntendedState);
}

TEST_F(ExitTweensTest, AShowDuringTheExitWinsWhenItFinishes) {
  context->SetValue("open", true);
  Frame();
  context->SetValue("open", false);
  // Long enough for the exit to start but not to finish, so the show that follows arrives in the
  // middle of it.
  Frames(3);
  context->SetValue("open", true);
  Frames(30);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(view->IntendedState);
  // Progress is back at 0, the start of the slide, so the target returned to its resting place and
  // was not left partly moved.
  EXPECT_NEAR(slide->progress(), 0.0f, 1e-5) << "the exit played back as an entry";
  context->SetValue("open", false);
  Frames(30);
  EXPECT_FALSE(target->activeSelf()) << "a later hide still works: the callback was not left behind";
}

TEST_F(ExitTweensTest, HidingAnInactiveTargetIsImmediate) {
  // An inactive target has nothing to animate, so the hide skips playback and sets the slide
  // straight to its end. Progress 1 is where an entry played in reverse has to begin.
  target->SetActive(false);
  view->playExitTweenInReverseOnEnter = true;
  context->SetValue("open", false);
  Frame();
  EXPECT_FALSE(target->activeSelf());
  EXPECT_FLOAT_EQ(slide->progress(), 1.0f) << "put at the end, ready to play back on entry";
}

TEST_F(StateViewsTest, TheActiveValueViewShowsOrHidesOnAMatch) {
  engine::GameObject* target = MakeUI("Target", panel);
  auto* view = Add<UIModelActiveValueView>([&](UIModelActiveValueView& v, engine::GameObject&) {
    v.Target = target;
    v.Key = "tier";
    // Values are compared as text, so the integer 2 matches "2". Invert keeps its default here, so
    // the missing key at the end hides the target, although HideOnMatch would show it for a value
    // that does not match.
    v.Values = {"2", "Gold"};
    v.HideOnMatch = true;
  });
  context->SetValue("tier", int32_t{2});
  Frame();
  EXPECT_FALSE(target->activeSelf()) << "a match hides with HideOnMatch";
  EXPECT_EQ(view->cachedContextValue, "2");
  context->SetValue("tier", "gold");
  Frame();
  EXPECT_TRUE(target->activeSelf()) << "ordinal: other letter case is no match";
  context->ClearValue("tier");
  Frame();
  EXPECT_FALSE(target->activeSelf()) << "missing: active = Invert";
}

// --- state views ------------------------------------------------------------------------------

TEST_F(StateViewsTest, TheStateViewFormatsTheNameAndFallsBackToTheDefault) {
  StatefulObject* states = MakeStates({"Idle", "Tier_2", "True"});
  auto* formatted = Add<UIModelStateView>([&](UIModelStateView& v, engine::GameObject&) {
    v.StateComponent = states;
    v.Key = "tier";
    v.StateNameFormat = "Tier_{0}";
  });
  context->SetValue("tier", int32_t{2});
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Tier_2");
  // The format turns 9 into "Tier_9", which is not among the states, so the first one, Idle, is
  // used.
  context->SetValue("tier", int32_t{9});
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Idle") << "an unknown state gives the default";
  formatted->StateNameFormat.clear();
  formatted->Key = "flag";
  // Both views would drive the same stateful object, so the first is removed before the second is
  // added.
  engine::DestroyImmediate(formatted->gameObject());
  Add<UIModelStateView>([&](UIModelStateView& v, engine::GameObject&) {
    v.StateComponent = states;
    v.Key = "flag";
  });
  // With no format the value's text is the state name itself. A boolean reads "True" with a
  // capital letter, and the state has to be spelled the same way.
  context->SetValue("flag", true);
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "True") << "a boolean's text";
  context->ClearValue("flag");
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Idle");
}

TEST_F(StateViewsTest, TheStateValueViewComparesNumbersAsDoublesAndTextsOrdinally) {
  using Op = UIModelStateValueView::ComparisonOperators;
  struct Case {
    const char* value;
    const char* reference;
    Op operation;
    bool holds;
  };
  // The four ordering operators parse both sides as numbers, so "1e2" is 100 and exceeds 99. If
  // either side does not parse they all give false, which means LessThan and MoreThanOrEqualTo are
  // not opposites for "abc". EqualTo and NotEqualTo compare the characters, so "10.0" and "10"
  // differ although their numbers are equal.
  const std::vector<Case> cases = {
      {"10", "10", Op::MoreThanOrEqualTo, true},   {"9.5", "10", Op::MoreThanOrEqualTo, false},
      {"9.5", "10", Op::LessThan, true},           {"10", "10", Op::LessThan, false},
      {"1e2", "99", Op::MoreThan, true},           {"-3", "-3", Op::LessThanOrEqualTo, true},
      {"abc", "10", Op::LessThan, false},          {"abc", "10", Op::MoreThanOrEqualTo, false},
      {"10", "ten", Op::LessThanOrEqualTo, false}, {"10.0", "10", Op::EqualTo, false},
      {"10", "10", Op::EqualTo, true},             {"10.0", "10", Op::NotEqualTo, true},
      {"1,5", "1", Op::MoreThan, true},  // the invariant culture reads the comma as a group separator: 15
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIModelStateValueView::Compare(c.value, c.reference, c.operation), c.holds)
        << c.value << " vs " << c.reference << " op " << static_cast<int>(c.operation);
  }
}

TEST_F(StateViewsTest, TheStateValueViewSwitchesOnlyWhenTheComparisonHolds) {
  StatefulObject* states = MakeStates({"Normal", "Full"});
  auto* view = Add<UIModelStateValueView>([&](UIModelStateValueView& v, engine::GameObject&) {
    v.StateComponent = states;
    v.Key = "count";
    v.StateName = "Full";
    v.Value = "10";
    v.ComparisonOperation = UIModelStateValueView::ComparisonOperators::MoreThanOrEqualTo;
  });
  context->SetValue("count", int32_t{10});
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Full");
  context->SetValue("count", "many");
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Full") << "no number, no default configured: unchanged";
  // The flag is changed on the live view and takes effect with the next delivery. The value after
  // it is a different text from the last one, so the step does not depend on how an unchanged
  // value is handled.
  view->SetDefaultStateOnMismatch = true;
  context->SetValue("count", "lots");
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Normal");
  context->ClearValue("count");
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Normal") << "missing: no change";
}

TEST_F(StateViewsTest, TheStateFromTypeViewUsesTheTypeNameThenADeclaredBaseInTheSameNamespace) {
  // The registry is a global instance. Registering ChestReward with the type id of Reward is what
  // records the base link there.
  library::TypeRegistry::Instance().Register<statetypes::Reward>("Reward", "Game");
  library::TypeRegistry::Instance().Register<statetypes::ChestReward>("ChestReward", "Game",
                                                                      library::TypeIdOf<statetypes::Reward>());
  // There is deliberately no state called ChestReward, so the view has to move on from the type's
  // own name to that of its base.
  StatefulObject* states = MakeStates({"None", "Reward", "String"});
  Add<UIModelStateFromTypeView>([&](UIModelStateFromTypeView& v, engine::GameObject&) {
    v.StateComponent = states;
    v.Key = "shown";
  });
  context->SetValue("shown", Value::Record(std::make_shared<statetypes::ChestReward>()));
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Reward") << "ChestReward derives from Reward of the same namespace";
  context->SetValue("shown", "text");
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "String") << "System.String's own name";
  context->SetValue("shown", Value::Record(std::make_shared<statetypes::Unrelated>()));
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "None");
  // Moves the states away from None again, so the None expected after the key is cleared comes
  // from that removal and not from the step before.
  context->SetValue("shown", Value::Record(std::make_shared<statetypes::ChestReward>()));
  Frame();
  context->ClearValue("shown");
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "None") << "missing: the default";
  // Leaves the global registry empty for later tests. The checks above are EXPECTs, which do not
  // end the test, so this line is reached even when one fails; an ASSERT could return before it.
  library::TypeRegistry::Instance().Clear();
}

// --- toggle, interactive, template, animations ------------------------------------------------

TEST_F(StateViewsTest, TheToggleViewSwitchesOnInAnyLetterCaseAndNeverOff) {
  auto* toggle = MakeUI("Toggle", panel)->AddComponent<engine::Toggle>();
  Add<UIModelToggleButtonView>([&](UIModelToggleButtonView& v, engine::GameObject&) {
    v.TargetToggle = toggle;
    v.Key = "tab";
    v.ExpectedValue = "Heroes";
  });
  context->SetValue("tab", "HEROES");
  Frame();
  EXPECT_TRUE(toggle->isOn());
  // A value that does not match leaves the toggle alone. Switching it off is not this view's task,
  // as a toggle group does that when another toggle goes on.
  context->SetValue("tab", "Items");
  Frame();
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(StateViewsTest, TheToggleViewGoesThroughTheToggleGroup) {
  auto* group = MakeUI("Group", panel)->AddComponent<engine::ToggleGroup>();
  auto* first = MakeUI("A", panel)->AddComponent<engine::Toggle>();
  auto* second = MakeUI("B", panel)->AddComponent<engine::Toggle>();
  first->SetGroup(group);
  second->SetGroup(group);
  // The first toggle is on beforehand, so the group has something to switch off when the view
  // turns on the second one. Setting the flag directly, past the group, would leave both on.
  first->SetIsOn(true);
  Add<UIModelToggleButtonView>([&](UIModelToggleButtonView& v, engine::GameObject&) {
    v.TargetToggle = second;
    v.Key = "tab";
    v.ExpectedValue = "b";
  });
  context->SetValue("tab", "B");
  Frame();
  EXPECT_TRUE(second->isOn());
  EXPECT_FALSE(first->isOn()) << "the group keeps one toggle on";
  // Asks the toggle that is already on to flip, which would leave the group with none.
  second->ExternalToggle();
  EXPECT_TRUE(second->isOn()) << "the group refuses to switch its only toggle off";
}

TEST_F(StateViewsTest, TheInteractiveViewReadsItsKeyAtEveryContextChange) {
  auto* button = MakeUI("Button", panel)->AddComponent<engine::Button>();
  auto* view = Add<UIModelInteractiveView>([&](UIModelInteractiveView& v, engine::GameObject&) {
    v.Target = button;
    v.Key = "canBuy";
  });
  context->SetValue("canBuy", false);
  Frame();
  EXPECT_FALSE(button->interactable());
  context->SetValue("canBuy", "yes");
  Frame();
  EXPECT_FALSE(button->interactable()) << "a text is no boolean: no change";
  // With KeyExistent the presence of the key decides, so a text that was ignored a moment ago now
  // makes the button interactable.
  view->KeyExistent = true;
  context->SetValue("canBuy", "sure");
  Frame();
  EXPECT_TRUE(button->interactable());
  view->Invert = true;
  // Switched off by hand so that the missing key has a visible effect: Invert is true, and the
  // button must come back on.
  button->SetInteractable(false);
  context->ClearValue("canBuy");
  Frame();
  EXPECT_TRUE(button->interactable()) << "missing: Invert";
}

TEST_F(StateViewsTest, TheActiveAnimationViewLoopsOnItsValueAndLetsTheLoopRunOut) {
  engine::GameObject* holder = MakeUI("Clip", panel);
  auto* player = holder->AddComponent<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Glow";
  clip->length = 1;
  player->clip = clip;
  auto* view = Add<UIModelActiveAnimationView>([&](UIModelActiveAnimationView& v, engine::GameObject&) {
    v.AnimationObject = player;
    v.Key = "state";
    v.ActivatedValue = "Ready";
  });
  context->SetValue("state", "Ready");
  Frame();
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->wrapMode, engine::WrapMode::Loop);
  // The mismatch does not stop the player. It only changes the wrap mode from Loop to Once, so the
  // current cycle plays to its end without a visible jump.
  context->SetValue("state", "Waiting");
  Frame();
  EXPECT_TRUE(player->isPlaying()) << "the running loop finishes its cycle";
  EXPECT_EQ(player->wrapMode, engine::WrapMode::Once);
  // The clip lasts one second, and the forty frames have to take the player past the end of it.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FALSE(player->isPlaying());
  // From here a mismatch stops playback directly. The value goes back to Ready first, so there is
  // a running loop to stop.
  view->DoHardStop = true;
  context->SetValue("state", "Ready");
  Frame();
  context->SetValue("state", "Off");
  Frame();
  EXPECT_FALSE(player->isPlaying()) << "a hard stop ends at once";
}

TEST_F(StateViewsTest, TheAnimationViewPlaysTheStateNamedByTheValue) {
  engine::GameObject* holder = MakeUI("Animated", panel);
  auto* animator = holder->AddComponent<engine::Animator>();
  animator->AddState("Open");
  Add<UIModelAnimationView>([&](UIModelAnimationView& v, engine::GameObject&) { v.Key = "anim"; });
  // The view's object is a sibling: the animator is found only among its own children.
  context->SetValue("anim", "Open");
  Frame();
  EXPECT_EQ(animator->currentState(), "");
  // The holder is moved under the view's object inside the set-up, before activation, so the
  // animator is already among the children when the view looks for one. No animator is assigned to
  // the view by hand.
  auto* child = Add<UIModelAnimationView>([&](UIModelAnimationView& v, engine::GameObject& o) {
    v.Key = "anim";
    holder->transform()->SetParent(o.transform(), false);
  });
  context->SetValue("anim", "Open");
  Frame();
  EXPECT_EQ(child->animator.Get(), animator);
  EXPECT_EQ(animator->currentState(), "Open");
}

TEST_F(StateViewsTest, TheTemplateViewJoinsItsPathWithoutASeparatorAndHidesWhenMissing) {
  engine::GameObject* holder = MakeUI("Holder", panel);
  holder->SetActive(false);
  auto* component = holder->AddComponent<UIIndirectTemplate>();
  holder->SetActive(true);
  auto* view = Add<UIModelTemplateView>([&](UIModelTemplateView& v, engine::GameObject&) {
    v.TemplateComponent = component;
    v.Key = "model";
    // The path is a plain prefix: "Models/Unit_" and 7 give "Models/Unit_7". A folder therefore
    // needs its own trailing slash here, unlike in the image view.
    v.ResourcePath = "Models/Unit_";
  });
  context->SetValue("model", int32_t{7});
  Frame();
  EXPECT_TRUE(component->enabled());
  EXPECT_EQ(component->TemplateReference().LoadablePath(), "Models/Unit_7");
  context->ClearValue("model");
  Frame();
  EXPECT_FALSE(component->enabled());
  view->disableIfKeyNonExist = false;
  // The earlier removal disabled the component, so it is enabled again by hand. Otherwise the last
  // check could not tell that the view left it alone.
  component->SetEnabled(true);
  context->SetValue("other", 1);
  context->SetValue("model", "x");
  context->ClearValue("model");
  Frame();
  EXPECT_TRUE(component->enabled()) << "kept when so configured";
}

// --- colours, opacity, pictures ---------------------------------------------------------------

TEST_F(StateViewsTest, TheColorViewTintsByKnownIdsOnly) {
  // The entry's alpha of 0.25 differs from the image's 0.8, so the result shows which of the two
  // was used. With IgnoreAlpha the colour is taken from Epic and the alpha from the graphic.
  GameColorDefinition::SetInstance(std::make_shared<GameColorDefinition>(
      std::vector<GameColorEntry>{{"Epic", engine::Vector4(0.5f, 0, 1, 0.25f)}}));
  auto* image = MakeUI("Image", panel)->AddComponent<engine::Image>();
  image->SetColor(engine::Vector4(1, 1, 1, 0.8f));
  auto* view = Add<UIModelColorView>([&](UIModelColorView& v, engine::GameObject&) {
    v.GraphicTarget = image;
    v.Key = "rarity";
    v.IgnoreAlpha = true;
  });
  context->SetValue("rarity", "Epic");
  Frame();
  EXPECT_EQ(image->color(), engine::Vector4(0.5f, 0, 1, 0.8f)) << "the graphic keeps its alpha";
  EXPECT_EQ(view->cachedColor, engine::Vector4(0.5f, 0, 1, 0.8f));
  context->SetValue("rarity", "Mythic");
  Frame();
  EXPECT_EQ(image->color(), engine::Vector4(0.5f, 0, 1, 0.8f)) << "an unknown id changes nothing";
  // Applying Epic now would bring the alpha to 0.25. The key is set and removed again before the
  // frame runs, and the colour still has alpha 0.8 afterwards, so only the missing key counted.
  view->IgnoreAlpha = false;
  context->SetValue("rarity", "Epic");
  context->SetValue("other", 1);
  context->ClearValue("rarity");
  Frame();
  EXPECT_EQ(image->color(), engine::Vector4(0.5f, 0, 1, 0.8f)) << "missing: no change";
}

TEST_F(StateViewsTest, TheAlphaViewWritesACanvasGroupFirstElseTheGraphic) {
  engine::GameObject* faded = MakeUI("Faded", panel);
  auto* group = faded->AddComponent<engine::CanvasGroup>();
  auto* image = MakeUI("Image", panel)->AddComponent<engine::Image>();
  image->SetColor(engine::Vector4(0.2f, 0.4f, 0.6f, 1));
  // This view has both targets and must write only the canvas group: 0.25 inverted gives 0.75. The
  // second view writes the alpha of the same image and leaves its other three channels as they
  // were.
  Add<UIModelAlphaView>([&](UIModelAlphaView& v, engine::GameObject&) {
    v.CanvasGroup = group;
    v.GraphicTarget = image;
    v.Key = "a";
    v.Invert = true;
  });
  Add<UIModelAlphaView>([&](UIModelAlphaView& v, engine::GameObject&) {
    v.GraphicTarget = image;
    v.Key = "b";
  });
  context->SetValue("a", 0.25f);
  context->SetValue("b", "not a number");
  Frame();
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
  EXPECT_EQ(image->color(), engine::Vector4(0.2f, 0.4f, 0.6f, 0)) << "an unconvertible value is 0";
}

TEST_F(StateViewsTest, TheImageViewJoinsTheResourcePathWithOneSlash) {
  EXPECT_EQ(JoinResourcePath("Icons", "sword"), "Icons/sword");
  EXPECT_EQ(JoinResourcePath("Icons/", "sword"), "Icons/sword");
  EXPECT_EQ(JoinResourcePath("", "sword"), "sword");
  engine::GameObject* holder = MakeUI("Raw", panel);
  holder->AddComponent<engine::RawImage>();
  auto* image = holder->AddComponent<UIIndirectImage>();
  Add<UIModelImageView>([&](UIModelImageView& v, engine::GameObject&) {
    v.ImageComponent = image;
    v.ResourcePath = "Textures/Heroes";
    v.Key = "portrait";
    v.overrideKey = "avatar";
  });
  context->SetValue("portrait", "ada");
  Frame();
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->TextureReference().LoadablePath(), "Textures/Heroes/ada");
  // Hiding follows the latest delivery, not the mere presence of the override key. The next value
  // for portrait shows the image again although avatar is still set.
  context->SetValue("avatar", "anything");
  Frame();
  EXPECT_FALSE(image->enabled()) << "a value under the override key hides the image";
  context->SetValue("portrait", "bea");
  Frame();
  EXPECT_TRUE(image->enabled());
  context->ClearValue("portrait");
  Frame();
  EXPECT_FALSE(image->enabled());
}

TEST_F(StateViewsTest, TheRenderTextureViewRendersAGivenCameraIntoItsOwnTexture) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Chosen to differ from the solid colour the view renders with, so the checks can see both the
  // temporary switch and the return to the camera's own setting.
  camera->clearFlags = engine::CameraClearFlags::Depth;
  auto* raw = MakeUI("Raw", panel)->AddComponent<engine::RawImage>();
  auto* view = Add<UIModelRenderTextureView>([&](UIModelRenderTextureView& v, engine::GameObject&) {
    v.ImageComponent = raw;
    v.Key = "camera";
    v.UpdateEveryFrame = false;
  });
  // The texture exists as soon as the view is active, before any camera has been delivered. The
  // instanced flag marks it as made by the view, which is why the view releases it when destroyed.
  ASSERT_TRUE(view->RenderTexture);
  EXPECT_TRUE(view->instanced);
  EXPECT_EQ(view->RenderTexture->width, 512);
  EXPECT_EQ(view->RenderTexture->height, 512);
  EXPECT_EQ(view->RenderTexture->depth, 24);
  EXPECT_EQ(view->RenderTexture->format, engine::RenderTextureFormat::ARGB32);
  EXPECT_EQ(view->RenderTexture->antiAliasing, 2);
  EXPECT_EQ(view->RenderTexture->anisoLevel, 0);
  // The camera is passed as a reference to a plain component, so the view has to find out for
  // itself that it holds a camera.
  context->SetValue("camera", Value::Box(engine::Ref<engine::Component>(camera)));
  Frame();
  EXPECT_EQ(view->CameraReference(), camera);
  EXPECT_EQ(view->RenderTexture->renders(), 1);
  // The clear settings are recorded during the render, which shows a clear, transparent background
  // at that moment. Afterwards the flags and the target texture are back as before, so the camera
  // can still be used elsewhere.
  EXPECT_EQ(camera->lastRenderClearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->lastRenderBackground(), engine::Color::clear());
  EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth) << "depth only again after the render";
  EXPECT_EQ(camera->targetTexture, nullptr);
  EXPECT_EQ(raw->renderTexture(), view->RenderTexture);
  EXPECT_TRUE(raw->enabled());
  Frame();
  EXPECT_EQ(view->RenderTexture->renders(), 1) << "no per-frame render without UpdateEveryFrame";
  view->UpdateEveryFrame = true;
  Frame();
  Frame();
  // One render came from the delivery and two from the frames since UpdateEveryFrame was switched
  // on, which makes three.
  EXPECT_EQ(view->RenderTexture->renders(), 3);
  // Keeps the texture object reachable after the view is gone, so its released state can still be
  // read.
  const auto texture = view->RenderTexture;
  engine::DestroyImmediate(view->gameObject());
  EXPECT_TRUE(texture->IsReleased());
}

}  // namespace
}  // namespace vyk::quillon
