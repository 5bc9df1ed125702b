// The bound view that configures a sound component from its panel's context: each key's value
// reaches its setter, keys the context lacks change nothing, and the view never plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/audio/PlaySoundBase.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelPlaySoundView.h"

namespace vyk::quillon {
namespace {

using library::Value;
using Type = PlaySoundBase::SoundAttributeType;

// Records every setter it receives as "Setter=value".
class RecordingSound final : public PlaySoundBase {
 public:
  // Recording playback puts any unwanted start into the same list, so the exact comparison in the
  // tests fails if the view plays.
  void Play() override { calls.push_back("Play"); }
  // The base setter runs as well because the tests read SoundName back from the component. The
  // other overrides only record.
  void SetSoundName(const std::string& pClipName) override {
    PlaySoundBase::SetSoundName(pClipName);
    calls.push_back("SoundName=" + pClipName);
  }
  void SetPitch(float p) override { Number("Pitch", p); }
  void SetMixerGroupOverride(const std::string& p) override { calls.push_back("MixerGroupOverride=" + p); }
  // The source is written as its object's name, and null as "none", so that the expected list can
  // be spelled out in plain text.
  void SetAudioSourceOverride(engine::AudioSource* p) override {
    calls.push_back(std::string("AudioSourceOverride=") + (p ? p->gameObject()->name() : "none"));
  }
  void SetStartDelay(float p) override { Number("StartDelay", p); }
  void SetFadeInDuration(float p) override { Number("FadeInDuration", p); }
  void SetDuration(float p) override { Number("Duration", p); }
  void SetEndDelay(float p) override { Number("EndDelay", p); }
  void SetFadeOutDuration(float p) override { Number("FadeOutDuration", p); }
  std::vector<std::string> calls;

 private:
  // Going through Value gives the short number form: 1.5 becomes "Pitch=1.5" and 2 becomes
  // "FadeInDuration=2", without trailing zeros.
  void Number(const char* pName, float pValue) { calls.push_back(std::string(pName) + "=" + Value(pValue).ToString()); }
};

// The context sits on the panel, and the sound and its view share one object below it. The view
// therefore has to find its values in a context above it.
class PlaySoundViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
    object = MakeUI("Sound", panel);
    // The object stays inactive until a test has filled in Keys and, where wanted, SoundTarget;
    // the test then activates it.
    object->SetActive(false);
    sound = object->AddComponent<RecordingSound>();
    view = object->AddComponent<UIModelPlaySoundView>();
  }
  engine::GameObject* panel = nullptr;
  engine::GameObject* object = nullptr;
  UIModelContextBase* context = nullptr;
  RecordingSound* sound = nullptr;
  UIModelPlaySoundView* view = nullptr;
};

TEST_F(PlaySoundViewTest, EachKeysValueReachesItsSetter_MissingKeysAndUnknownTypesChangeNothing) {
  auto* other = MakeUI("OtherSource");
  auto* source = other->AddComponent<engine::AudioSource>();
  // SoundTarget is empty until this call fills it from the view's own object.
  view->QuickSetup();
  ASSERT_EQ(view->SoundTarget.Get(), sound) << "the sound component of its own object";
  // The last three entries must have no effect: an empty key, a key the context never gets, and a
  // type the view does not know. They reuse Pitch, Duration and the filled key "pitch", so a
  // wrongly applied entry would show up as an extra call.
  view->Keys = {{Type::SoundName, "Display/Sound"}, {Type::Pitch, "pitch"}, {Type::MixerGroupOverride, "group"},
                {Type::AudioSourceOverride, "source"}, {Type::StartDelay, "start"}, {Type::FadeInDuration, "in"},
                {Type::Duration, "length"}, {Type::EndDelay, "end"}, {Type::FadeOutDuration, "out"},
                {Type::Pitch, ""}, {Type::Duration, "absent"}, {static_cast<Type>(9), "pitch"}};
  object->SetActive(true);
  // The key "Display/Sound" is a path: "Display" names this dictionary and "Sound" the entry
  // inside it.
  auto display = Value::NewDictionary();
  (*display.AsDictionary())["Sound"] = Value("UI_Click");
  context->SetValue("Display", display);
  context->SetValue("pitch", Value(1.5f));
  context->SetValue("group", Value("SFX"));
  context->SetValue("source", Value::Box(engine::Ref<engine::AudioSource>(source)));
  // The numbers arrive as float, double, int32 and even the text "2", yet each has to reach a
  // setter that takes a float.
  context->SetValue("start", Value(0.25));
  context->SetValue("in", Value("2"));
  context->SetValue("length", Value(int32_t{3}));
  context->SetValue("end", Value(0.5f));
  context->SetValue("out", Value(1.0f));
  // Nine separate writes to the context are followed by one frame, and each setter is expected
  // once, so the writes are delivered together.
  Frame();
  // Comparing the whole list checks the order, which is that of Keys, and also rules out repeated
  // calls and a "Play".
  EXPECT_EQ(sound->calls, (std::vector<std::string>{"SoundName=UI_Click", "Pitch=1.5", "MixerGroupOverride=SFX",
                                                    "AudioSourceOverride=OtherSource", "StartDelay=0.25",
                                                    "FadeInDuration=2", "Duration=3", "EndDelay=0.5",
                                                    "FadeOutDuration=1"}));
  EXPECT_EQ(sound->SoundName, "UI_Click");

  // A value that does not convert, or a key gone, leaves the setting alone; nothing ever plays.
  sound->calls.clear();
  // The seven other bound values vanish here. Their setters must stay silent instead of receiving
  // zero or an empty name.
  context->ClearValues();
  context->SetValue("pitch", Value("high"));
  // This valid value proves that the view did run in this frame, so the missing "Pitch" entry
  // means "high" was refused.
  context->SetValue("group", Value("Music"));
  Frame();
  EXPECT_EQ(sound->calls, (std::vector<std::string>{"MixerGroupOverride=Music"}));
}

TEST_F(PlaySoundViewTest, WithoutATargetTheViewDoesNothing) {
  // SoundTarget is left empty on purpose, although a sound component sits on the same object.
  view->Keys = {{Type::SoundName, "name"}};
  object->SetActive(true);
  context->SetValue("name", Value("UI_Click"));
  Frame();
  EXPECT_TRUE(sound->calls.empty()) << "the target is set in the scene or by QuickSetup only";
  EXPECT_TRUE(sound->SoundName.empty());
}

// On a window template: each copy's view configures the copy's own sound component.
TEST_F(PlaySoundViewTest, ACopiedPanelsViewConfiguresItsOwnCopyOfTheSound) {
  engine::GameObject* window = MakeUI("Window");
  window->SetActive(false);
  window->AddComponent<SceneModelContext>();
  engine::GameObject* holder = MakeUI("Sound", window);
  auto* original = holder->AddComponent<PlaySound>();
  auto* originalView = holder->AddComponent<UIModelPlaySoundView>();
  // The reference points inside the template's own hierarchy, so copying has to redirect it to the
  // matching component of the copy.
  originalView->SoundTarget = original;
  originalView->Keys = {{Type::SoundName, "name"}};
  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "a template holding the view and the sound copies";
  // The lookup by path relies on the copied child keeping the name "Sound".
  auto* copiedView = copy->transform()->Find("Sound")->gameObject()->GetComponent<UIModelPlaySoundView>();
  auto* copiedSound = copy->transform()->Find("Sound")->gameObject()->GetComponent<PlaySound>();
  ASSERT_NE(copiedView, nullptr);
  ASSERT_NE(copiedSound, nullptr);
  EXPECT_EQ(copiedView->SoundTarget.Get(), copiedSound) << "the copy's own sound, not the template's";
  copy->SetActive(true);
  // The copy's SceneModelContext is reached through its base type. Writing here leaves the
  // template's context without a "name".
  copy->GetComponent<UIModelContextBase>()->SetValue("name", Value("Btn_Click"));
  Frame();
  EXPECT_EQ(copiedSound->SoundName, "Btn_Click");
  EXPECT_TRUE(original->SoundName.empty());
}

}  // namespace
}  // namespace vyk::quillon
