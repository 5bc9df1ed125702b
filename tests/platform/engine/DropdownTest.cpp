// The drop-down list of the engine stand-in: clamped choices, the caption and the change event.

#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine::testing {
namespace {

using DropdownTest = EngineTest;

// Builds a dropdown with a label and an icon as its caption parts and follows one value through
// the index, the caption and the change event, then does the same for text-only options. The calls
// form one sequence: each SetValue is clamped against the options present at that moment and
// compared with the value the previous call left. Adding or moving a call therefore changes the
// expected list of announced indexes.
TEST_F(DropdownTest, AChoiceIsClampedShownInTheCaptionAndAnnouncedOnlyWhenItChanges) {
  GameObject* root = GameObject::CreateUI("Dropdown");
  auto* dropdown = root->AddComponent<Dropdown>();
  GameObject* label = GameObject::CreateUI("Label");
  label->transform()->SetParent(root->transform(), false);
  GameObject* icon = GameObject::CreateUI("Icon");
  icon->transform()->SetParent(root->transform(), false);
  dropdown->captionText = label->AddComponent<Text>();
  dropdown->captionImage = icon->AddComponent<Image>();
  std::vector<int32_t> changes;
  dropdown->onValueChanged.AddListener([&](int32_t pIndex) { changes.push_back(pIndex); });

  // The list is still empty, so 3 falls back to 0. That was the value already, so nothing is
  // announced and the list checked below starts with 1.
  dropdown->SetValue(3);
  EXPECT_EQ(dropdown->value(), 0) << "no options: index 0";
  dropdown->AddOptions({{"Any", std::nullopt}, {"English", "flag_en"}, {"Deutsch", "flag_de"}});
  dropdown->SetValue(1);
  EXPECT_EQ(label->GetComponent<Text>()->text(), "English");
  EXPECT_EQ(icon->GetComponent<Image>()->sprite(), "flag_en");
  // Three options allow 0 to 2: 9 becomes 2 and -4 becomes 0. The listener receives the clamped
  // index, not the requested one.
  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetValue(-4);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(label->GetComponent<Text>()->text(), "Any");
  EXPECT_EQ(icon->GetComponent<Image>()->sprite(), "flag_de") << "an option without a sprite leaves the image";
  // Neither call reaches the listener: the first repeats the current value 0, the second moves to
  // 2 silently.
  dropdown->SetValue(0);
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(changes, (std::vector<int32_t>{1, 2, 0}));
  // The value is 2 at this point, so the 0 read afterwards comes from the clear and is not left
  // over.
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_TRUE(dropdown->options().empty());
  Destroy(root);
}

TEST_F(DropdownTest, TextOptionsAppendAndTheChosenTextFollowsTheIndex) {
  GameObject* root = GameObject::CreateUI("Dropdown");
  auto* dropdown = root->AddComponent<Dropdown>();
  EXPECT_EQ(dropdown->ChosenText(), "") << "an empty list chooses nothing";
  // An empty text is still an option and takes index 0, which puts "Intro" at 1 and "Flyby" at 2.
  dropdown->AddOption("");
  dropdown->AddOption("Intro");
  dropdown->AddOption("Flyby");
  dropdown->SetValue(2);
  EXPECT_EQ(dropdown->ChosenText(), "Flyby");
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->ChosenText(), "");
  dropdown->AddOption("Only");
  EXPECT_EQ(dropdown->ChosenText(), "Only") << "the index came back to 0 with the clear";
  Destroy(root);
}

}  // namespace
}  // namespace vyk::engine::testing
