// A list item's scripting tag takes its local id from the item's model context: the value as it
// stands or placed into a format, registered again under the new id; a removed value leaves it.
#include <string>
#include <vector>

#include "app/services/ScriptingTag.h"
#include "binding/views/UIModelScriptingTagView.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon::testing {
namespace {

class ScriptingTagViewTest : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    item = MakeUI("Item");
    context = item->AddComponent<UIModelContextBase>();
  }
  // A tagged object under the item with its view, set before its hooks run.
  UIModelScriptingTagView* AddView(const std::string& pFormat) {
    engine::GameObject* object = MakeUI("Tagged", item);
    object->SetActive(false);
    tag = object->AddComponent<ScriptingTag>();
    tag->LocalTagId = "Placeholder";
    tag->UseAsComposite = false;
    auto* view = object->AddComponent<UIModelScriptingTagView>();
    // As the scene editor does: the quick set-up takes the tag on the view's own object.
    view->QuickSetup();
    EXPECT_EQ(view->Component.Get(), tag);
    view->Key = ScriptingTag::SCRIPTING_TAG_CONTEXT_KEY;
    view->StringFormating = pFormat;
    object->SetActive(true);
    Frame();
    return view;
  }
  static size_t Found(const std::string& pId) {
    std::vector<ScriptingTag*> found;
    ScriptingTag::TryGet(pId, found);
    return found.size();
  }

  engine::GameObject* item = nullptr;
  UIModelContextBase* context = nullptr;
  ScriptingTag* tag = nullptr;
};

TEST_F(ScriptingTagViewTest, TheValueBecomesTheLocalIdAndTheTagRegistersUnderIt) {
  AddView("");
  EXPECT_EQ(tag->ScriptingTagId(), "Placeholder");
  context->SetValue(ScriptingTag::SCRIPTING_TAG_CONTEXT_KEY, library::Value(std::string("JunkItem_4")));
  Frame();
  EXPECT_EQ(tag->LocalTagId, "JunkItem_4");
  EXPECT_EQ(Found("JunkItem_4"), 1u);
  EXPECT_EQ(Found("Placeholder"), 0u) << "no longer under the old id";
}

TEST_F(ScriptingTagViewTest, AFormatPlacesTheValueAndARemovedValueKeepsTheId) {
  AddView("InventoryGridItem_{0}");
  context->SetValue(ScriptingTag::SCRIPTING_TAG_CONTEXT_KEY, library::Value(int32_t{7}));
  Frame();
  EXPECT_EQ(tag->ScriptingTagId(), "InventoryGridItem_7");
  EXPECT_EQ(Found("InventoryGridItem_7"), 1u);
  context->ClearValue(ScriptingTag::SCRIPTING_TAG_CONTEXT_KEY);
  Frame();
  EXPECT_EQ(tag->ScriptingTagId(), "InventoryGridItem_7") << "a removed value changes nothing";
}

TEST_F(ScriptingTagViewTest, AFormatThatDoesNotReadIsLoggedAndChangesNothing) {
  ErrorCapture errors;
  AddView("Item_{1}");
  context->SetValue(ScriptingTag::SCRIPTING_TAG_CONTEXT_KEY, library::Value(std::string("3")));
  Frame();
  EXPECT_EQ(tag->ScriptingTagId(), "Placeholder");
  ASSERT_FALSE(errors.errors.empty());
  EXPECT_NE(errors.errors.back().find("Item_{1}"), std::string::npos);
}

}  // namespace
}  // namespace vyk::quillon::testing
