// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the developer start-up screen, the settings window and the audio.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/device/AndroidOBBDownloader.h"
#include "app/flow/BasicContext.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IBlobManager.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/startup/InitializationUtil.h"
#include "assets/audio/PlayAmbienceEvent.h"
#include "assets/audio/ScriptableToAudioMap.h"
#include "assets/audio/VYKAudioScene.h"
#include "assets/audio/VYKMusicSource.h"
#include "assets/audio/VYKMusicStack.h"
#include "assets/audio/VYKMusicSystem.h"
#include "assets/audio/VYKAudioSource.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/MainHUDData.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "client/installer/DebugMenuServices.h"
#include "client/installer/QuillonInstaller.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "combat/replay/BattleContext.h"
#include "core/ResourceManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "diag/devtools/DebugStartupUI.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "economy/store/StoreManager.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "net/MessageTypeRegistry.h"
#include "net/messages/ApplicationsMessages.h"
#include "net/startup/IDebugStartup.h"
#include "net/startup/ServerLoginStartupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "records/GameVariablesDataStorage.h"
#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "social/radar/RadarManager.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/StartupScript.h"
#include "ui/game/PromptUI.h"
#include "ui/game/SettingUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
using Stage = QuillonInstaller::KickoffStage;

// --- the settings window ------------------------------------------------------------------------

#if defined(VYK_DEBUG)
// The developer start-up as client/main runs it: the screen copied from its template binds its
// choices, and the session start-up logs in as the chosen user (the server answers each device
// with its own user id) without the account platform.
TEST_F(InstallerLoopbackTest, TheDeveloperStartupScreensUserIsWhoTheSessionLogsInAs) {
  // Filled inside the row listener and held here, so the start-up object the screen bound can be
  // checked once the listener has returned.
  std::shared_ptr<debug::IDebugStartup> bound;
  // The listener acts on one row, the login start-up manager's, and lets the others pass.
  // Everything the developer would do happens inside that one callback: the preferences are
  // written, the screen is started and the connect button is pressed.
  rowListener = [&](const ServiceTableRow& pRow) {
    if (pRow.Contract != "IServerLoginStartupManager") return;
    // The choices are stored before the screen is started, because the screen picks them up from
    // the preferences when it binds.
    engine::PlayerPrefs::SetString(debug::DebugStartupUI::PREFKEY_CONNECTION_USER, "dev_42");
    engine::PlayerPrefs::SetString(debug::DebugStartupUI::PREFKEY_CONNECTION_ISTOLVLOGIN, "False");
    // The developer's endpoint is the one connected to: this test's server.
    engine::PlayerPrefs::SetString(debug::DebugStartupUI::PREFKEY_CONNECTION_IP, "127.0.0.1");
    // The port is taken from the running server, not written as a number, so the client reaches
    // this test's own instance.
    engine::PlayerPrefs::SetInt(debug::DebugStartupUI::PREFKEY_CONNECTION_PORT,
                                static_cast<int32_t>(server->server->TcpPort()));
    debug::DebugStartupUI* screen = installer->StartDebugStartup(nullptr);
    // A failed assertion in here leaves the lambda and not the test. The binding below is then
    // skipped, bound stays null, and the wait after StartClient is what stops the test.
    ASSERT_NE(screen, nullptr);
    bound = container->TryResolve<debug::IDebugStartup>();
    screen->OnConnectNowClicked();
  };
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return bound != nullptr; }));
  std::shared_ptr<UserSharedData> user;
  // The data arrives in stages: first the data center, then the user record, then its user info.
  // Each poll looks them up again and treats a missing one as not ready yet, so nothing is
  // dereferenced too early.
  ASSERT_TRUE(RunUntil([&] {
    auto center = container->TryResolve<library::IDataCenter>();
    user = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    return user && user->CurrentUserInfo();
  }));
  EXPECT_EQ(user->CurrentUserInfo()->Id(), localserver::StartupScript::StableUserId("dev_42"));
  // The device's own name would give another id. This check fails if the login ignored the chosen
  // user and fell back to the device.
  EXPECT_NE(user->CurrentUserInfo()->Id(), localserver::StartupScript::StableUserId("headless-device"));
  EXPECT_EQ(installer->StartupUI(), nullptr) << "the screen removed itself";
  // A logout forgets the chosen user.
  std::dynamic_pointer_cast<initialization::ServerLoginStartupManager>(
      container->Resolve<initialization::IServerLoginStartupManager>())
      ->LogoutUser();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(debug::DebugStartupUI::PREFKEY_CONNECTION_USER));
}
#endif

// The window is taken through one long session, and later steps lean on earlier ones. The prompts
// of one step must be gone before the next counts them, and the language symbol read at the start
// decides which language is chosen later. Keep the order when adding a step.
TEST_F(InstallerLoopbackTest, TheSettingsWindowOpensOnTheClientsGameStackWithThePlayersAccount) {
  StartClient(localserver::StartupMode::Normal);
  std::shared_ptr<library::IDataCenter> center;
  // The window needs four things at once: the UI system for its stack, the game data for its
  // notification rows, the texts for its labels and the logged-in user for its account. They
  // finish independently, so all are polled together.
  ASSERT_TRUE(RunUntil([&] {
    center = container->TryResolve<library::IDataCenter>();
    const auto user = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    return JobFinished("UI_SYSTEM") && JobFinished(GameData::JOB_NAME) && GameText::IsInitialized() && user &&
           user->CurrentUserInfo();
  }));
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // Collects the windows of type T on a named layer, in the layer's order, so back() is the one
  // added last. The unnamed pointer parameter is never read; callers pass a typed null so that T
  // can be deduced. A layer that is not found gives an empty list, and windows of other types are
  // skipped.
  const auto top = [&]<class T>(const char* pLayer, T*) -> std::vector<T*> {
    std::vector<T*> out;
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer != nullptr) {
      for (const auto& window : layer->windows) {
        if (auto* typed = dynamic_cast<T*>(window.Get())) out.push_back(typed);
      }
    }
    return out;
  };
  // Asks the layer anew on each call, so a prompt that closed since the last call is no longer
  // counted. Call it again after stepping instead of keeping an earlier result.
  const auto prompts = [&] { return top(PromptUIData::LAYER_NAME, static_cast<PromptUI*>(nullptr)); };
  // Steps the engine at a fixed 30 frames a second: frames(10) is a third of a second and
  // frames(20) two thirds.
  const auto frames = [&](int pCount) {
    for (int i = 0; i < pCount; ++i) engine->Step(1.0f / 30);
  };

  stack->ShuffleOpen(std::make_shared<SettingUIData>());
  // Opening takes some steps, so the window is looked for on its layer until it appears and is
  // fetched only then.
  ASSERT_TRUE(RunUntil([&] { return !top(SettingUIData::LAYER_NAME, static_cast<SettingUI*>(nullptr)).empty(); }, 60));
  SettingUI* window = top(SettingUIData::LAYER_NAME, static_cast<SettingUI*>(nullptr)).back();
  const auto user = center->GetData<UserSharedData>(UserSharedData::KEY)->CurrentUserInfo();
  std::string name;
  // The values are read from the window's model first and from its labels further down. If the
  // model is right and a label is wrong, the fault lies in the binding and not in the data.
  window->Model()->SearchWithKey("PlayerName", name, false);
  EXPECT_EQ(name, user->Name());
  int64_t platformId = 0;
  ASSERT_TRUE(window->Model()->SearchWithKey("VYKID", platformId, false));
  EXPECT_EQ(platformId, user->VYKId());
  std::string symbol;
  // The symbol is kept for the language step, where the item to press is the first one that
  // differs from it.
  window->Model()->SearchWithKey("currentSymbol", symbol, false);
  EXPECT_FALSE(symbol.empty()) << "the loaded language";
  // What the player reads: the name and the platform id the session logged in with.
  ASSERT_TRUE(RunUntil([&] { return window->gameObject()->activeInHierarchy(); }, 60)) << "the window is shown";
  const std::string account = std::string(SettingUI::ACCOUNT) + "/";
  // The result of this wait is not asserted. If the label stays empty, the comparison below fails
  // and prints both texts, which says more than a timed-out wait.
  RunUntil([&] {
    return !vyk::testing::UIProbe::LabelText(*window->transform(), account + SettingUI::PLAYER_NAME_LABEL).empty();
  }, 30);
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*window->transform(), account + SettingUI::PLAYER_NAME_LABEL), user->Name());
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*window->transform(), account + SettingUI::PLATFORM_ID_LABEL),
            std::to_string(user->VYKId()));
  // Each notification row shows its row's title.
  size_t shownRows = 0;
  for (auto* row : window->NotificationsArray()->GetItems<UIModelContextBase>()) {
    // Inactive rows are left out, as the player does not see them and their labels need not be
    // filled.
    if (!row->gameObject()->activeInHierarchy()) continue;
    std::string titleId;
    ASSERT_TRUE(row->SearchWithKey("Display/locTitle", titleId, false));
    // A title id the texts do not hold shows as written, as every bound label shows one.
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*row->transform(), SettingUI::NOTIFICATION_TITLE),
              GameText::HasID(titleId) ? GameText::Get(titleId, true) : titleId);
    // Counting the rows that were compared keeps the test honest: with no active row the loop
    // would pass without having checked anything.
    ++shownRows;
  }
  EXPECT_GT(shownRows, 0u) << "the game data's push notifications are listed";

  // The window's controls, pressed.
  const auto pressed = [&](const char* pPath) {
    // Gives false when the path finds nothing, when the object has no button and when the button
    // refuses the click. Callers can therefore assert both that a press works and that it is
    // refused.
    engine::Transform* found = window->transform()->Find(pPath);
    auto* button = found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Click();
  };

  ASSERT_TRUE(RunUntil([&] { return window->gameObject()->activeInHierarchy(); }, 60)) << "the window is shown";
  // Binding GameCenter: confirmed, then refused at once by the platform service.
  ASSERT_TRUE(pressed("Buttons/GameCenterBindButton"));
  // A third of a second lets the confirmation open. The count of one after it also shows that no
  // other prompt was open.
  frames(10);
  ASSERT_EQ(prompts().size(), 1u);
  PromptUI* confirm = prompts().back();
  ASSERT_EQ(confirm->Buttons().size(), 2u);
  confirm->Buttons().back()->OnClicked();  // the positive one, shown last
  // Two changes have to fit into these frames: the waiting prompt goes away and the error takes
  // its place. That is why twice as many are stepped as for a single prompt.
  frames(20);
  ASSERT_EQ(prompts().size(), 1u) << "the waiting prompt is closed, the error shown";
  // The confirmation and the error both give a count of one, so the count cannot tell them apart.
  // The buttons can: the confirmation had two, the error has one and a close button.
  EXPECT_TRUE(prompts().back()->IsCloseButtonShown());
  EXPECT_EQ(prompts().back()->Buttons().size(), 1u);
  prompts().back()->Buttons()[0]->OnClicked();
  frames(10);
  EXPECT_TRUE(prompts().empty());

  // A cancelled Facebook login shows nothing once its waiting prompt is gone.
  container->Resolve<sdk::ScriptedSocialSdk>()->ScriptLoginCancelled();
  ASSERT_TRUE(pressed("Buttons/FacebookLoginButton"));
  // The layer being empty is not enough here; the prompt's scene object must be gone from the
  // scene as well.
  EXPECT_TRUE(RunUntil([&] { return prompts().empty() && engine::GameObject::Find(PromptUIData::SCENE_NAME) == nullptr; }, 200));

  // The support pages open the platform's own addresses, from the window's buttons and from its
  // account platform panel, shown since the platform is ready.
  const size_t opened = engine::Application::OpenedURLs().size();
  ASSERT_TRUE(pressed("Buttons/ForumButton"));
  ASSERT_TRUE(window->transform()->Find("PlatformPanel/SupportPages")->gameObject()->activeInHierarchy());
  ASSERT_TRUE(pressed("PlatformPanel/SupportPages/TicketSubmissionButton"));
  // The list covers the whole process and may hold addresses from before. The count taken ahead of
  // the first press marks where this test's part begins: with 2 earlier entries, entries 2 and 3
  // are compared. The order matters too, the forum first and the ticket page second.
  const auto& urls = engine::Application::OpenedURLs();
  EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(opened), urls.end()),
            (std::vector<std::string>{"https://support.example.invalid/forum", "https://support.example.invalid/service"}));

  // The save shows only once the player has chosen another language than the loaded one.
  EXPECT_FALSE(window->transform()->Find(SettingUI::SAVE_LANGUAGE_BUTTON)->gameObject()->activeInHierarchy())
      << "the loaded language is chosen: no save";
  // The object was found just above, so a false here means the hidden button refused the press and
  // not that the path was wrong.
  EXPECT_FALSE(pressed(SettingUI::SAVE_LANGUAGE_BUTTON));
  UIModelContextBase* other = nullptr;
  std::string otherSymbol;
  // Settles on the first item with a symbol other than the loaded one. Once it is found, the null
  // check comes first in the condition and the remaining items are passed over.
  for (auto* item : window->LanguagesArray()->GetItems<UIModelContextBase>()) {
    std::string itemSymbol;
    if (other == nullptr && item->SearchWithKey("symbol", itemSymbol, false) && itemSymbol != symbol) {
      other = item;
      otherSymbol = itemSymbol;
    }
  }
  ASSERT_NE(other, nullptr) << "the sample world offers a second language";
  // The item can be listed before it accepts a press, so the wait is for the button to be
  // interactable; the click's own result is asserted next.
  ASSERT_TRUE(RunUntil([&] { return other->GetComponent<engine::Button>()->IsInteractable(); }, 60));
  ASSERT_TRUE(other->GetComponent<engine::Button>()->Click());
  ASSERT_TRUE(RunUntil([&] {
    return window->transform()->Find(SettingUI::SAVE_LANGUAGE_BUTTON)->gameObject()->activeInHierarchy();
  }, 30)) << "another language is chosen: the save shows";
  // The save button's caption shows its fixed text in the loaded language.
  engine::Transform* caption = window->transform()->Find(SettingUI::SAVE_LANGUAGE_CAPTION);
  ASSERT_NE(caption, nullptr);
  auto* captionLabel = caption->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(captionLabel, nullptr);
  // The expected text is fetched before the save is pressed, while the texts are still those of
  // the language loaded at the start.
  const std::string confirmText = GameText::Get(GameTextID::CONFIRM_TEXT, true);
  EXPECT_EQ(captionLabel->text(), confirmText);

  // The press starts the switch: the save hides at once. (The switch's texts, preference and
  // restart prompt are followed by the journey, whose sample world ships the second language's
  // texts.)
  ASSERT_TRUE(pressed(SettingUI::SAVE_LANGUAGE_BUTTON));
  ASSERT_TRUE(RunUntil([&] {
    return !window->transform()->Find(SettingUI::SAVE_LANGUAGE_BUTTON)->gameObject()->activeInHierarchy();
  }, 30)) << "the save hides once pressed";

  // The resolution: 1920 x 1080 to 720, from its item of the list.
  engine::Screen::SetResolution(1920, 1080);
  // The list holds three items and the second, index 1, is the 720 one.
  const auto resolutions = window->ResolutionsArray()->GetItems<UIModelContextBase>();
  ASSERT_EQ(resolutions.size(), 3u);
  ASSERT_TRUE(resolutions[1]->GetComponent<engine::Button>()->Click());
  // The width follows from the 1920 x 1080 set above, with the aspect ratio kept: 1920 * 720 /
  // 1080 = 1280. The preference stores the height, 720, and not the width.
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingUI::RESOLUTION_PREFERENCE), 720);
}

// --- audio ----------------------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheAudioDatabaseJobFollowsTheAssetManager_PlaysByNameBeforeItAreSilent) {
  // This has to be set before StartClient, since the scene's audio object exists before the
  // installer binds its services.
  withFirstSceneAudio = true;
  StartClient(localserver::StartupMode::Normal);
  const std::string job = InitializationUtil::DefaultJobName("VYKAudio", "PreloadDatabase_Internal");
  // The state before the database is loaded passes during start-up and cannot be looked at
  // afterwards, so it is caught inside the polling. The flag limits the early play to one and
  // later proves that the moment was really met.
  bool earlyPlayTried = false;
  bool beforeAssets = false;
  ASSERT_TRUE(RunUntil([&] {
    VYKAudio* audio = VYKAudio::instance();
    if (audio && !audio->IsInitialized() && !earlyPlayTried) {
      VYKAudio::PlayEvent("UI_Click");
      earlyPlayTried = true;
    }
    // Once set, this stays set: one poll that sees the database job done and the asset manager's
    // job not done is enough to fail the test. Two jobs that end within the same step look alike
    // to the polling, so the declared dependency is checked below as well.
    if (JobFinished(job) && !JobFinished(AshveldAssetManager::JOB_NAME)) beforeAssets = true;
    return JobFinished(job);
  }));
  EXPECT_TRUE(earlyPlayTried);
  EXPECT_FALSE(beforeAssets);
  EXPECT_FALSE(Logged("could not find an id of")) << "a play before the database logs nothing";
  auto data = container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData(job);
  ASSERT_NE(data, nullptr);
  EXPECT_NE(std::find(data->Dependencies().begin(), data->Dependencies().end(), "ASHVELD_ASSET_MANAGER"),
            data->Dependencies().end());

  VYKAudio* audio = VYKAudio::instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->IsInitialized());
  // The container and the static accessor must lead to the same object. With two of them, services
  // would talk to one while the static PlayEvent used the other.
  EXPECT_EQ(container->TryResolve<VYKAudio>().get(), audio);
  EXPECT_TRUE(DevLogged("Audio systems up: 4 systems, 3 players, mixer AudioMixer"));
  EXPECT_TRUE(DevLogged("Audio database loaded: 14 events, 2 preloaded at start-up"));
  EXPECT_TRUE(DevLogged("Mixer MusicVolume = 0 dB (setting 1)"));
  EXPECT_TRUE(DevLogged("Mixer SoundFXVolume = 0 dB (setting 1)"));
  // An initialized audio system does not mean that the clips are loaded, so the clip gets a wait
  // of its own before it is played.
  ASSERT_TRUE(RunUntil([&] { return audio->ClipPreloader().IsPreloaded("UI_Click"); }));
  auto* sfx = audio->PlayerFor(SoundCategory::SFX);
  ASSERT_NE(sfx, nullptr);
  VYKAudio::PlayEvent("UI_Click");
  auto* effects = dynamic_cast<VYKSoundEffectSystem*>(sfx);
  ASSERT_NE(effects, nullptr);
  // The history holds exactly one entry, from the play just made. The early play was dropped and
  // not kept for later, or the name would stand here twice.
  EXPECT_EQ(effects->oneShotSource()->history(), (std::vector<std::string>{"ui_click"}));
  // The shipped click draws its pitch from 0.95 to 1.05 on the shared one-shot source.
  const float pitch = effects->oneShotSource()->pitch();
  // Exactly 1 is what an untouched source would report, and it lies inside the allowed range.
  // Ruling it out shows that a pitch was really drawn.
  EXPECT_NE(pitch, 1.0f);
  EXPECT_GE(pitch, 0.95f);
  EXPECT_LE(pitch, 1.05f);
  // The map of row 94 is bound and disposed with the container.
  EXPECT_NE(container->TryResolve<ScriptableToAudioMap>(), nullptr);
}

// The audio object is made before the installer binds anything, as in the client: its players hold
// the shipped database's volume variables (not stand-ins of their own), and no false "missing
// database" line is written.
TEST_F(InstallerLoopbackTest, TheFirstScenesAudioReadsTheShippedVariableDatabase) {
  withFirstSceneAudio = true;
  StartClient(localserver::StartupMode::Normal);
  // A failed start-up ends the wait too, so the checks below run at once instead of after a
  // timeout.
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started || installer->Stage() == Stage::Failed; }));
  EXPECT_FALSE(Logged("Could not find asset named [Variable Database]"));
  auto* root = engine::GameObject::Find(VYKAudioScene::OBJECT_NAME);
  ASSERT_NE(root, nullptr);
  auto* music = root->GetComponentInChildren<VYKMusicSystem>(true);
  ASSERT_NE(music, nullptr);
  std::vector<std::shared_ptr<library::ScriptableVariable<float>>> shipped;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariables<float>(VYKAudioScene::MUSIC_VOLUME, shipped));
  ASSERT_FALSE(shipped.empty());
  // The pointers are compared, not the values: a separate variable that happened to hold the same
  // volume would pass a comparison of values. The cast brings both sides to the same base type.
  EXPECT_EQ(std::static_pointer_cast<library::ScriptableVariable<float>>(music->volumeVariable), shipped.front());
}

// A volume the player set in an earlier run is read back when the client's mixer has loaded: the
// variable holds the saved value and the mixer its level through the decibel curve; a change is
// written to the mixer and saved again.
TEST_F(InstallerLoopbackTest, TheSavedVolumesComeBackWithTheClientsMixer) {
  // Stored before the client starts, as a value left by an earlier run would be.
  engine::PlayerPrefs::SetFloat(VYKAudioScene::MUSIC_VOLUME, 0.5f);
  withFirstSceneAudio = true;
  StartClient(localserver::StartupMode::Normal);
  const std::string job = InitializationUtil::DefaultJobName("VYKAudio", "PreloadDatabase_Internal");
  ASSERT_TRUE(RunUntil([&] { return JobFinished(job); }));
  // On this curve a setting of 1 is 0 dB and a setting of 0.5 is -10 dB. A plain amplitude ratio
  // would give about -6 dB for one half, so the expected text depends on the mixer's own curve.
  EXPECT_TRUE(DevLogged("Mixer MusicVolume = -10 dB (saved 0.5)"));
  EXPECT_TRUE(DevLogged("Mixer SoundFXVolume = 0 dB (setting 1)")) << "no saved value: the current one";
  auto* root = engine::GameObject::Find(VYKAudioScene::OBJECT_NAME);
  ASSERT_NE(root, nullptr);
  auto* music = root->GetComponentInChildren<VYKMusicSystem>(true);
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->volumeVariable, nullptr);
  // The variable is the shipped database's, shared by the whole process: its default comes back.
  struct Restore {
    std::shared_ptr<library::FloatScriptableVariable> variable;
    // Runs when the test's scope ends, also when an assertion returns early, so later tests in the
    // process do not start with a changed volume.
    ~Restore() { variable->SetValue(1.0f); }
  } restore{music->volumeVariable};
  EXPECT_FLOAT_EQ(music->volumeVariable->Value(), 0.5f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(VYKAudioScene::SOUNDFX_VOLUME), 1.0f) << "saved at start-up";
  // The new value differs from the stored 0.5, so finding 0.25 in the preferences shows that the
  // change itself was saved, with no separate save call.
  music->volumeVariable->SetValue(0.25f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(VYKAudioScene::MUSIC_VOLUME), 0.25f);
}

// Music is driven purely by context changes here. The stack goes from the base alone, to the map
// alone, to the battle on top of the map, and back to the map. The follower tells which event the
// current context asks for, and the music source which one it was handed.
TEST_F(InstallerLoopbackTest, TheFirstScenesContextMusicFollowsTheBaseAndTheMapContexts) {
  withFirstSceneAudio = true;
  StartClient(localserver::StartupMode::Normal);
  const std::string job = InitializationUtil::DefaultJobName("VYKAudio", "PreloadDatabase_Internal");
  ASSERT_TRUE(RunUntil([&] { return JobFinished(job) && VYKAudio::instance() && VYKAudio::instance()->IsInitialized(); }));
  auto* follower = VYKAudio::instance()->gameObject()->GetComponentInChildren<VYKPushAudioByGameContext>();
  ASSERT_NE(follower, nullptr);
  auto* musicSource = VYKAudio::instance()->gameObject()->GetComponentInChildren<VYKMusicSource>();
  ASSERT_NE(musicSource, nullptr);
  // While a change is under way, the new event waits as the next one and the old is still current.
  // Looking at the next one first gives the latest request; with neither set the name is empty.
  auto requested = [&]() -> std::string {
    auto event = musicSource->NextEvent() ? musicSource->NextEvent() : musicSource->currentEvent();
    return event ? event->name() : std::string();
  };
  auto contexts = container->Resolve<library::IGameContextManager>();
  // One step at a time: the manager takes a new step only once the last has ended.
  auto next = [&](const std::function<void()>& pStep) {
    ASSERT_TRUE(RunUntil([&] { return contexts->IsIdle(); }, 120));
    pStep();
  };
  next([&] { contexts->PushContext(std::make_shared<library::BasicContext>("MainBaseContext")); });
  ASSERT_TRUE(RunUntil([&] { return requested() == "Music_Base"; }, 120));
  EXPECT_EQ(follower->CurrentMusic(), VYKAudio::instance()->GetAudioEvent("Music_Base"));
  // Replaced and not pushed, so the map takes the base's place on the stack. The pop at the end
  // therefore returns to the map.
  next([&] { contexts->ReplaceContext(std::make_shared<library::BasicContext>("MapContext")); });
  ASSERT_TRUE(RunUntil([&] { return requested() == "Music_Map"; }, 120));
  next([&] { contexts->PushContext(std::make_shared<library::BasicContext>("BattleContext")); });
  // The follower is asked here and not the source, as the point is that the battle context names
  // no event.
  ASSERT_TRUE(RunUntil([&] { return follower->CurrentMusic() == nullptr; }, 120)) << "no music of its own";
  next([&] { contexts->PopContext(); });
  // Popping the battle uncovers the map context, and its music has to be requested again without
  // anything being pushed.
  ASSERT_TRUE(RunUntil([&] { return follower->CurrentMusic() != nullptr; }, 120));
  EXPECT_EQ(requested(), "Music_Map");
}

// The base is heard from its camera: the canal's ambience zone plays while the camera is over the
// yard's edge, not over the middle of the base, and stops once the camera pans away again.
TEST_F(InstallerLoopbackTest, TheBasesCameraHearsTheCanalWhileItIsOverTheYardsEdge) {
  withFirstSceneAudio = true;
  // The base scene waits for the static missions, which follow the shared scripts.
  assetBundleFolder = testing::ClientBundleFolder(folder);
  StartClient(localserver::StartupMode::Normal);
  const std::string job = InitializationUtil::DefaultJobName("VYKAudio", "PreloadDatabase_Internal");
  // Two independent chains must finish: the audio database, so that the zone's event can be found
  // by name, and the base scene, which holds the zone and the camera.
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished(job) && JobFinished("PLAYER_BASE_SCENE") && VYKAudio::instance() && VYKAudio::instance()->IsInitialized();
  }));
  auto baseAssets = container->Resolve<BuildingAssetManager>();
  ASSERT_NE(baseAssets->SceneSpecifier(), nullptr);
  baseAssets->ActivateScene();
  engine::Transform* root = baseAssets->SceneSpecifier()->transform();
  engine::Transform* zoneObject = root->Find(std::string(DefaultPlayerBaseScene::AMBIENCE_NAME) + "/" +
                                             DefaultPlayerBaseScene::CANAL_AMBIENCE_NAME);
  ASSERT_NE(zoneObject, nullptr);
  auto* zone = zoneObject->gameObject()->GetComponent<PlayAmbienceEvent>();
  ASSERT_NE(zone, nullptr);
  engine::Transform* camera = root->Find("BaseCamera");
  ASSERT_NE(camera, nullptr);
  // The zone reacts to where the listener is. Until the listener hangs under the base camera,
  // moving the camera would prove nothing.
  ASSERT_TRUE(RunUntil([&] { return VYKAudio::audioListener()->transform()->parent() == camera; }, 60))
      << "the base camera hosts the listener";
  IBaseCameraController* controller = baseAssets->SceneSpecifier()->CameraController();
  ASSERT_NE(controller, nullptr);
  // The grid is square, so half its size serves as the middle on both the x and the z axis.
  const float middle = DefaultPlayerBaseScene::GRID_SIZE / 2.0F;
  // The condition is never true, so this just runs to its limit and the result is ignored. It
  // gives the zone time to start; without it, the null check below could pass before the zone had
  // a chance to play.
  RunUntil([] { return false; }, 10);
  EXPECT_EQ(zone->CurrentAudioSource(), nullptr) << "over the middle of the base the canal is not heard";
  // x stays in the middle and z goes to 0.5, right at the edge of the grid, where the canal's zone
  // is.
  controller->CenterOnWorldPosition({middle, 0.0F, 0.5F}, 30.0F);
  ASSERT_TRUE(RunUntil([&] { return zone->CurrentAudioSource() != nullptr; }, 120)) << "the canal is not heard over it";
  ASSERT_NE(zone->CurrentAudioSource()->currentEvent(), nullptr);
  EXPECT_EQ(zone->CurrentAudioSource()->currentEvent()->name(), DefaultPlayerBaseScene::CANAL_AMBIENCE);
  // The camera goes back to the same middle where silence was checked before, so the zone is
  // tested in both directions.
  controller->CenterOnWorldPosition({middle, 0.0F, middle}, 30.0F);
  EXPECT_TRUE(RunUntil([&] { return zone->CurrentAudioSource() == nullptr; }, 120)) << "the canal still sounds away from it";
}

// The base's ambience is heard as it shows: the crane's motor hums on a looping source that
// follows the crane and starts within half a second, and the balloon's burner fires once, on a
// source of its own that waits one to three seconds before it plays.
TEST_F(InstallerLoopbackTest, TheBasesCraneHumsInALoopAndTheBalloonsBurnerFiresOnceAfterItsDelay) {
  withFirstSceneAudio = true;
  assetBundleFolder = testing::ClientBundleFolder(folder);
  StartClient(localserver::StartupMode::Normal);
  const std::string job = InitializationUtil::DefaultJobName("VYKAudio", "PreloadDatabase_Internal");
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished(job) && JobFinished("PLAYER_BASE_SCENE") && VYKAudio::instance() && VYKAudio::instance()->IsInitialized();
  }));
  auto* effects = dynamic_cast<VYKSoundEffectSystem*>(VYKAudio::instance()->PlayerFor(SoundCategory::SFX));
  ASSERT_NE(effects, nullptr);
  // Finds the first spawned source whose current event has the given name. Empty entries and
  // sources without an event are skipped, and null means that the event is not playing on any of
  // them.
  const auto playing = [effects](const char* pEvent) -> VYKAudioSource* {
    for (VYKAudioSource* source : effects->spawnedSources()) {
      if (source != nullptr && source->currentEvent() && source->currentEvent()->name() == pEvent) return source;
    }
    return nullptr;
  };
  auto baseAssets = container->Resolve<BuildingAssetManager>();
  ASSERT_NE(baseAssets->SceneSpecifier(), nullptr);
  baseAssets->ActivateScene();
  engine::Transform* ambience = baseAssets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME);
  ASSERT_NE(ambience, nullptr);
  // Each time the ambience is switched on, as the base shows.
  ambience->gameObject()->SetActive(false);
  // Switching it off first makes this a real activation even if the scene was already showing, so
  // both sounds start from a known moment.
  ambience->gameObject()->SetActive(true);
  VYKAudioSource* hum = nullptr;
  VYKAudioSource* burner = nullptr;
  // Both sources are looked up again on each poll, and the engine source and its clip may come
  // later than the source itself. The conditions run in that order, so nothing is read through a
  // null pointer.
  ASSERT_TRUE(RunUntil([&] {
    hum = playing(DefaultPlayerBaseScene::CRANE_HUM);
    burner = playing(DefaultPlayerBaseScene::BALLOON_BURNER);
    return hum != nullptr && burner != nullptr && hum->engineSource() != nullptr && burner->engineSource() != nullptr &&
           hum->engineSource()->clip() != nullptr && burner->engineSource()->clip() != nullptr;
  }, 300)) << "the crane's hum and the balloon's burner are not played";
  engine::AudioSource* humSource = hum->engineSource();
  engine::AudioSource* burnerSource = burner->engineSource();
  EXPECT_TRUE(humSource->loop()) << "the hum loops";
  EXPECT_EQ(humSource->priority(), 128);
  EXPECT_FLOAT_EQ(humSource->volume(), 0.4F);
  // Half a second is the upper limit of the hum's delay. Part of it may have run off while the
  // clips were loading, so no lower limit is checked.
  EXPECT_LE(humSource->pendingDelay(), 0.5F);
  // Being a child of the crane's transform is what makes the sound move along with it.
  EXPECT_TRUE(hum->transform()->IsChildOf(ambience->Find(DefaultPlayerBaseScene::CRANE_NAME))) << "the hum follows the crane";
  EXPECT_FALSE(burnerSource->loop()) << "the burner fires once";
  EXPECT_EQ(burnerSource->priority(), 160);
  EXPECT_FLOAT_EQ(burnerSource->volume(), 0.5F);
  // Read once, so that both limits are checked against the same value. The delay starts at one to
  // three seconds but counts down while the clips load, which is why the lower limit is zero and
  // not one.
  const float wait = burnerSource->pendingDelay();
  EXPECT_GT(wait, 0.0F) << "the burner fires at once";
  EXPECT_LE(wait, 3.0F);
  // A playback position of zero while the delay is still pending shows that the burner is waiting
  // and has not started early.
  EXPECT_EQ(burnerSource->time(), 0.0F) << "the burner fired before its delay";
  // Both conditions are needed: the delay must have run out, and the position must have moved,
  // which shows that the clip really plays.
  ASSERT_TRUE(RunUntil([&] { return burnerSource->pendingDelay() == 0.0F && burnerSource->time() > 0.0F; }, 400))
      << "the burner never fires";
  EXPECT_FALSE(humSource->history().empty());
  // The history lists clip names in the order played, so its last entry must be the clip the
  // source holds now.
  EXPECT_EQ(humSource->history().back(), humSource->clip()->name());
  EXPECT_EQ(burnerSource->history().back(), burnerSource->clip()->name());
}

}  // namespace
}  // namespace vyk::quillon
