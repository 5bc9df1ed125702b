// The model context: writing, paths, marking, delivery in the late update, the searches, the
// typed getters and the proxy and typed contexts.
#include <gtest/gtest.h>

#include "core/CollectionErrors.h"
#include "records/Obtainable.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/UIModelContext.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextProxy.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using library::Value;
using testing::KeyRecorder;

// The tests share one plain context on a UI object and one recorder. Every callback made by the
// recorder writes to the same entries list, so its order is the delivery order across keys. Writes
// leave changes pending and Frame() delivers them, so a test that skips Frame() checks what
// happens at once.
class ModelContextTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    object = MakeUI("Panel");
    context = object->AddComponent<UIModelContextBase>();
  }
  void Watch(const std::vector<std::string>& pKeys) {
    // An empty list registers nothing. The order of pKeys does not set the order of delivery,
    // which follows the writes.
    for (const auto& key : pKeys) context->RegisterForKeyChanged(key, recorder.For(key));
  }

  // Neither pointer owns what it points to; no test deletes the object or its component through
  // them.
  engine::GameObject* object = nullptr;
  UIModelContextBase* context = nullptr;
  KeyRecorder recorder;
};

// The second write to "a" replaces the pending value 1 with 2 but keeps the place ahead of "b", so
// the entries are a=2, then b=5, and the 1 is never seen.
TEST_F(ModelContextTest, AKeyWrittenTwiceInAFrameIsDeliveredOnceWithItsLastValueAtItsFirstPlace) {
  Watch({"a", "b"});
  context->SetValue("a", 1);
  context->SetValue("b", 5);
  context->SetValue("a", 2);
  EXPECT_TRUE(recorder.entries.empty());  // nothing before the late update
  Frame();
  ASSERT_EQ(recorder.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(recorder.entries[0].value, Value(2));
  EXPECT_EQ(recorder.entries[0].type, UpdateValueEventType::Modified);
  Frame();
  EXPECT_EQ(recorder.entries.size(), 2u);  // nothing changed: nothing delivered
}

// Null is a value like others: the key stays in the store and in the display copy, and the event
// is Modified. Removing the key takes ClearValue, whose event is NonExistent, which is how a
// callback tells the two apart.
TEST_F(ModelContextTest, NullKeepsTheKeyAndClearValueRemovesOnlyTopLevelKeys) {
  Watch({"icon", "Display/icon", "name"});
  context->SetValue("name", nullptr);
  Frame();
  ASSERT_EQ(recorder.entries.size(), 1u);
  EXPECT_EQ(recorder.entries[0].type, UpdateValueEventType::Modified);
  EXPECT_TRUE(context->Blackboard().contains("name"));
  EXPECT_TRUE(context->DisplayableBlackboard().contains("name"));

  context->ClearValue("name");
  Frame();
  ASSERT_EQ(recorder.entries.size(), 2u);
  EXPECT_EQ(recorder.entries[1].type, UpdateValueEventType::NonExistent);
  EXPECT_FALSE(context->Blackboard().contains("name"));

  context->SetValue("Display/icon", "sword");
  Frame();
  // Drops the entries of the path write, so whatever is recorded next could have come from
  // ClearValue alone.
  recorder.entries.clear();
  // The store holds "Display" at its top level and "icon" inside it, so the full text
  // "Display/icon" matches no top-level key and nothing becomes pending.
  context->ClearValue("Display/icon");  // a path is not resolved
  Frame();
  EXPECT_TRUE(recorder.entries.empty());
  EXPECT_TRUE(context->Blackboard().at("Display").AsDictionary()->contains("icon"));
}

// Writing "a/b/c" marks "b" and "c" as bare segments before the full key. Writing a whole
// dictionary goes the other way: "Display" first, then its entries under their full paths, down to
// "Display/deep/x".
TEST_F(ModelContextTest, PathWritesMarkEachSegmentThenTheWholeKeyThenNestedEntries) {
  // "deep" is watched to prove a negative: entries found inside a written dictionary are marked by
  // full path, not by bare name, so this callback must stay silent. "a" is not watched, so the
  // test says nothing about the first segment.
  Watch({"b", "c", "a/b/c", "Display", "Display/icon", "Display/locTitle", "Display/deep/x", "deep"});
  context->SetValue("a/b/c", 7);
  auto display = std::make_shared<library::ValueDictionary>();
  display->insert_or_assign("icon", "sword");
  display->insert_or_assign("locTitle", "TITLE");
  auto deep = std::make_shared<library::ValueDictionary>();
  deep->insert_or_assign("x", 1);
  // "deep" goes in last and is expected last. Sorted order would put it before "icon", so the
  // expected list also pins that the walk follows insertion order.
  display->insert_or_assign("deep", Value(deep));
  context->SetValue("Display", Value(display));
  Frame();
  EXPECT_EQ(recorder.Keys(), (std::vector<std::string>{"b", "c", "a/b/c", "Display", "Display/icon",
                                                       "Display/locTitle", "Display/deep/x"}));
  EXPECT_EQ(recorder.entries[0].value, Value(7));  // the bare segment carries the written value
  // The path made its dictionaries; the display copy is flat.
  EXPECT_EQ(context->Blackboard().at("a").AsDictionary()->at("b").AsDictionary()->at("c"), Value(7));
  // The store nests the value under "a", then "b", then "c", while the display copy has one entry
  // whose key is the whole path. A reader of the copy must look up the full key.
  EXPECT_TRUE(context->DisplayableBlackboard().contains("a/b/c"));
  EXPECT_FALSE(context->DisplayableBlackboard().contains("a"));
}

// "x//y" splits into "x", "" and "y". The empty segment is not skipped: it marks the key "" and
// becomes a dictionary key of its own between "x" and "y".
TEST_F(ModelContextTest, EmptySegmentsCountAndABareIconCallbackHearsAPathWrite) {
  Watch({"icon", "", "x//y"});
  context->SetValue("Display/icon", "sword");
  context->SetValue("x//y", 1);
  Frame();
  EXPECT_EQ(recorder.Keys(), (std::vector<std::string>{"icon", "", "x//y"}));
  const auto& x = context->Blackboard().at("x").AsDictionary();
  ASSERT_TRUE(x->contains(""));
  EXPECT_EQ(x->at("").AsDictionary()->at("y"), Value(1));
}

// Two writes fail because a value on their path cannot take children: first a view of texts under
// "Display", then the number 5 under "m/n". The error text must hold the full key, so that the
// failing write can be found from the log.
TEST_F(ModelContextTest, APathThroughATextDictionaryFailsNamingTheKeyAndKeepsWhatWasDoneBefore) {
  Watch({"Display", "icon", "Display/icon", "a", "b"});
  data::DisplayPackageData package;
  package.contents.insert_or_assign("LocNameReference", std::string("NAME"));
  context->SetValue("Display", package.ContentsView());
  Frame();
  recorder.entries.clear();
  try {
    context->SetValue("Display/icon", "sword");
    FAIL() << "no error";
  } catch (const library::NullReferenceError& failure) {
    EXPECT_NE(std::string(failure.what()).find("Display/icon"), std::string::npos);
  }
  // A failure deeper down keeps the segments marked before it; the value is not stored.
  context->SetValue("m/n", 5);
  Frame();
  // The frame above delivers whatever the failed write and "m/n" had marked, and the clear drops
  // it. Together with registering "n" only now, this makes any later "n" entry the work of the
  // failing write.
  recorder.entries.clear();
  context->RegisterForKeyChanged("n", recorder.For("n"));
  context->RegisterForKeyChanged("m/n/o", recorder.For("m/n/o"));
  // The walk marks "n" on its way, then meets the number 5 and throws. So "n" is delivered
  // although nothing was stored, "m/n/o" is never marked, and "m/n" still reads 5. A failed write
  // is therefore not free of side effects.
  EXPECT_THROW(context->SetValue("m/n/o", 1), library::NullReferenceError);
  Frame();
  EXPECT_EQ(recorder.Keys(), (std::vector<std::string>{"n"}));
  EXPECT_EQ(context->Blackboard().at("m").AsDictionary()->at("n"), Value(5));
  EXPECT_FALSE(context->DisplayableBlackboard().contains("Display/icon"));
}

// SetValues takes over the given dictionary instead of copying it, and marks the keys already in
// it, here "level". The caller's pointer and the context then refer to the same data.
TEST_F(ModelContextTest, ASharedStoreIsBothStoreAndDisplayCopy) {
  auto store = std::make_shared<UIModelBlackboard>();
  store->insert_or_assign("level", 3);
  Watch({"level"});
  context->SetValues(store);
  // With one dictionary in both roles, this write leaves two entries in it: the nested "Display"
  // of the store and the flat "Display/icon" of the display copy.
  context->SetValue("Display/icon", "sword");
  Frame();
  EXPECT_EQ(recorder.Keys(), (std::vector<std::string>{"level"}));
  EXPECT_EQ(&context->Blackboard(), &context->DisplayableBlackboard());
  EXPECT_TRUE(store->at("Display").AsDictionary()->contains("icon"));
  EXPECT_TRUE(store->contains("Display/icon"));
}

// The names are added out of alphabetical order, so a container that sorted them would fail the
// test. The key callback is registered last and must also run last, after all five listeners.
TEST_F(ModelContextTest, ListenersRunInInsertionOrderBeforeKeyCallbacksAndOnlyAfterAChange) {
  std::vector<std::string> calls;
  std::vector<UIModelContextBase::ContextListener> listeners;
  for (const std::string name : {"third", "first", "second", "fourth", "fifth"}) {
    // The name is captured by value because the loop variable is gone by the time the listener
    // runs in Frame().
    listeners.emplace_back([&calls, name] { calls.push_back(name); });
    context->AddListener(listeners.back());
  }
  context->AddListener(listeners[1]);  // a set: adding again keeps one entry in its place
  context->RegisterForKeyChanged("k", ContextKeyChangedCallback([&](const BlackboardValueEventData&) {
                                   calls.push_back("key");
                                 }));
  Frame();
  EXPECT_TRUE(calls.empty());  // an empty context that had no write
  context->SetValue("k", 1);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "first", "second", "fourth", "fifth", "key"}));
  // The store's own flag triggers a delivery too.
  calls.clear();
  // Setting the flag by hand marks no key, so the five listeners run and the callback of "k" does
  // not: 5 calls, not 6. The cast is needed because the accessor gives read-only access.
  const_cast<UIModelBlackboard&>(*context->GetBlackboardObject()).dirty = true;
  Frame();
  EXPECT_EQ(calls.size(), 5u);
}

// The throwing callback is registered first on "k", so the test covers both the next callback of
// the same key and the callback of another key. Both run, which makes later 2, and one error
// naming the key is logged.
TEST_F(ModelContextTest, AThrowingCallbackIsLoggedAndTheOthersStillGetTheChange) {
  testing::ErrorCapture errors;
  int later = 0;
  context->RegisterForKeyChanged("k", ContextKeyChangedCallback([](const BlackboardValueEventData&) {
                                   throw std::runtime_error("broken view");
                                 }));
  context->RegisterForKeyChanged("k", ContextKeyChangedCallback([&](const BlackboardValueEventData&) { ++later; }));
  context->RegisterForKeyChanged("m", ContextKeyChangedCallback([&](const BlackboardValueEventData&) { ++later; }));
  context->SetValue("k", 1);
  context->SetValue("m", 1);
  Frame();
  EXPECT_EQ(later, 2);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_NE(errors.errors[0].find("'k'"), std::string::npos);
  // Writes "m" alone. Had "k" stayed pending after the exception, its second callback would run
  // again and later would be 4 instead of 3.
  context->SetValue("m", 2);
  Frame();
  EXPECT_EQ(later, 3);  // the pending table was emptied
}

// Key callbacks form a list, unlike the listeners, which form a set. Two registrations give 2
// calls in the first frame; one removal leaves one, so the second frame brings the total to 3.
// Registering and unregistering must therefore be balanced.
TEST_F(ModelContextTest, DuplicateRegistrationsAreCalledEachAndRemovedOneAtATime) {
  int calls = 0;
  ContextKeyChangedCallback callback([&](const BlackboardValueEventData&) { ++calls; });
  context->RegisterForKeyChanged("k", callback);
  context->RegisterForKeyChanged("k", callback);
  context->SetValue("k", 1);
  Frame();
  EXPECT_EQ(calls, 2);
  context->UnregisterForKeyChanged("k", callback);
  context->SetValue("k", 2);
  Frame();
  EXPECT_EQ(calls, 3);
}

// The write to "echo" from inside a delivery leaves the context changed, so the next frame runs
// the listener a second time. The pending entry of "echo" does not outlive the delivery, so its
// key callback is never told.
TEST_F(ModelContextTest, ACallbackWritingDuringDeliveryGetsTheListenersAgainButNoKeyCallbacks) {
  int listenerRuns = 0;
  UIModelContextBase::ContextListener listener([&] { ++listenerRuns; });
  context->AddListener(listener);
  Watch({"echo"});
  context->RegisterForKeyChanged("k", ContextKeyChangedCallback([&](const BlackboardValueEventData&) {
                                   context->SetValue("echo", 1);
                                 }));
  context->SetValue("k", 1);
  Frame();
  EXPECT_EQ(listenerRuns, 1);
  Frame();
  EXPECT_EQ(listenerRuns, 2);
  EXPECT_TRUE(recorder.entries.empty());
}

// ClearValues delivers at once, so here one delivery runs inside another while "b" is still
// waiting with the value 2. The outer one must notice that its pending entries are gone instead of
// carrying on with them.
TEST_F(ModelContextTest, ACallbackThatClearsTheContextEndsTheOuterDeliveryCleanly) {
  Watch({"b"});
  context->RegisterForKeyChanged("a", ContextKeyChangedCallback([&](const BlackboardValueEventData& pEvent) {
                                   // The clear also tells "a" that it is gone, which calls this
                                   // callback again. Without the test for Modified it would clear
                                   // again from inside the clear.
                                   if (pEvent.eventType == UpdateValueEventType::Modified) context->ClearValues();
                                 }));
  context->SetValue("a", 1);
  context->SetValue("b", 2);
  Frame();
  // The nested delivery told "b" it is gone; the outer one does not deliver it again.
  ASSERT_EQ(recorder.entries.size(), 1u);
  EXPECT_EQ(recorder.entries[0].type, UpdateValueEventType::NonExistent);
  // A later write must be delivered as usual, which shows that the nested delivery left no state
  // behind that blocks the next one.
  context->SetValue("b", 3);
  Frame();
  ASSERT_EQ(recorder.entries.size(), 2u);
  EXPECT_EQ(recorder.entries[1].value, Value(3));
  EXPECT_TRUE(context->PendingKeys().empty());
}

// No Frame() follows the clear: the events have to be there when ClearValues returns. Entries
// inside a dictionary are told as gone under their paths, as well as the top-level keys.
TEST_F(ModelContextTest, ClearValuesDeliversEveryKeyAndPathAsGoneAtOnce) {
  auto record = std::make_shared<data::Obtainable>();
  context->SetContextData(Value::Record(record));
  auto display = std::make_shared<library::ValueDictionary>();
  display->insert_or_assign("icon", "sword");
  context->SetValue("Display", Value(display));
  Frame();
  // Registered after the frame that delivered the writes, so the recorder holds nothing but the
  // events of the clear.
  Watch({"Context", "Display", "Display/icon"});
  context->ClearValues();
  ASSERT_EQ(recorder.Keys(), (std::vector<std::string>{"Context", "Display", "Display/icon"}));
  for (const auto& entry : recorder.entries) EXPECT_EQ(entry.type, UpdateValueEventType::NonExistent);
  EXPECT_TRUE(context->Blackboard().empty());
}

// A value that cannot be displayed leaves the display copy as it was; it does not remove the old
// entry. After the record is written to "k" the copy still holds 1, so the copy can differ from
// the store.
TEST_F(ModelContextTest, DisplayCopyKeepsOnlyDisplayableValues) {
  context->SetValue("k", 1);
  context->SetValue("k", Value::Record(std::make_shared<data::Obtainable>()));  // a record: not displayable
  EXPECT_EQ(context->DisplayableBlackboard().at("k"), Value(1));
  context->SetValue("e", Value::FromEnum(UpdateValueEventType::Modified, "Modified"));
  EXPECT_FALSE(context->DisplayableBlackboard().contains("e"));
  context->SetValue("f", 1.5f);
  context->SetValue("l", int64_t{5});
  EXPECT_TRUE(context->DisplayableBlackboard().contains("f"));
  EXPECT_TRUE(context->DisplayableBlackboard().contains("l"));
}

// A getter asked for a type that the value does not have gives that type's default: a null pointer
// for the record, 0 for the integer. GetContextAny then tries the instance data, where the record
// is found.
TEST_F(ModelContextTest, TypedGettersNeverConvertAndFallBackToTheInstance) {
  auto owned = std::make_shared<data::Obtainable>();
  context->SetContextData("not a record");
  context->SetContextInstanceData(Value::Record(owned));
  EXPECT_EQ(context->GetContextData<std::shared_ptr<data::Obtainable>>(), nullptr);
  EXPECT_EQ(context->GetContextAny<std::shared_ptr<data::Obtainable>>(), owned);
  EXPECT_EQ(context->GetContextData<std::string>(), "not a record");
  EXPECT_EQ(context->GetContextData<int32_t>(), 0);
  EXPECT_TRUE(context->IsValueForKeyOfType<std::string>("Context"));
  EXPECT_FALSE(context->IsValueForKeyOfType<int32_t>("Context"));
}

// An empty last segment still gets its separator, so {"a", ""} gives "a/" and stays distinct from
// {"a"}. No segments give an empty key.
TEST_F(ModelContextTest, KeysFromNestedKeys) {
  struct Case {
    std::vector<std::string> keys;
    std::string joined;
  };
  for (const Case& c : std::vector<Case>{{{}, ""}, {{"a"}, "a"}, {{"a", "b", "c"}, "a/b/c"}, {{"a", ""}, "a/"}}) {
    EXPECT_EQ(UIModelContextBase::GetKeyFromNestedKeys(c.keys), c.joined);
  }
}

// The same names appear at several depths and in three kinds of container, so each row shows which
// one wins. Keys are case-sensitive: "icon" is the top-level sword, while "Icon" exists only
// inside the text dictionary.
TEST_F(ModelContextTest, SearchModes) {
  auto inner = std::make_shared<library::ValueDictionary>();
  inner->insert_or_assign("icon", "shield");
  // Searching "Display/x/y" finds no "x" in the dictionary, so the search has to try the remaining
  // segments joined as "x/y" to reach the 9.
  inner->insert_or_assign("x/y", 9);  // a key that holds the separator
  auto text = std::make_shared<library::StringDictionary>();
  text->insert_or_assign("Icon", "bow");
  context->SetValue("Display", Value(inner));
  context->SetValue("Package", Value(text));
  data::DisplayPackageData archer;
  archer.contents.insert_or_assign("Name", std::string("archer"));
  archer.contents.insert_or_assign("Absent", std::nullopt);
  context->SetValue("Texts", archer.ContentsView());
  context->SetValue("icon", "sword");
  context->SetValue("count", "12");

  struct Case {
    std::string key;
    bool recursive;
    bool found;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"icon", false, true, "sword"},          // Default: top level first
      {"Display/icon", false, true, "shield"},  // Path
      {"Display/x/y", false, true, "9"},        // Path joining segments the dictionary holds as one key
      {"Package/Icon", false, true, "bow"},     // Path through a text dictionary
      {"Package/Icon/z", false, false, ""},     // a text cannot be descended into ... but the last
      {"Icon", true, true, "bow"},              // Recursive into a text dictionary
      {"Texts/Name", false, true, "archer"},    // Path through a package's contents view
      {"Texts/Absent", false, true, ""},        // an absent text reads as empty
      {"Texts/Name/z", false, false, ""},
      {"Name", true, true, "archer"},           // Recursive into a contents view
      {"Icon", false, false, ""},               // no recursion allowed
      {"Display/none", false, false, ""},
      {"", true, false, ""},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so a miss must leave it empty and a value from the row before cannot
    // hide a failure.
    std::string value;
    EXPECT_EQ(context->SearchWithKey(c.key, value, c.recursive), c.found) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
  int32_t number = 0;
  // Unlike the typed getters, a search converts: the text "12" comes back as the number 12. A text
  // that is no number, such as "sword", makes the search report a miss.
  EXPECT_TRUE(context->SearchWithKey("count", number, true));
  EXPECT_EQ(number, 12);
  EXPECT_FALSE(context->SearchWithKey("icon", number, true));  // does not convert: not found
  // Smart: Default, then Path, then Recursive.
  std::string smart;
  // "Icon" is neither a top-level key nor a path, so the first two steps of Smart miss and the
  // recursive step finds "bow" in the text dictionary. Default stops after the top level and
  // misses.
  EXPECT_TRUE(context->SearchWithKey("Icon", smart, nullptr, KeySearchType::Smart));
  EXPECT_EQ(smart, "bow");
  EXPECT_FALSE(context->SearchWithKey("Icon", smart, nullptr, KeySearchType::Default));
}

// Both the marking of nested entries on a write and the recursive search walk into dictionaries,
// so both have to stop at one they are already inside.
TEST_F(ModelContextTest, ASelfContainingDictionaryIsWrittenAndSearchedWithoutEndlessWalks) {
  auto loop = std::make_shared<library::ValueDictionary>();
  loop->insert_or_assign("self", Value(loop));
  // A second reference to itself makes the walk branch: a mere limit on depth would still double
  // the work at every level.
  loop->insert_or_assign("twice", Value(loop));
  context->SetValue("loop", Value(loop));
  std::string missing;
  EXPECT_FALSE(context->SearchWithKey("absent", missing, true));
  loop->clear();  // break the cycle so the dictionary is freed
}

// The text "go" is not followed as the name of another key, and a missing key is ignored without
// an error, so the action runs once.
TEST_F(ModelContextTest, ExecuteKeyAsActionRunsOnlyParameterlessActions) {
  int runs = 0;
  context->SetValue("go", Value(library::ValueAction([&] { ++runs; })));
  context->SetValue("text", "go");
  context->ExecuteKeyAsAction("go");
  context->ExecuteKeyAsAction("text");
  context->ExecuteKeyAsAction("missing");
  EXPECT_EQ(runs, 1);
}

TEST_F(ModelContextTest, TheInstallersInitialisationGivesTheSharedSystemsAndTheConversions) {
  ASSERT_NE(UIModelContextBase::GameSystems(), nullptr);
  EXPECT_EQ(UIModelContextBase::GameSystems()->MainLoopUtility(), mainLoop);
  // Asserted before the call below, since the conversion is an installed hook that can be unset.
  ASSERT_TRUE(library::UIDisplayConversions::ToDisplayableTypeGeneric);
  // The third field is the 300 that comes out under "Amount", widened to a 64-bit integer by the
  // conversion.
  data::Obtainable obtainable{1, 2, 300};
  auto converted = library::UIDisplayConversions::ToDisplayableTypeGeneric(Value::Record(std::make_shared<data::Obtainable>(obtainable)));
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->at("Amount"), Value(int64_t{300}));
}

// --- typed and proxy contexts ---------------------------------------------------------------

TEST_F(ModelContextTest, SettingTheTypedSubjectDeliversEveryPendingChangeAtOnce) {
  auto* typed = MakeUI("Typed")->AddComponent<UIModelContext<data::Obtainable>>();
  KeyRecorder typedRecorder;
  for (const std::string key : {"other", "Context"}) typed->RegisterForKeyChanged(key, typedRecorder.For(key));
  EXPECT_FALSE(typed->IsValid());
  typed->SetValue("other", 1);
  // Setting the subject does not wait for the frame: it delivers "Context" and also flushes
  // "other", written before it, in the order of the writes. The frame below then adds nothing, and
  // the count stays 2.
  typed->SetContext(std::make_shared<data::Obtainable>());
  EXPECT_EQ(typedRecorder.Keys(), (std::vector<std::string>{"other", "Context"}));
  EXPECT_TRUE(typed->IsValid());
  Frame();
  EXPECT_EQ(typedRecorder.entries.size(), 2u);
  // A null subject is delivered at once as well, as an empty value under "Context", and makes the
  // context invalid again.
  typed->SetContext(nullptr);
  EXPECT_FALSE(typed->IsValid());
  EXPECT_EQ(typedRecorder.entries.back().value, Value());
}

TEST_F(ModelContextTest, AProxyActsOnItsWatchedContextAndHoldsNothingItself) {
  auto* proxy = MakeUI("Proxy")->AddComponent<UIModelContextProxy>();
  // A proxy has no store to fall back on for writes, so a watched context must be set before the
  // first one.
  EXPECT_THROW(proxy->SetValue("k", 1), library::NullReferenceError);
  proxy->SetWatchedContext(context);
  Watch({});
  KeyRecorder proxied;
  // The registration goes through to the watched context, which is why its delivery reaches this
  // recorder.
  proxy->RegisterForKeyChanged("k", proxied.For("k"));
  proxy->SetValue("k", 1);
  EXPECT_TRUE(proxy->Blackboard().empty());
  EXPECT_EQ(context->Blackboard().at("k"), Value(1));
  Frame();
  EXPECT_EQ(proxied.Keys(), (std::vector<std::string>{"k"}));
  // Searches go through the watched context; the proxy's own store answers the type test.
  int32_t found = 0;
  EXPECT_TRUE(proxy->SearchWithKey("k", found, true));
  EXPECT_EQ(found, 1);
  // The type test is answered by the proxy's own empty store, so it is false although the search
  // just found an integer under the same key. Code that holds a proxy cannot use this test to ask
  // about the watched context.
  EXPECT_FALSE(proxy->IsValueForKeyOfType<int32_t>("k"));
  proxy->SetContextData("subject");
  EXPECT_EQ(proxy->GetContextData(), Value("subject"));
}

TEST_F(ModelContextTest, ACopiedTemplatesProxyWatchesTheCopyOfItsContextAndItsLabelShowsIt) {
  // A template: a context, a proxy beside it watching it with a label below, and a second proxy
  // watching a context outside the template.
  engine::GameObject* panel = MakeUI("Template");
  panel->SetActive(false);
  auto* source = MakeUI("Source", panel)->AddComponent<SceneModelContext>();
  auto* proxy = MakeUI("Mirror", panel)->AddComponent<UIModelContextProxy>();
  proxy->SetWatchedContext(source);
  engine::GameObject* holder = MakeUI("Amount", proxy->gameObject());
  auto* label = holder->AddComponent<UIModelLabelView>();
  label->Key = "value";
  label->TextComponent = holder->AddComponent<engine::Text>();
  MakeUI("Outside", panel)->AddComponent<UIModelContextProxy>()->SetWatchedContext(context);

  // References to parts inside the template must be redirected to their copies, while references
  // to objects outside must be kept. "Mirror" covers the first case and "Outside" the second.
  engine::GameObject* copy = engine::Instantiate(panel);
  ASSERT_NE(copy, nullptr) << "the proxy copies with its template";
  copy->SetActive(true);
  auto* copiedSource = copy->transform()->Find("Source")->gameObject()->GetComponent<SceneModelContext>();
  auto* copiedProxy = copy->transform()->Find("Mirror")->gameObject()->GetComponent<UIModelContextProxy>();
  ASSERT_NE(copiedProxy, proxy);
  EXPECT_EQ(copiedProxy->WatchedContext(), copiedSource) << "the copy watches the copied context";
  EXPECT_EQ(copy->transform()->Find("Outside")->gameObject()->GetComponent<UIModelContextProxy>()->WatchedContext(), context)
      << "a context outside the template stays watched";
  copiedSource->SetValue("value", Value(int64_t{7}));
  Frame();
  Frame();
  EXPECT_EQ(copy->transform()->Find("Mirror/Amount")->gameObject()->GetComponent<engine::Text>()->text(), "7");
  // The first value could reach the label while it is being set up. This second write shows that
  // later changes get through too, within one frame.
  copiedSource->SetValue("value", Value(int64_t{9}));
  Frame();
  EXPECT_EQ(copy->transform()->Find("Mirror/Amount")->gameObject()->GetComponent<engine::Text>()->text(), "9")
      << "the watched context's change reaches the label through the proxy";
  EXPECT_TRUE(source->Blackboard().empty()) << "the template's context is left alone";
  EXPECT_TRUE(copiedProxy->Blackboard().empty());
}

// Counts the marks of a context it is wired to in its template.
class MarkCounter final : public engine::Cloneable<MarkCounter> {
 public:
  MarkCounter() = default;
  MarkCounter(const MarkCounter& pOther) : Cloneable(pOther) {}  // a copy counts from zero
  MarkCounter& operator=(const MarkCounter&) = delete;
  int marks = 0;
};

// A listener of the key marks that writes a path of its own while a path write is under way
// leaves that write whole: both values land at their own paths.
class MarkWriter final : public engine::Cloneable<MarkWriter> {
 public:
  MarkWriter() = default;
  // Copies the base alone, so a copied writer starts with a null context and wrote false.
  MarkWriter(const MarkWriter& pOther) : Cloneable(pOther) {}
  MarkWriter& operator=(const MarkWriter&) = delete;
  // Not owned. It must be set before the first write to the context, because the listener uses it
  // without a test for null.
  UIModelContextBase* context = nullptr;
  bool wrote = false;
};

TEST_F(ModelContextTest, AMarkListenerThatWritesAPathLeavesTheWriteUnderWayWhole) {
  engine::GameObject* panel = MakeUI("Panel");
  auto* context = panel->AddComponent<SceneModelContext>();
  auto* writer = panel->AddComponent<MarkWriter>();
  writer->context = context;
  // The lambda captures nothing and gets its target as an argument, so the event can be pointed at
  // another component of the same type when a template is copied.
  context->OnContextKeyChanged.AddPersistentListener(writer, [](MarkWriter& pWriter) {
    if (pWriter.wrote) return;
    // Set before the write, not after it: the nested write raises the same event, and without the
    // flag the listener would call itself without end.
    pWriter.wrote = true;
    pWriter.context->SetValue("x/y/z", Value(int64_t{2}));
  });
  // The marks are raised inside SetValue, so the listener writes "x/y/z" while this path is still
  // being walked. If the two writes shared their list of segments, a value could land at a mixture
  // such as "a/b/z" or "a/y", which the last checks rule out.
  context->SetValue("a/b/c/d", Value(int64_t{1}));
  ASSERT_TRUE(writer->wrote);
  int64_t written = 0;
  EXPECT_TRUE(context->SearchWithKey("a/b/c/d", written, false));
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(context->SearchWithKey("x/y/z", written, false));
  EXPECT_EQ(written, 2);
  int64_t misplaced = 0;
  EXPECT_FALSE(context->SearchWithKey("a/b/z", misplaced, false)) << "the write under way kept its own path";
  EXPECT_FALSE(context->SearchWithKey("a/y", misplaced, false));
}

// A template's context copied with its template: the copy starts empty, with no listener, key
// callback or pending change of the template's, and the events wired in the template stay wired,
// to the copy's own parts.
TEST_F(ModelContextTest, ACopiedTemplatesContextStartsEmptyAndKeepsItsWiredEvents) {
  engine::GameObject* panel = MakeUI("Template");
  auto* source = panel->AddComponent<SceneModelContext>();
  auto* counter = panel->AddComponent<MarkCounter>();
  // This wiring is part of the template and is copied with it, whereas the listener and the key
  // callback added below belong to this one instance.
  source->OnContextKeyChanged.AddPersistentListener(counter, [](MarkCounter& pCounter) { ++pCounter.marks; });
  int wholeChanges = 0;
  source->AddListener(UIModelContextBase::ContextListener([&] { ++wholeChanges; }));
  source->RegisterForKeyChanged("a", recorder.For("a"));
  // Marks are raised at once, so the counter is 1 before any frame, while the change itself is
  // still waiting when the template is copied.
  source->SetValue("a", 1);  // pending, not yet delivered
  ASSERT_EQ(counter->marks, 1);

  engine::GameObject* copy = engine::Instantiate(panel);
  auto* copied = copy->GetComponent<SceneModelContext>();
  auto* copiedCounter = copy->GetComponent<MarkCounter>();
  EXPECT_TRUE(copied->Blackboard().empty());
  EXPECT_NE(&copied->Blackboard(), &source->Blackboard());
  EXPECT_TRUE(copied->DisplayableBlackboard().empty());
  // Delivers the template's pending change: one listener run and one recorder entry. A copy that
  // had taken over the pending change or the callbacks would raise these counts.
  Frame();
  EXPECT_EQ(wholeChanges, 1) << "only the template's own delivery";
  ASSERT_EQ(recorder.entries.size(), 1u);
  copied->SetValue("a", 2);
  Frame();
  // The copied counter starts at 0, so a count of 1 comes from the write to the copy, and the
  // template's counter staying at 1 shows that the event was redirected, not shared.
  EXPECT_EQ(copiedCounter->marks, 1) << "the wired event reaches the copy's own counter";
  EXPECT_EQ(counter->marks, 1);
  EXPECT_EQ(wholeChanges, 1);
  EXPECT_EQ(recorder.entries.size(), 1u) << "the template's key callback hears nothing of the copy";
  EXPECT_EQ(source->Blackboard().at("a"), Value(1));
  engine::DestroyImmediate(copy);
}

}  // namespace
}  // namespace vyk::quillon
