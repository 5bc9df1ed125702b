/*
 * Supplies what a conversion looks up: game tables parsed from encoded files, a record of
 * researched levels and a scripted condition evaluator. SetUp binds the main loop, the tables and
 * the data centre in a container, makes that container the current one and then initializes the
 * contexts' shared systems; TearDown takes the shared state down again. A test that needs
 * conditions calls LoadConditions first, then sets passes through Lua, converts, and reads Asked
 * to see which sets were evaluated. Derived fixtures call this SetUp before adding services or
 * data containers of their own.
 */
#pragma once
// The frame of the game-object converter tests: protoc-encoded building, research, variable,
// global type, package and commander tables; the real condition evaluator over a shared script
// whose "ConditionSystem" passes the sets named in the global "passes"; a service container with
// the main-loop utility and a data centre; the contexts' shared systems; texts of the test's own.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "core/ComponentCache.h"
#include "core/DataCenter.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "logic/conditions/ConditionEvaluator.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "scripting/shared/SharedConditionScripting.h"
#include "tests/app/NullGameData.h"
#include "tests/scripting/SharedLogicFixture.h"
#include "tests/support/TestTexts.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::testing {

// Returns the file's bytes unchanged; binary mode keeps line-end translation from altering the
// encoded data. A file that can't be opened raises nothing here and gives an empty string, so a
// wrong name shows up as a table without its rows.
inline std::string ConverterFixture(const std::string& pName) {
  std::ifstream file(std::string(VYK_UI_BINDING_FIXTURE_DIR) + "/" + pName + ".bin", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Overrides the getters of the tables listed here; the remaining ones keep what NullGameData
// returns. The tables are parsed when the object is built, and each getter then hands out the same
// instance.
class ConverterGameData : public NullGameData {
 public:
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  std::shared_ptr<const TechGameData> Tech() const override { return techs; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  // The type is written with its full namespace because the method has the same name and hides the
  // class inside this scope.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return globalTypes; }

  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return relicCities; }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliances; }
  std::shared_ptr<const AllianceGameData> alliances = AllianceGameData::Create(ConverterFixture("converter_alliance"));

  // Static because it runs inside a member initializer and needs nothing from the object. The cast
  // drops const so that AppendMapData can add the map rows; afterwards the table is shared as
  // const again.
  static std::shared_ptr<const RelicCityGameData> RelicCities() {
    auto made = std::const_pointer_cast<RelicCityGameData>(RelicCityGameData::Create(ConverterFixture("converter_relic_cities")));
    made->AppendMapData(ConverterFixture("converter_relic_city_map"));
    return made;
  }
  std::shared_ptr<const RelicCityGameData> relicCities = RelicCities();
  std::shared_ptr<const DisplayPackageGameData> packages =
      DisplayPackageGameData::Create(ConverterFixture("converter_packages"));
  std::shared_ptr<const CommanderGameData> commanders = CommanderGameData::Create(ConverterFixture("converter_commanders"));
  std::shared_ptr<const BuildingGameData> buildings = BuildingGameData::Create(ConverterFixture("converter_buildings"));
  std::shared_ptr<const TechGameData> techs = TechGameData::Create(ConverterFixture("converter_techs"));
  std::shared_ptr<const GameVariablesGameData> variables =
      GameVariablesGameData::Create(ConverterFixture("converter_variables"));
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> globalTypes =
      ::vyk::quillon::GlobalTypeGameData::Create(ConverterFixture("converter_global_types"));
};

// The player's researched levels.
class ResearchRecord final : public TechSharedData {
 public:
  // Builds a new record on each call, filling only id and level. An id missing from the map gives
  // null, whereas an id mapped to 0 gives a record at level 0.
  std::shared_ptr<const UserTechInfo> GetUserTech(int32_t pTechId) const override {
    auto found = levels.find(pTechId);
    if (found == levels.end()) return nullptr;
    auto info = std::make_shared<UserTechInfo>();
    info->TechId = pTechId;
    info->Level = found->second;
    return info;
  }
  std::map<int32_t, int32_t> levels;
};

class GameConverterFixture : public SharedLogicFixture {
 protected:
  // The base comes first because the data centre used below is set up there. The container becomes
  // current after its three bindings and before InitializeGameSystems, so the systems start with
  // the services in place.
  void SetUp() override {
    SharedLogicFixture::SetUp();
    heartbeatObject = engine::GameObject::Create("_ContainerHeartbeat");
    heartbeat = heartbeatObject->AddComponent<library::EngineHeartbeat>();
    // The one heartbeat component fills both of the utility's heartbeat parameters.
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<IGameData>(converterData);
    container.BindInstance<library::IDataCenter>(dataCenter);
    library::GameContainer::SetDiContainer(&container);
    UIModelContextBase::InitializeGameSystems();
    // The data centre receives the same object that the member research points to, so a test can
    // change its levels between two conversions.
    dataCenter->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(research));
  }
  void TearDown() override {
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    // The container is a member and dies with the fixture; a global pointer left behind would
    // dangle in the next test.
    library::GameContainer::SetDiContainer(nullptr);
    library::ComponentCache::Clear();
    SharedLogicFixture::TearDown();
  }
  // The condition module: a set passes when the global "passes" names it.
  void LoadConditions() {
    // Both variables are globals, not locals, so that Lua snippets run by a test can reach them.
    // Comparing with true turns the nil of an unnamed set into a plain false.
    WriteScript("shared", R"(
      passes = {}
      asked = ""
      return { ConditionSystem = { evaluate = function(name, context)
        asked = asked .. name .. "@" .. tostring(context.Level) .. ";"
        return passes[name] == true
      end } }
    )");
    ASSERT_TRUE(Load());
    evaluator.Initialize(std::make_shared<SharedConditionScripting>(manager));
  }
  // Reads and empties the record in one go: a second call straight after the first returns an
  // empty string.
  std::string Asked() {
    const auto asked = Lua("return asked").AsString().value_or("");
    Lua("asked = ''");
    return asked;
  }
  // Advances the engine by a thirtieth of a second, which gives work queued on the main loop a
  // chance to run.
  void Frame() { engine.Step(1.0f / 30); }

  std::shared_ptr<ConverterGameData> converterData = std::make_shared<ConverterGameData>();
  std::shared_ptr<ResearchRecord> research = std::make_shared<ResearchRecord>();
  // Built from converterData, which therefore has to stay declared above it: members are
  // initialized in declaration order.
  ConditionEvaluator evaluator{std::static_pointer_cast<IGameData>(converterData)};
  di::Container container;
  engine::GameObject* heartbeatObject = nullptr;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
};

}  // namespace vyk::quillon::testing
