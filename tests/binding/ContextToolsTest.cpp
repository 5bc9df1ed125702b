// Display conversion by member tables, the context setters and actions, the context transfer
// and the fillers.
#include <gtest/gtest.h>

#include "core/CollectionErrors.h"
#include "core/PublicMembers.h"
#include "records/BoostableNumber.h"
#include "records/CSVToJSONUtil.h"
#include "records/GearGameDataStorage.h"
#include "records/Obtainable.h"
#include "records/SkillDataRoot.h"
#include "data/core/DisplayPackageGameData.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"
#include "tests/binding/ConverterKeys.h"
#include "binding/context/ModelContextSetters.h"
#include "binding/context/ModelContextTransfer.h"
#include "binding/context/UIModelContextFillers.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/context/SceneModelContext.h"
#include "platform/engine/Button.h"
#include "platform/engine/InputField.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

using testing::ContentsText;

using library::Value;

// Game data that answers for display packages and leaves the rest to NullGameData. The packages
// are built once, so callers of DisplayPackages share the same object.
class PackageGameData final : public testing::NullGameData {
 public:
  // The storage is taken by value and moved on, so a caller that is done with its storage can move
  // it in without a copy.
  explicit PackageGameData(data::DisplayPackageDataStorage pStorage)
      : packages(std::make_shared<DisplayPackageGameData>(std::move(pStorage))) {}
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }

 private:
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// A package with a single text. The icon name is what the tests later read to tell which package
// was found.
data::DisplayPackageData Package(const std::string& pIcon) {
  data::DisplayPackageData package;
  package.contents.insert_or_assign("Icon", pIcon);
  return package;
}

// Gives each test a game data with known packages and one context on a root panel. Views and
// fillers made under the panel bind to that context, while contexts from AddContext stay separate.
class ContextToolsTest : public testing::BindingFixture {
 protected:
  // The game data is bound before the base SetUp runs, so it is already in the container when the
  // base publishes that container and initialises the contexts' shared systems. The panel and its
  // context come last because they need those systems.
  void SetUp() override {
    data::DisplayPackageDataStorage storage;
    for (const std::string name : {"MiddlePosition", "TargetRearPosition", "VehicleReconUnitRole", "7UnitRole", "Banner"}) {
      // General packages are stored under the hash of their name, and the icon repeats the name. A
      // lookup that ends at "Banner.png" therefore went through the hash of "Banner" and no other
      // entry.
      storage.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash(name), Package(name + ".png"));
    }
    // Boost packages are keyed by the plain id, not by a hash. The boost test further down uses id
    // 4 to reach this entry.
    storage.boostPackages.insert_or_assign(4, Package("boost.png"));
    container.BindInstance<IGameData>(std::make_shared<PackageGameData>(std::move(storage)));
    BindingFixture::SetUp();
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
  }
  // Makes the context on a root object of its own, outside the panel, so nothing under the panel
  // finds it by searching upwards.
  UIModelContextBase* AddContext(const std::string& pName) { return MakeUI(pName)->AddComponent<UIModelContextBase>(); }

  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
};

// --- display conversion ----------------------------------------------------------------

TEST_F(ContextToolsTest, MemberTablesGiveTheRecordsKeysExactly) {
  // These names become context keys, so their spelling and order are compared exactly. Case
  // differs between records: a boost has "id" where a skill has "Id".
  EXPECT_EQ(library::PublicMemberNames<data::Obtainable>(), (std::vector<std::string_view>{"Type", "SubType", "Amount"}));
  EXPECT_EQ(library::PublicMemberNames<data::Boost>(), (std::vector<std::string_view>{"id", "additive", "percent"}));
  EXPECT_EQ(library::PublicMemberNames<data::SkillData>(),
            (std::vector<std::string_view>{"Reference", "Id", "DisplayPackage", "ProgressionReference", "effects"}));
  EXPECT_EQ(library::PublicMemberNames<data::GearData>(),
            (std::vector<std::string_view>{"Reference", "Id", "ProgressionReference", "Rarity", "ProgressionId", "GearSlot",
                                           "GearSlotId", "BreakdownTree", "DisplayPackage", "skillIds", "properties"}));
  // Nested members: a package as its texts, an absent text as null, a list of ids as a list.
  auto gear = std::make_shared<data::GearData>();
  // Reference is left unset on purpose: the conversion has to keep its key and give it a null
  // value, not drop it.
  gear->Id = 12;
  gear->DisplayPackage = Package("helm.png");
  gear->properties = {3, 4};
  auto gearEntries = UIModelContextBase::ToDisplayableType(Value::Record(gear));
  EXPECT_EQ(ContentsText(gearEntries->at("DisplayPackage"), "Icon"), "helm.png");
  EXPECT_TRUE(gearEntries->at("Reference").IsNull());
  EXPECT_EQ(gearEntries->at("properties").AsList()->size(), 2u);
  // The braces fill the members in declaration order: Type 3, SubType 7, Amount 50. Three members
  // give three entries.
  auto converted = UIModelContextBase::ToDisplayableType(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{3, 7, 50})));
  ASSERT_EQ(converted->size(), 3u);
  EXPECT_EQ(converted->at("Type"), Value(3));
  EXPECT_EQ(converted->at("Amount"), Value(int64_t{50}));  // 64-bit stays 64-bit
  // SetValues of a record writes its members as keys.
  context->SetValues(Value::Record(std::make_shared<data::Boost>(data::Boost{4, 50, 0.1f})));
  // Boost{4, 50, 0.1f} is id 4, additive 50, percent 0.1. The key keeps the member's lower case,
  // and since lookups are case-sensitive, "Percent" does not exist.
  EXPECT_EQ(context->Blackboard().at("percent"), Value(0.1f));
  EXPECT_FALSE(context->Blackboard().contains("Percent"));
}

TEST_F(ContextToolsTest, ConvertersCopyDictionariesAndRefuseDuplicateKeys) {
  auto dictionary = std::make_shared<library::ValueDictionary>();
  dictionary->insert_or_assign("a", 1);
  // An entry with a null value is left out of the copy: two entries go in and one comes out. A
  // record's null member, in contrast, keeps its key.
  dictionary->insert_or_assign("gone", nullptr);
  auto copy = UIModelContextBase::ToDisplayableType(Value(dictionary));
  EXPECT_EQ(copy->size(), 1u);
  // The result is a dictionary of its own, so adding or removing keys in it leaves the source's
  // keys alone.
  EXPECT_NE(copy.get(), dictionary.get());
  // A null value converts to an empty dictionary here, while the list conversion below throws for
  // the same input. Callers of the list form must check for null first.
  EXPECT_TRUE(UIModelContextBase::ToDisplayableType(Value())->empty());
  library::ValueDictionary target;
  // "Type" is also the name of an Obtainable member, so appending the record to this dictionary
  // collides. The call throws and does not overwrite the value already there.
  target.insert_or_assign("Type", 0);
  EXPECT_THROW(library::AppendPublicMembers(data::Obtainable{}, target), library::DuplicateKeyError);
  EXPECT_THROW(UIModelContextBase::ToDisplayableTypeList(Value()), library::NullReferenceError);
  auto list = std::make_shared<library::ValueList>();
  list->push_back(Value::Record(std::make_shared<data::Obtainable>()));
  EXPECT_EQ(UIModelContextBase::ToDisplayableTypeList(Value(list))->size(), 1u);
}

// --- setters and actions ----------------------------------------------------------------

TEST_F(ContextToolsTest, ContextActionsPassTheNamedValuesByTheActionsShape) {
  // Each run replaces the whole vector, so it holds the arguments of the latest call only.
  std::vector<Value> got;
  context->SetValue("a", 1);
  context->SetValue("b", "two");
  context->SetValue("go2", Value::Record(std::make_shared<ContextAction2>(ContextAction2{
                              [&](const Value& x, const Value& y) { got = {x, y}; }})));
  // The names before the arrow are looked up in the context and passed in that order; the name
  // after it is the key that holds the action. Here "a,b" becomes the arguments 1 and "two".
  ModelContextActionUtil::ExecuteModelContextAction("a,b=>go2", context);
  EXPECT_EQ(got, (std::vector<Value>{Value(1), Value("two")}));
  // A name that is not in the context does not cancel the call. Its place is filled with a null
  // value, so the action must be ready to receive one.
  ModelContextActionUtil::ExecuteModelContextAction("a,missing=>go2", context);
  EXPECT_EQ(got, (std::vector<Value>{Value(1), Value()}));

  // Both "go" and "go1" raise this one counter. The final value of 1 thus shows that the first
  // call ran its action and that none of the three after it did.
  int plain = 0;
  // An action without arguments is held by the value directly, while the ones that take arguments
  // are wrapped as records. The executor has to recognise both forms.
  context->SetValue("go", Value(library::ValueAction([&] { ++plain; })));
  context->SetValue("go1", Value::Record(std::make_shared<ContextAction1>(ContextAction1{[&](const Value&) { ++plain; }})));
  ModelContextActionUtil::ExecuteModelContextAction("go", context);
  ModelContextActionUtil::ExecuteModelContextAction("go1", context);  // one-value action, no value: nothing
  ModelContextActionUtil::ExecuteModelContextAction("a=>b=>go", context);  // malformed: nothing
  ModelContextActionUtil::ExecuteModelContextAction("=>go", context);
  EXPECT_EQ(plain, 1);

  library::ValueListPtr array;
  context->SetValue("all", Value::Record(std::make_shared<ContextArrayAction>(
                               ContextArrayAction{[&](const library::ValueListPtr& l) { array = l; }})));
  // An array action gets its values as one list, with no fixed count. Repeated names are not
  // merged, so "a,b,a,b" gives four items.
  ModelContextActionUtil::ExecuteModelContextAction("a,b,a,b=>all", context);
  ASSERT_TRUE(array);
  EXPECT_EQ(array->size(), 4u);
}

TEST_F(ContextToolsTest, RegisterWhenEnabledWritesAtEveryEnabling) {
  int writes = 0;
  // Counts deliveries for the key, not calls of the registrar. Deliveries come with a frame, which
  // is why a Frame follows each enabling below; two enablings within one frame would not be a
  // clear count.
  context->RegisterForKeyChanged("me", ContextKeyChangedCallback([&](const BlackboardValueEventData&) { ++writes; }));
  engine::GameObject* object = MakeUI("Registered", panel);
  // The context and the key must be set before the first enabling, because that enabling already
  // writes.
  object->SetActive(false);
  auto* registrar = object->AddComponent<RegisterToModelContextWithKey>();
  registrar->ContextToRegisterTo = context;
  registrar->ContextKeyForThisObject = "me";
  object->SetActive(true);
  Frame();
  object->SetActive(false);
  object->SetActive(true);
  Frame();
  object->SetActive(false);
  object->SetActive(true);
  Frame();
  // Three enablings, each with its own frame, give three deliveries, although the value written is
  // the same object each time.
  EXPECT_EQ(writes, 3);
  // With no ComponentToRegister set, the registrar writes a reference to its own game object. The
  // form test below sets one and reads a component reference instead.
  const auto* boxed = context->Blackboard().at("me").Unbox<engine::Ref<engine::GameObject>>();
  ASSERT_NE(boxed, nullptr);
  EXPECT_EQ(boxed->Get(), object);
}

TEST_F(ContextToolsTest, StaticAndSliderValuesAndInputTextAreWritten) {
  engine::GameObject* object = MakeUI("Writers", panel);
  // The writers stay inactive until their model and values are filled in, since they write without
  // being asked once the object is enabled.
  object->SetActive(false);
  auto* statics = object->AddComponent<ModelContextSetStaticValues>();
  statics->Model = context;
  statics->ContextValues = {{"title", "TITLE_ID"}, {"mode", "fast"}};
  auto* slider = MakeUI("Slider", panel)->AddComponent<engine::Slider>();
  // The slider gets its value before the writers are enabled, so 0.25 is what the first write
  // finds. No listener is attached here that would pass on a later move.
  slider->SetValue(0.25f);
  auto* sliders = object->AddComponent<ModelContextSetSliderValues>();
  sliders->Model = context;
  sliders->ContextValues = {{"volume", slider}};
  auto* input = object->AddComponent<TransferInputToModelContext>();
  input->Context = context;
  input->ContextKey = "typed";
  object->SetActive(true);
  Frame();
  EXPECT_EQ(context->Blackboard().at("title"), Value("TITLE_ID"));
  EXPECT_EQ(context->Blackboard().at("volume"), Value(0.25f));
  // The text is in the store as soon as the call returns, so no frame is needed before reading it;
  // only callbacks wait for one. The markup is kept as typed.
  input->SetTextToContext("<b>hi</b>");
  EXPECT_EQ(context->Blackboard().at("typed"), Value("<b>hi</b>"));
}

// A form template whose controls write into its context through the four setters, copied twice:
// each copy's controls write into that copy's own context only (typing, moving the slider and
// pressing the button of one copy), and each copy registers its own object.
TEST_F(ContextToolsTest, EachCopyOfAFormsSettersWritesIntoItsOwnContext) {
  engine::GameObject* form = MakeUI("Form");
  // The template stays inactive for the whole test, so its own setters do not write. The copies
  // start inactive as well and are switched on one by one below.
  form->SetActive(false);
  auto* formContext = form->AddComponent<SceneModelContext>();

  engine::GameObject* nameObject = MakeUI("Name", form);
  auto* name = nameObject->AddComponent<engine::InputField>();
  auto* transfer = nameObject->AddComponent<TransferInputToModelContext>();
  // This names the template's context. Instantiate has to turn it into the copy's context, and
  // likewise for the other setters; if it did not, typing into a copy would write into the
  // template.
  transfer->Context = formContext;
  transfer->ContextKey = "typed";
  // The listener receives its target as a parameter and captures nothing. A captured pointer would
  // go on naming the template's component after copying, whereas the registered target can be
  // replaced by the copy's own.
  name->onValueChanged.AddPersistentListener(
      transfer, [](TransferInputToModelContext& pTransfer, const std::string& pText) { pTransfer.SetTextToContext(pText); });
  auto* registrar = nameObject->AddComponent<RegisterToModelContextWithKey>();
  registrar->ContextToRegisterTo = formContext;
  registrar->ContextKeyForThisObject = "nameField";
  // With a component set, the registered value is a component reference and not the game object.
  // The reference must also point into the copy after copying.
  registrar->ComponentToRegister = name;

  engine::GameObject* volumeObject = MakeUI("Volume", form);
  auto* volume = volumeObject->AddComponent<engine::Slider>();
  auto* sliders = volumeObject->AddComponent<ModelContextSetSliderValues>();
  sliders->Model = formContext;
  sliders->ContextValues = {{"volume", volume}};
  // Keeps the setter from writing when it is enabled, so "volume" appears only after the slider
  // moves. Without it the second copy would hold the key too, and the checks at the end would
  // fail.
  sliders->setOnlyOnExecute = true;
  volume->onValueChanged.AddPersistentListener(sliders, [](ModelContextSetSliderValues& pSetter, float) { pSetter.Execute(); });

  engine::GameObject* apply = MakeUI("Apply", form);
  apply->AddComponent<engine::Button>();
  auto* statics = apply->AddComponent<ModelContextSetStaticValues>();
  statics->Model = formContext;
  statics->ContextValues = {{"mode", "applied"}};
  // As with the slider setter, the write waits for Execute, which here comes from the button.
  // "mode" in a context therefore proves a press.
  statics->setOnlyOnExecute = true;
  apply->GetComponent<engine::Button>()->onClick.AddPersistentListener(statics,
                                                                        [](ModelContextSetStaticValues& pSetter) { pSetter.Execute(); });

  engine::GameObject* first = engine::Instantiate(form);
  // The second copy is enabled like the first but never used, so a write that lands in the wrong
  // copy shows up.
  engine::GameObject* second = engine::Instantiate(form);
  first->SetActive(true);
  second->SetActive(true);
  Frame();
  auto* firstContext = first->GetComponent<UIModelContextBase>();
  auto* secondContext = second->GetComponent<UIModelContextBase>();

  // Each copy registered its own field at its enabling.
  const auto registered = [](UIModelContextBase* pContext) -> engine::Component* {
    // TryGet gives null for a missing key and Unbox gives null for a value that is not such a
    // reference. Either way the lambda returns null and the expectation fails without a null
    // pointer being followed.
    const library::Value* value = pContext->Blackboard().TryGet("nameField");
    const auto* boxed = value != nullptr ? value->Unbox<engine::Ref<engine::Component>>() : nullptr;
    return boxed != nullptr ? boxed->Get() : nullptr;
  };
  EXPECT_EQ(registered(firstContext), first->transform()->Find("Name")->gameObject()->GetComponent<engine::InputField>());
  EXPECT_EQ(registered(secondContext), second->transform()->Find("Name")->gameObject()->GetComponent<engine::InputField>());

  // The player types into the first copy, moves its slider and presses its button.
  ASSERT_TRUE(first->transform()->Find("Name")->gameObject()->GetComponent<engine::InputField>()->Type("Ann"));
  // Setting the slider raises its change event, which runs Execute on this copy's setter. The
  // value reaches the store within this call, so the checks below need no frame.
  first->transform()->Find("Volume")->gameObject()->GetComponent<engine::Slider>()->SetValue(0.75f);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*first, "Apply"));
  EXPECT_EQ(firstContext->Blackboard().at("typed"), Value("Ann"));
  EXPECT_EQ(firstContext->Blackboard().at("volume"), Value(0.75f));
  EXPECT_EQ(firstContext->Blackboard().at("mode"), Value("applied"));
  // The cast gives both list items one pointer type, which the loop needs because the template's
  // context is a SceneModelContext. "nameField" is not checked, since the second copy rightly
  // registered its own at enabling.
  for (UIModelContextBase* untouched : {secondContext, static_cast<UIModelContextBase*>(formContext)}) {
    EXPECT_FALSE(untouched->Blackboard().contains("typed"));
    EXPECT_FALSE(untouched->Blackboard().contains("volume"));
    EXPECT_FALSE(untouched->Blackboard().contains("mode"));
  }
  engine::DestroyImmediate(first);
  engine::DestroyImmediate(second);
}

// --- transfer ---------------------------------------------------------------------------

TEST_F(ContextToolsTest, WholeContextTransfersMergeOrShareTheStore) {
  auto* origin = AddContext("Origin");
  origin->SetValue("a", 1);
  auto* merged = AddContext("Merged");
  merged->SetValue("own", 2);
  auto* shared = AddContext("Shared");
  shared->SetValue("own", 2);
  auto* transfer = MakeUI("Transfer")->AddComponent<ModelContextTransferValue>();
  // With this flag set, the destination ends up with both sets of keys: its own entry stays and
  // the origin's is added.
  transfer->CreateNewBlackboard = true;
  transfer->Execute(origin, "", merged, "");
  EXPECT_TRUE(merged->Blackboard().contains("own"));
  EXPECT_TRUE(merged->Blackboard().contains("a"));
  transfer->CreateNewBlackboard = false;
  transfer->Execute(origin, "", shared, "");
  EXPECT_FALSE(shared->Blackboard().contains("own"));
  // The addresses are compared, not the contents: both contexts now use one store object. The
  // destination's earlier store is no longer in use, which is why "own" is gone.
  EXPECT_EQ(&shared->Blackboard(), &origin->Blackboard());
  // Mirroring: later origin writes show in the destination without a transfer.
  auto* mirror = AddContext("Mirror");
  // CreateNewBlackboard is still false from the step above, so mirroring is tested together with
  // that setting.
  transfer->MirrorBlackboard = true;
  transfer->Execute(origin, "", mirror, "");
  origin->SetValue("later", 3);
  EXPECT_TRUE(mirror->Blackboard().contains("later"));
}

TEST_F(ContextToolsTest, KeyedTransfersAndTheDonorThatKeepsADestinationUpdated) {
  auto* origin = AddContext("Origin");
  origin->SetValue("Selected/name", "Bob");
  auto* destination = AddContext("Detail");
  engine::GameObject* firstObject = MakeUI("First");
  // Origin, destination and both keys are in place before the object is enabled, so its hooks do
  // not see a half-filled transfer.
  firstObject->SetActive(false);
  auto* first = firstObject->AddComponent<ModelContextTransferValue>();
  first->Origin = origin;
  first->OriginKey = "Selected/name";
  first->Destination = destination;
  first->DestinationKey = "name";
  first->KeepUpdated = true;
  firstObject->SetActive(true);
  // The first copy happens inside this call, and "Bob" can be read without a frame. Later changes
  // of the origin arrive with a frame, as the "Ann" step shows.
  first->ExecuteTransfer();
  EXPECT_EQ(destination->Blackboard().at("name"), Value("Bob"));
  origin->SetValue("Selected/name", "Ann");
  Frame();
  EXPECT_EQ(destination->Blackboard().at("name"), Value("Ann"));  // kept updated

  auto* other = AddContext("Other");
  other->SetValue("name", "Zed");
  engine::GameObject* secondObject = MakeUI("Second");
  secondObject->SetActive(false);
  auto* second = secondObject->AddComponent<ModelContextTransferValue>();
  second->Origin = other;
  second->OriginKey = "name";
  // Both transfers now aim at the same destination and the same key. Only one can keep that key
  // updated, and the one executed last takes over.
  second->Destination = destination;
  second->DestinationKey = "name";
  second->KeepUpdated = true;
  secondObject->SetActive(true);
  second->ExecuteTransfer();
  // Changes the first transfer's origin after it lost the key. If it were still the donor, the
  // frame would put "Eve" over "Zed".
  origin->SetValue("Selected/name", "Eve");
  Frame();
  EXPECT_EQ(destination->Blackboard().at("name"), Value("Zed"));  // the first is no longer the donor
  first->ExecuteTransfer("absent");  // a missing origin key writes nothing
  EXPECT_EQ(destination->Blackboard().at("name"), Value("Zed"));
}

TEST_F(ContextToolsTest, ABroadcastRunsOnlyTransfersWithItsExactTriggerKey) {
  auto* origin = AddContext("Origin");
  origin->SetValue("v", 1);
  auto* destination = AddContext("Destination");
  engine::GameObject* root = MakeUI("Root");
  auto* broadcast = root->AddComponent<ModelContextTransferBroadcast>();
  broadcast->TriggerKey = "Show";
  // The two triggers differ only in case, and each transfer writes to a destination key spelled
  // like its trigger. The keys found in the destination thus tell which transfers ran.
  for (const std::string key : {"Show", "show"}) {
    // The transfers sit on children of the broadcast's object; the broadcast reaches them there
    // without being given a list.
    auto* transfer = MakeUI("T" + key, root)->AddComponent<ModelContextTransferValue>();
    transfer->_TriggerKey = key;
    transfer->Origin = origin;
    transfer->OriginKey = "v";
    transfer->Destination = destination;
    transfer->DestinationKey = key;
  }
  broadcast->ExecuteTransfer();
  EXPECT_TRUE(destination->Blackboard().contains("Show"));
  EXPECT_FALSE(destination->Blackboard().contains("show"));
}

// --- fillers ------------------------------------------------------------------------------

TEST_F(ContextToolsTest, KeyFillersWritePositionRoleAndBoostPackages) {
  auto* target = AddContext("Target");
  struct Case {
    UIModelContextFromKey::DataType type;
    Value id;
    std::string icon;
  };
  // Each case follows one path: the id gives a name, the name's hash gives a package, and the icon
  // shows which one. Position 1 leads to "MiddlePosition.png". The second case passes its id as
  // the text "2", so ids may be text as well as numbers.
  const std::vector<Case> cases = {
      {UIModelContextFromKey::DataType::UnitPosition, Value(1), "MiddlePosition.png"},
      {UIModelContextFromKey::DataType::TargettedUnitPosition, Value("2"), "TargetRearPosition.png"},
      {UIModelContextFromKey::DataType::UnitRole, Value(2), "VehicleReconUnitRole.png"},
      {UIModelContextFromKey::DataType::UnitRole, Value(7), "7UnitRole.png"},  // no name: its digits
  };
  for (const Case& c : cases) {
    // The filler is placed under the panel so that it reads "id" from the panel's context, while
    // its output goes to the separate target.
    engine::GameObject* object = MakeUI("Filler", panel);
    object->SetActive(false);
    auto* filler = object->AddComponent<UIModelContextFromKey>();
    filler->Key = "id";
    filler->DataTransformType = c.type;
    filler->TargetContext = target;
    object->SetActive(true);
    // From the second case on, the context still holds the previous id. This write replaces it
    // before the frame runs, so the result belongs to this case.
    context->SetValue("id", c.id);
    Frame();
    const Value& display = target->Blackboard().at("Display");
    ASSERT_TRUE(data::DisplayPackageData::TextsOf(display));
    EXPECT_EQ(ContentsText(display, "Icon"), c.icon);
    // All cases share one source key and one target. A filler left alive would also react to the
    // next id and write its own "Display" into the target.
    engine::DestroyImmediate(object);
  }
  // TryAll: a boost in the source's "Context" is handled as a boost.
  context->SetContextData(Value::Record(std::make_shared<data::Boost>(data::Boost{4, 5, 0.5f})));
  engine::GameObject* object = MakeUI("TryAll", panel);
  object->SetActive(false);
  auto* filler = object->AddComponent<UIModelContextFromKey>();
  // DataTransformType is not set here, so the filler works with its default kind.
  filler->Key = "id";
  filler->TargetContext = target;
  object->SetActive(true);
  // The 99 only sets the filler off. The package is chosen by the boost's own id, 4, which leads
  // to "boost.png"; additive comes from the record's second number, 5.
  context->SetValue("id", 99);
  Frame();
  EXPECT_EQ(target->Blackboard().at("additive"), Value(int64_t{5}));
  EXPECT_EQ(ContentsText(target->Blackboard().at("Display"), "Icon"), "boost.png");
}

TEST_F(ContextToolsTest, ThePackageFillerWritesTheNamedOrOverridePackageAndSkipsAnEmptyName) {
  auto* target = AddContext("Target");
  engine::GameObject* object = MakeUI("Filler", panel);
  object->SetActive(false);
  auto* filler = object->AddComponent<UIModelContextFromDisplayPackage>();
  filler->Key = "package";
  filler->TargetContext = target;
  object->SetActive(true);
  context->SetValue("package", "");
  Frame();
  EXPECT_FALSE(target->Blackboard().contains("Display"));  // an empty name: logged, nothing written
  // The filler that wrote nothing for the previous value is still bound and handles this one
  // normally.
  context->SetValue("package", "Banner");
  Frame();
  EXPECT_EQ(ContentsText(target->Blackboard().at("Display"), "Icon"), "Banner.png");
  // The override is set on a running filler and takes effect at the next change of the key. The
  // key still triggers the write but its text is ignored: no package is called "whatever", yet one
  // is written.
  filler->overrideName = "MiddlePosition";
  context->SetValue("package", "whatever");
  Frame();
  EXPECT_EQ(ContentsText(target->Blackboard().at("Display"), "Icon"), "MiddlePosition.png");
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// Uses no fixture: these helpers work on the values passed to them, so no engine, container or
// context is set up.
TEST(UIModelViewUtilsTest, StatesPathsListsAndMerges) {
  auto states = UIModelViewUtils::ToAvailbleStatesContent("Tab", {"A", "B"});
  ASSERT_EQ(states->size(), 2u);
  // Each key is the group name, a slash and the state, and its value is the bare state: "Tab" with
  // "A" gives "Tab/A" holding "A". A repeated state would give the same key twice, so it throws.
  EXPECT_EQ(states->at("Tab/A"), library::Value("A"));
  EXPECT_THROW(UIModelViewUtils::ToAvailbleStatesContent("Tab", {"A", "A"}), library::DuplicateKeyError);

  // Through a text dictionary and through a package's contents view alike.
  auto display = std::make_shared<library::StringDictionary>();
  display->insert_or_assign("Icon", "sword.png");
  data::DisplayPackageData package;
  package.contents.insert_or_assign("Icon", std::string("sword.png"));
  // Texts can be stored as a string dictionary or as a package's view, and a nested key has to
  // walk through both with the same results.
  for (const library::Value& texts : {library::Value(display), package.ContentsView()}) {
    library::ValueDictionary root;
    root.insert_or_assign("Display", texts);
    EXPECT_EQ(UIModelViewUtils::GetValueFromContextWithNestedKey("Display/Icon", root), library::Value("sword.png"));
    // A path that goes on below a text gives null, as do a missing last part and a missing first
    // part in the next two checks. Callers get no exception for a bad path and must test for null.
    EXPECT_TRUE(UIModelViewUtils::GetValueFromContextWithNestedKey("Display/Icon/x", root).IsNull());
    EXPECT_TRUE(UIModelViewUtils::GetValueFromContextWithNestedKey("Display/None", root).IsNull());
    EXPECT_TRUE(UIModelViewUtils::GetValueFromContextWithNestedKey("Nothing/Icon", root).IsNull());
  }

  auto first = std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 3});
  auto second = std::make_shared<data::Obtainable>(data::Obtainable{4, 5, 6});
  library::ValueList list{library::Value(UIModelViewUtils::ToModelViewContent(first, nullptr)),
                          library::Value::NewDictionary(),  // no "Context": skipped
                          library::Value(UIModelViewUtils::ToModelViewContent(second, nullptr))};
  const auto extracted = UIModelViewUtils::ExtractObtainablesFromDisplayableList(list);
  ASSERT_EQ(extracted.size(), 2u);
  EXPECT_EQ(extracted[0], first);  // the same objects, in order
  EXPECT_EQ(extracted[1], second);

  library::OrderedMap<std::string, double> ratios;
  ratios.insert_or_assign("Armor", 0.25);
  const auto categories = UIModelViewUtils::ToCategoryRatioList(ratios, nullptr);
  ASSERT_EQ(categories->size(), 1u);
  // The slider value is a float and a different number from the ratio: 0.25 gives 0.5. The ratio
  // itself is passed on unchanged as a double.
  EXPECT_EQ(categories->at(0).AsDictionary()->at("SliderValue"), library::Value(0.5f));
  EXPECT_EQ(categories->at(0).AsDictionary()->at("CategoryRatio"), library::Value(0.25));

  library::ValueDictionary source{{"a", library::Value(1)}};
  // Add overwrites a key that is already present, unlike the state helper above, which throws.
  // Merging a=2, b=3 into a=1 leaves a=2 and b=3, so two entries.
  UIModelViewUtils::Add(source, library::ValueDictionary{{"a", library::Value(2)}, {"b", library::Value(3)}});
  EXPECT_EQ(source.at("a"), library::Value(2));
  EXPECT_EQ(source.size(), 2u);
}

}  // namespace
}  // namespace vyk::quillon
