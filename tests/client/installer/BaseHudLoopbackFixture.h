#pragma once
// The whole loopback start-up with the client's scripts (the base scene waits for them) and the
// local server's production answers, up to the base's HUD on the base stack, with look-ups of the
// windows on a stack, of a list's shown rows, and presses on a row's controls: the set-up of the
// tests that play the base's HUD panels.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/services/IWindowUIManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "records/GameVariablesDataStorage.h"
#include "screens/hud/MainHud.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/ProductionScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

class BaseHudLoopbackTest : public InstallerLoopbackTest {
 protected:
  // pOnBundles runs on the client's copy of the bundles before the start-up; pOnServer once the
  // server is made, before the client asks it anything.
  void StartInTheBase(const std::function<void(const std::filesystem::path&)>& pOnBundles = {},
                      const std::function<void()>& pOnServer = {},
                      const localserver::ProductionOptions& pOptions = {}) {
    const std::filesystem::path bundles = folder / "bundles";
    std::filesystem::copy(assetBundleFolder, bundles, std::filesystem::copy_options::recursive);
    std::filesystem::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", std::filesystem::copy_options::recursive);
    assetBundleFolder = bundles.string();
    if (pOnBundles) {
      ASSERT_NO_FATAL_FAILURE(pOnBundles(bundles));
    }
    StartClient(localserver::StartupMode::Normal);
    if (pOnServer) pOnServer();
    localserver::ProductionScript(pOptions).Install(server->protocol);
    ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM"); })) << testing::UnfinishedJobs(container.get());
    windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(RunUntil([&] {
      hud = OnStack<MainHud>(windows->PlayerBaseGameStack());
      return hud != nullptr;
    }, 100000)) << testing::UnfinishedJobs(container.get());
  }

  // The tables of pBundles with these player variables (unboosted) in place of theirs.
  static void UsePlayerVariables(const std::filesystem::path& pBundles, const std::map<std::string, int64_t>& pVariables) {
    PatchTable<data::GameVariablesDataStorage>(pBundles, "GlobalVariables.bytes", [&](data::GameVariablesDataStorage& pTable) {
      for (const auto& [name, value] : pVariables) {
        pTable.PlayerVariableByName[name] =
            data::PlayerVariable(name, std::make_shared<data::BoostableLong>(value, std::vector<int32_t>{}, "Player"));
      }
    });
  }

  template <class T>
  T* OnGameStack() const {
    return OnStack<T>(windows->CurrentGameStack());
  }

  // The shown rows of the list at pPath below pRoot (the list's own children that are active).
  static std::vector<engine::GameObject*> ShownRows(engine::Transform* pRoot, const std::string& pPath) {
    engine::Transform* list = pRoot != nullptr ? pRoot->Find(pPath) : nullptr;
    return list != nullptr ? ::vyk::testing::UIProbe::ShownChildren(*list) : std::vector<engine::GameObject*>{};
  }
  // A press on the control at pControl below pRow, when it is shown and a button.
  static bool Press(engine::GameObject* pRow, const char* pControl) {
    engine::Transform* control = pRow != nullptr ? pRow->transform()->Find(pControl) : nullptr;
    auto* button = control != nullptr ? control->gameObject()->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && control->gameObject()->activeInHierarchy() && button->Click();
  }

  std::shared_ptr<WindowUIManager> windows;
  MainHud* hud = nullptr;
};

}  // namespace vyk::quillon
