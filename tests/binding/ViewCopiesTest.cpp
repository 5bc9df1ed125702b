// A row or window made by copying its template (Instantiate): each copied label, activity and
// state view drives the copy's own label, target, tweens and state object, never the
// template's nor another copy's.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/services/GameColorDefinition.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/IInfiniteItemPanel.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/lists/UIModelContextSorter.h"
#include "binding/views/UIModelDynamicLabelView.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelMultiEvalView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/Particles.h"
#include "platform/engine/RawImage.h"
#include "records/BoostableNumber.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/TweenGroup.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Text.h"
#include "tests/binding/BindingFixture.h"

#include <memory>
#include <vector>

namespace vyk::quillon {
namespace {

using library::Value;

// A label view that adds behaviour but declares no copy of its own.
class ShoutingLabelView final : public UIModelLabelView {
 public:
  std::string GetText(const BlackboardValueEventData& pEventData) override {
    return UIModelLabelView::GetText(pEventData) + "!";
  }
};

class ViewCopiesTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    list = MakeUI("List");
    row = MakeUI("Row", list);
    row->SetActive(false);
    row->AddComponent<SceneModelContext>();

    engine::GameObject* name = MakeUI("Name", row);
    auto* label = name->AddComponent<UIModelLabelView>();
    label->Key = "Name";
    label->TextComponent = name->AddComponent<engine::Text>();

    engine::GameObject* power = MakeUI("Power", row);
    auto* number = power->AddComponent<UIModelNumberLabelView>();
    number->Key = "Power";
    number->Shorten = false;
    number->TextComponent = power->AddComponent<engine::Text>();

    engine::GameObject* flag = MakeUI("Flag", row);
    engine::GameObject* badge = MakeUI("Badge", flag);
    auto* active = flag->AddComponent<UIModelActiveView>();
    active->Key = "Shown";
    active->Target = badge;
    active->exitTweens = flag->AddComponent<TweenGroup>();

    engine::GameObject* status = MakeUI("Status", row);
    auto* states = status->AddComponent<StatefulObject>();
    for (const char* state : {"Idle", "Busy"}) {
      states->stateEntries.push_back({state, engine::Ref<engine::GameObject>(MakeUI(state, status))});
    }
    auto* stateView = status->AddComponent<UIModelStateView>();
    stateView->Key = "State";
    stateView->StateComponent = states;
  }

  engine::GameObject* Copy() {
    engine::GameObject* copy = engine::Instantiate(row, list->transform(), false);
    copy->SetActive(true);
    return copy;
  }
  static engine::GameObject* Part(engine::GameObject* pRow, const char* pPath) {
    engine::Transform* found = pRow->transform()->Find(pPath);
    return found != nullptr ? found->gameObject() : nullptr;
  }
  static std::string Text(engine::GameObject* pRow, const char* pPath) {
    return Part(pRow, pPath)->GetComponent<engine::Text>()->text();
  }
  static void Fill(engine::GameObject* pRow, const char* pName, int32_t pPower, bool pShown, const char* pState) {
    auto* context = pRow->GetComponent<UIModelContextBase>();
    context->SetValue("Name", Value(std::string(pName)));
    context->SetValue("Power", Value(pPower));
    context->SetValue("Shown", Value(pShown));
    context->SetValue("State", Value(std::string(pState)));
  }

  engine::GameObject* list = nullptr;
  engine::GameObject* row = nullptr;
};

TEST_F(ViewCopiesTest, EachCopiedRowDrivesItsOwnParts) {
  engine::GameObject* first = Copy();
  engine::GameObject* second = Copy();
  Fill(first, "Ann", 120, true, "Busy");
  Fill(second, "Bob", 7, false, "Idle");
  Frame();
  Frame();

  EXPECT_EQ(Text(first, "Name"), "Ann");
  EXPECT_EQ(Text(second, "Name"), "Bob");
  EXPECT_EQ(Text(first, "Power"), "120");
  EXPECT_EQ(Text(second, "Power"), "7");
  EXPECT_TRUE(Part(first, "Flag/Badge")->activeSelf());
  EXPECT_FALSE(Part(second, "Flag/Badge")->activeSelf());
  EXPECT_EQ(Part(first, "Status")->GetComponent<StatefulObject>()->CurrentStateName(), "Busy");
  EXPECT_EQ(Part(second, "Status")->GetComponent<StatefulObject>()->CurrentStateName(), "Idle");

  // The copies point at their own parts, and the template's parts stay as they were.
  EXPECT_EQ(Part(first, "Flag")->GetComponent<UIModelActiveView>()->exitTweens.Get(),
            Part(first, "Flag")->GetComponent<TweenGroup>());
  EXPECT_EQ(Text(row, "Name"), "");
  EXPECT_EQ(Text(row, "Power"), "");
  EXPECT_TRUE(Part(row, "Flag/Badge")->activeSelf());
}

// A copy refreshes with its own context after its first values: the adapter around the label is
// the copy's own, so a later text lands in the copy's label only.
TEST_F(ViewCopiesTest, ALaterValueOfACopyChangesOnlyThatCopy) {
  engine::GameObject* first = Copy();
  engine::GameObject* second = Copy();
  Fill(first, "Ann", 1, true, "Busy");
  Fill(second, "Bob", 2, true, "Busy");
  Frame();
  first->GetComponent<UIModelContextBase>()->SetValue("Name", Value(std::string("Cat")));
  first->GetComponent<UIModelContextBase>()->SetValue("State", Value(std::string("Idle")));
  Frame();
  EXPECT_EQ(Text(first, "Name"), "Cat");
  EXPECT_EQ(Text(second, "Name"), "Bob");
  EXPECT_EQ(Part(first, "Status")->GetComponent<StatefulObject>()->CurrentStateName(), "Idle");
  EXPECT_EQ(Part(second, "Status")->GetComponent<StatefulObject>()->CurrentStateName(), "Busy");
}

// A copy of a template whose views have already bound and shown values starts with fresh state of
// its own: its key callbacks are its own (a change of the copy never reaches the template's views),
// its re-search is idle (a copy that starts under a context filled before its start shows that
// value at once) and it binds to its own context.
TEST_F(ViewCopiesTest, ACopyOfABoundTemplateStartsFreshAndBindsToItsOwnContext) {
  engine::GameObject* card = MakeUI("Card", list);
  card->AddComponent<SceneModelContext>();
  const auto addLabel = [&](const char* pName, UIModelViewBase::UpdateType pUpdate) {
    engine::GameObject* object = MakeUI(pName, card);
    auto* label = object->AddComponent<UIModelLabelView>();
    label->Key = "Name";
    label->UpdateOn = pUpdate;
    label->TextComponent = object->AddComponent<engine::Text>();
    return label;
  };
  addLabel("Any", UIModelViewBase::UpdateType::OnAnyChange);
  UIModelLabelView* late = addLabel("Late", UIModelViewBase::UpdateType::OnStart);
  Frame();  // the template's views bind to its (still empty) context
  card->GetComponent<UIModelContextBase>()->SetValue("Name", Value(std::string("Tpl")));
  Frame();
  ASSERT_EQ(Text(card, "Any"), "Tpl");
  ASSERT_EQ(late->RequestAutoUpdateFrameCountdown(), -1);  // its key callback ran
  Part(card, "Late")->SetActive(false);

  engine::GameObject* copy = engine::Instantiate(card, list->transform(), false);
  auto* copiedLate = Part(copy, "Late")->GetComponent<UIModelLabelView>();
  EXPECT_EQ(copiedLate->RequestAutoUpdateFrameCountdown(), 0);
  EXPECT_FALSE(copiedLate->IsSubscribedToLateUpdate());
  EXPECT_EQ(copiedLate->GetModel(), nullptr);  // bound at its own start, not to the template's context
  auto* copyContext = copy->GetComponent<UIModelContextBase>();
  copyContext->SetValue("Name", Value(std::string("Ann")));
  Frame();
  Frame();
  EXPECT_EQ(Text(copy, "Any"), "Ann");
  EXPECT_EQ(Text(card, "Any"), "Tpl");  // the copy's re-search calls the copy's callbacks only
  EXPECT_EQ(Part(copy, "Any")->GetComponent<UIModelLabelView>()->GetModel(), copyContext);

  // The copy's late label starts under a context whose value was delivered before it listened.
  Part(copy, "Late")->SetActive(true);
  Frame();
  EXPECT_EQ(Text(copy, "Late"), "Ann");
  EXPECT_EQ(copiedLate->GetModel(), copyContext);
}

// A derived label view without a copy of its own is not copied as a plain label (which would
// drop what it adds): the copy fails.
TEST_F(ViewCopiesTest, ADerivedLabelWithoutItsOwnCopyIsNotCopiedAsAPlainLabel) {
  engine::GameObject* loud = MakeUI("Loud", row);
  loud->AddComponent<ShoutingLabelView>()->TextComponent = loud->AddComponent<engine::Text>();
  EXPECT_THROW(engine::Instantiate(row), std::logic_error);
}

// --- a card of every text, evaluation, picture and list view -----------------------------------

// The infinite panel as the list view feeds it: it keeps the last list.
class RecordingPanel final : public engine::Cloneable<RecordingPanel, IInfiniteItemPanel> {
 public:
  void SetData(const std::vector<library::ValueDictionaryPtr>& pData) override { data = pData; }
  std::vector<library::ValueDictionaryPtr> data;
};

// A card template holding one of each view; every copy must drive its own parts with its own
// context's values, and the template's parts stay untouched.
class CopiedCardTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    UseTexts({{"BOOST_TEXT", "+{Value}"}, {"LEVEL_TEXT", "Lv. {0}"}});
    auto colours = std::make_shared<GameColorDefinition>(std::vector<GameColorEntry>{
        {"Epic", engine::Vector4(0.5f, 0, 1, 1)}, {"Common", engine::Vector4(0.25f, 0.25f, 0.25f, 1)}});
    GameColorDefinition::SetInstance(colours);
    container.BindInstance<IGameColorDefinition>(colours);
    // The contexts' shared systems take the colour table from the container.
    UIModelContextBase::ResetGameSystems();
    UIModelContextBase::InitializeGameSystems();
    list = MakeUI("Cards");
    card = MakeUI("Card", list);
    card->SetActive(false);
    card->AddComponent<SceneModelContext>();

    // Text views: a label whose format another view hands it, a level, a dynamic text.
    engine::GameObject* title = MakeUI("Title", card);
    auto* titleLabel = title->AddComponent<UIModelLabelView>();
    titleLabel->Key = "Name";
    // A new format rebuilds the text at once.
    titleLabel->UpdateOn = UIModelViewBase::UpdateType::OnAnyChange;
    titleLabel->TextComponent = title->AddComponent<engine::Text>();
    auto* format = MakeUI("TitleFormat", card)->AddComponent<UIModelFormatView>();
    format->Key = "TitleFormat";
    format->TargetFormat = titleLabel;
    engine::GameObject* level = MakeUI("Level", card);
    auto* levelView = level->AddComponent<UIModelLevelLabelView>();
    levelView->Key = "Level";
    levelView->TextFormat = "LEVEL_TEXT";
    levelView->TextComponent = level->AddComponent<engine::Text>();
    engine::GameObject* lines = MakeUI("Lines", card);
    auto* group = lines->AddComponent<UITextGroup>();
    for (const char* line : {"Line0", "Line1"}) group->Labels.emplace_back(MakeUI(line, lines)->AddComponent<engine::Text>());
    auto* groupView = MakeUI("LinesView", card)->AddComponent<UIModelLabelGroupView>();
    groupView->Key = "Motto";
    groupView->TextComponent = group;
    engine::GameObject* boost = MakeUI("Boost", card);
    auto* dynamic = boost->AddComponent<UIModelDynamicLabelView>();
    dynamic->Key = "BoostText";
    dynamic->TextComponent = boost->AddComponent<engine::Text>();

    // Evaluation views, all on "Count" > 4; the format one reads it through an override context
    // inside the card.
    KeyValueEval check;
    check.Key = "Count";
    check.HasValueThat = KeyValueEval::CheckType::IsGreaterThan;
    check.Values = {"4"};
    check.IfKeyDoesntExistThen = KeyValueEval::DefaultType::False;
    engine::GameObject* evals = MakeUI("Evals", card);
    auto* active = evals->AddComponent<UIModelActiveMultiValueView>();
    active->EvalGroup.Evaluations.push_back(check);
    active->Target = MakeUI("Pass", evals);
    active->TargetOnFail = MakeUI("Fail", evals);
    auto* tinted = MakeUI("Tint", card);
    auto* colour = tinted->AddComponent<UIModelColorMultiValueView>();
    colour->EvalGroup.Evaluations.push_back(check);
    colour->GraphicTarget = tinted->AddComponent<engine::Image>();
    colour->ColorOnPass = "Epic";
    colour->ColorOnFail = "Common";
    engine::GameObject* count = MakeUI("Count", card);
    auto* countLabel = count->AddComponent<UIModelLabelView>();
    countLabel->Key = "Count";
    countLabel->UpdateOn = UIModelViewBase::UpdateType::OnAnyChange;
    countLabel->TextComponent = count->AddComponent<engine::Text>();
    auto* countFormat = MakeUI("CountFormat", card)->AddComponent<UIModelFormatMultiValueView>();
    KeyValueEval overridden = check;
    overridden.ContextOverride = card->GetComponent<UIModelContextBase>();
    countFormat->EvalGroup.Evaluations.push_back(overridden);
    countFormat->Target = countLabel;
    countFormat->FormatOnPass = "{0}!";
    countFormat->FormatOnFail = "{0}";
    engine::GameObject* moved = MakeUI("Moved", card);
    auto* position = MakeUI("Mover", card)->AddComponent<UIModelPositionMultiValueView>();
    position->EvalGroup.Evaluations.push_back(check);
    position->Target = moved->transform();
    position->PositionOnPass = engine::Vector3(3, 4, 0);
    engine::GameObject* status = MakeUI("Status", card);
    auto* states = status->AddComponent<StatefulObject>();
    for (const char* state : {"Idle", "Busy"}) {
      states->stateEntries.push_back({state, engine::Ref<engine::GameObject>(MakeUI(state, status))});
    }
    auto* stateView = MakeUI("StateEval", card)->AddComponent<UIModelStateMultiValueView>();
    stateView->EvalGroup.Evaluations.push_back(check);
    stateView->StateTarget = states;
    stateView->StateOnPass = "Busy";
    stateView->StateOnFail = "Idle";

    // Picture views.
    engine::GameObject* portrait = MakeUI("Portrait", card);
    portrait->AddComponent<engine::RawImage>();
    auto* imageView = MakeUI("PortraitView", card)->AddComponent<UIModelImageView>();
    imageView->Key = "Portrait";
    imageView->ResourcePath = "Heroes";
    imageView->ImageComponent = portrait->AddComponent<UIIndirectImage>();
    engine::GameObject* screen = MakeUI("Screen", card);
    auto* render = screen->AddComponent<UIModelRenderTextureView>();
    render->Key = "Camera";
    render->UpdateEveryFrame = false;
    render->ImageComponent = screen->AddComponent<engine::RawImage>();
    engine::GameObject* frame = MakeUI("Frame", card);
    auto* colourView = frame->AddComponent<UIModelColorView>();
    colourView->Key = "Rarity";
    colourView->GraphicTarget = frame->AddComponent<engine::Image>();
    engine::GameObject* sparks = MakeUI("Sparks", card);
    auto* particles = sparks->AddComponent<UIModelParticleColorView>();
    particles->Key = "Rarity";
    particles->TargetParticle = sparks->AddComponent<engine::ParticleSystem>();
    engine::GameObject* faded = MakeUI("Faded", card);
    auto* alpha = faded->AddComponent<UIModelAlphaView>();
    alpha->Key = "Opacity";
    alpha->CanvasGroup = faded->AddComponent<engine::CanvasGroup>();

    // List views: rows remapped at every change, an infinite panel, a sorter of the card's list.
    engine::GameObject* rows = MakeUI("Rows", card);
    engine::GameObject* row = MakeUI("Row", rows);
    auto* rowContext = row->AddComponent<SceneModelContext>();
    auto* arrayView = rows->AddComponent<UICollectionArrayModelView>();
    arrayView->Key = "Rows";
    arrayView->ItemTemplate = rowContext;
    engine::GameObject* strip = MakeUI("Strip", card);
    auto* infinite = strip->AddComponent<UICollectionInfiniteView>();
    infinite->Key = "Rows";
    infinite->InfinitePanel = strip->AddComponent<RecordingPanel>();
    engine::GameObject* sorted = MakeUI("Sorted", card);
    sorted->AddComponent<UIModelContextSorter>()->SortArray = sorted->AddComponent<UIArray>();
  }

  static void Fill(engine::GameObject* pCard, const char* pName, int32_t pLevel, int32_t pCount, const char* pRarity,
                   float pOpacity, int64_t pAdditive, const std::vector<int32_t>& pRows) {
    auto* context = pCard->GetComponent<UIModelContextBase>();
    context->SetValue("Name", Value(std::string(pName)));
    context->SetValue("TitleFormat", Value(std::string("[{0}]")));
    context->SetValue("Level", Value(pLevel));
    context->SetValue("Motto", Value(std::string(pName) + "\n" + std::to_string(pLevel)));
    context->SetContextData(Value::Record(std::make_shared<data::Boost>(data::Boost{1, pAdditive, 0.1f})));
    context->SetValue("BoostText", Value(std::string("BOOST_TEXT")));
    context->SetValue("Count", Value(pCount));
    context->SetValue("Portrait", Value(std::string(pName)));
    context->SetValue("Rarity", Value(std::string(pRarity)));
    context->SetValue("Opacity", Value(pOpacity));
    auto rows = std::make_shared<library::ValueList>();
    for (int32_t at : pRows) rows->push_back(Value(testing::Dict({{"At", Value(at)}})));
    context->SetValue("Rows", Value(rows));
  }
  void TearDown() override {
    GameColorDefinition::SetInstance(nullptr);
    BindingFixture::TearDown();
  }

  engine::GameObject* Copy() {
    engine::GameObject* copy = engine::Instantiate(card, list->transform(), false);
    copy->SetActive(true);
    return copy;
  }
  static engine::GameObject* Part(engine::GameObject* pCard, const char* pPath) {
    engine::Transform* found = pCard->transform()->Find(pPath);
    return found != nullptr ? found->gameObject() : nullptr;
  }
  template <class T>
  static T* PartOf(engine::GameObject* pCard, const char* pPath) {
    return Part(pCard, pPath)->GetComponent<T>();
  }
  static std::string Text(engine::GameObject* pCard, const char* pPath) { return PartOf<engine::Text>(pCard, pPath)->text(); }

  engine::GameObject* list = nullptr;
  engine::GameObject* card = nullptr;
};

TEST_F(CopiedCardTest, EachCopiedCardDrivesItsOwnParts) {
  engine::GameObject* first = Copy();
  engine::GameObject* second = Copy();
  Fill(first, "ada", 7, 9, "Epic", 0.25f, 50, {1, 2, 3});
  Fill(second, "bea", 2, 1, "Common", 1.0f, 10, {4});
  Frame();
  Frame();

  struct Expected {
    engine::GameObject* card;
    std::string title, level, boost, count;
    bool passes;
    engine::Vector4 tint;
    float alpha;
    size_t rows;
  };
  for (const Expected& e : {Expected{first, "[ada]", "Lv. 7", "+55", "9!", true, engine::Vector4(0.5f, 0, 1, 1), 0.25f, 3},
                            Expected{second, "[bea]", "Lv. 2", "+11", "1", false, engine::Vector4(0.25f, 0.25f, 0.25f, 1), 1.0f, 1}}) {
    SCOPED_TRACE(e.title);
    EXPECT_EQ(Text(e.card, "Title"), e.title);
    EXPECT_EQ(Text(e.card, "Level"), e.level);
    EXPECT_EQ(Text(e.card, "Lines/Line0"), e.title.substr(1, 3));
    EXPECT_EQ(Text(e.card, "Lines/Line1"), e.level.substr(4));
    EXPECT_EQ(Text(e.card, "Boost"), e.boost);
    EXPECT_EQ(Text(e.card, "Count"), e.count);
    EXPECT_EQ(Part(e.card, "Evals/Pass")->activeSelf(), e.passes);
    EXPECT_EQ(Part(e.card, "Evals/Fail")->activeSelf(), !e.passes);
    EXPECT_EQ(PartOf<engine::Image>(e.card, "Tint")->color(), e.tint);
    EXPECT_EQ(Part(e.card, "Moved")->transform()->localPosition(), e.passes ? engine::Vector3(3, 4, 0) : engine::Vector3());
    EXPECT_EQ(PartOf<StatefulObject>(e.card, "Status")->CurrentStateName(), e.passes ? "Busy" : "Idle");
    EXPECT_EQ(PartOf<engine::Image>(e.card, "Frame")->color(), e.tint);
    const engine::Color start = PartOf<engine::ParticleSystem>(e.card, "Sparks")->main.startColor;
    EXPECT_EQ(engine::Vector4(start.r, start.g, start.b, start.a), e.tint);
    EXPECT_FLOAT_EQ(PartOf<engine::CanvasGroup>(e.card, "Faded")->alpha(), e.alpha);
    EXPECT_EQ(PartOf<RecordingPanel>(e.card, "Strip")->data.size(), e.rows);
    int32_t shownRows = 0;
    for (int i = 0; i < Part(e.card, "Rows")->transform()->childCount(); ++i) {
      if (Part(e.card, "Rows")->transform()->GetChild(i)->gameObject()->activeSelf()) ++shownRows;
    }
    EXPECT_EQ(shownRows, static_cast<int32_t>(e.rows));
    EXPECT_EQ(PartOf<UIModelContextSorter>(e.card, "Sorted")->SortArray.Get(), PartOf<UIArray>(e.card, "Sorted"));
  }
  EXPECT_EQ(PartOf<UIIndirectImage>(first, "Portrait")->TextureReference().LoadablePath(), "Heroes/ada");
  EXPECT_EQ(PartOf<UIIndirectImage>(second, "Portrait")->TextureReference().LoadablePath(), "Heroes/bea");

  // Each render view made a texture of its own, shown on its own raw image.
  auto* firstScreen = PartOf<UIModelRenderTextureView>(first, "Screen");
  auto* secondScreen = PartOf<UIModelRenderTextureView>(second, "Screen");
  ASSERT_TRUE(firstScreen->RenderTexture && secondScreen->RenderTexture);
  EXPECT_NE(firstScreen->RenderTexture, secondScreen->RenderTexture);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  first->GetComponent<UIModelContextBase>()->SetValue("Camera", Value::Box(engine::Ref<engine::Component>(camera)));
  Frame();
  EXPECT_EQ(PartOf<engine::RawImage>(first, "Screen")->renderTexture(), firstScreen->RenderTexture);
  EXPECT_EQ(firstScreen->RenderTexture->renders(), 1);
  EXPECT_EQ(secondScreen->RenderTexture->renders(), 0);
  EXPECT_EQ(secondScreen->CameraReference(), nullptr);

  // The template stays as it was built.
  EXPECT_EQ(Text(card, "Title"), "");
  EXPECT_EQ(Text(card, "Level"), "");
  EXPECT_EQ(Text(card, "Lines/Line0"), "");
  EXPECT_TRUE(Part(card, "Evals/Pass")->activeSelf());
  EXPECT_EQ(PartOf<RecordingPanel>(card, "Strip")->data.size(), 0u);
}

// A copy made of a card already shown (its views bound, its render texture made) starts afresh:
// it shows its own context, and its texture is not the one its original gives back.
TEST_F(CopiedCardTest, ACopyOfAShownCardTakesNothingOfItsOriginal) {
  engine::GameObject* shown = Copy();
  Fill(shown, "ada", 7, 9, "Epic", 0.25f, 50, {1, 2});
  Frame();
  engine::GameObject* again = engine::Instantiate(shown, list->transform(), false);
  Fill(again, "cid", 3, 2, "Common", 0.5f, 1, {5});
  Frame();
  Frame();
  EXPECT_EQ(Text(again, "Level"), "Lv. 3");
  EXPECT_EQ(Text(again, "Count"), "2");
  EXPECT_EQ(PartOf<RecordingPanel>(again, "Strip")->data.size(), 1u);
  EXPECT_EQ(Text(shown, "Level"), "Lv. 7");
  EXPECT_EQ(Text(shown, "Count"), "9!");
  auto* original = PartOf<UIModelRenderTextureView>(shown, "Screen");
  auto* copied = PartOf<UIModelRenderTextureView>(again, "Screen");
  ASSERT_TRUE(copied->RenderTexture);
  EXPECT_NE(copied->RenderTexture, original->RenderTexture);
  const auto kept = copied->RenderTexture;
  engine::Destroy(shown);
  Frame();
  EXPECT_EQ(copied->RenderTexture, kept) << "the original's destruction leaves the copy's texture alone";
}

// A level label without a value shows the default level plus the offset.
TEST_F(CopiedCardTest, ALevelWithoutAValueShowsTheDefault) {
  engine::GameObject* copy = Copy();
  copy->GetComponent<UIModelContextBase>()->SetValue("Name", Value(std::string("ada")));
  Frame();
  EXPECT_EQ(Text(copy, "Level"), "Lv. 1");
}

}  // namespace
}  // namespace vyk::quillon
