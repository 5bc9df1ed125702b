/*
 * Builds and tears down a bundler scene from a debug page that is redrawn on each pass. Draw reads
 * the tool reference anew every time and offers either Open or Close. Open records the scene's
 * objects as engine references and Close destroys what that record holds, so a new scene object
 * has to be added there too. MapDecorationPalettes stands apart from this cycle and turns game
 * data into a palette list.
 */
#include "map/tools/DecorationGroupBundlerDebugMenu.h"

#if defined(VYK_DEBUG)

#include <set>
#include <string>

#include "app/services/IGameData.h"
#include "data/core/DecorationGameData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::tools::decoration {

DecorationGroupBundlerDebugMenu::~DecorationGroupBundlerDebugMenu() {
  // The menu may outlive the engine: only a live tool is taken away.
  if (engine::Engine::Current() != nullptr) Close();
}

void DecorationGroupBundlerDebugMenu::Draw(float pScreenWidth) {
  using engine::GUI;
  GUI::Label(TITLE, pScreenWidth);
  DecorationGroupBundler* open = tool.Get();
  if (open == nullptr) {
    if (GUI::Button(OPEN_BUTTON, 200)) Open();
    return;
  }
  GUI::Label(open->state == DecorationGroupBundler::InternalState::EditingTile ? "Editing tile" : "Choosing a tile");
  if (GUI::Button(CLOSE_BUTTON, 200)) Close();
}

void DecorationGroupBundlerDebugMenu::Open() {
  // A second scene built while the first is live would replace the references that Close needs to
  // remove the first.
  if (tool) return;
  DecorationGroupBundler* made =
      BuildDecorationGroupBundlerScene(palettes ? palettes() : nullptr, GROUP_SIZE, GROUP_SIZE);
  tool = made;
  sceneObjects.clear();
  sceneObjects.emplace_back(made->gameObject());
  if (auto* camera = made->cameraController.Get()) sceneObjects.emplace_back(camera->gameObject());
  if (auto* panel = made->bundlerUI.Get()) sceneObjects.emplace_back(panel->gameObject());
}

void DecorationGroupBundlerDebugMenu::Close() {
  // The ground is not in sceneObjects and is reached here through the tool, so it goes first,
  // while the tool still exists.
  if (DecorationGroupBundler* open = tool.Get()) {
    open->ClearAllTiles();
    if (engine::GameObject* ground = open->Ground()) engine::Destroy(ground);
  }
  for (const auto& object : sceneObjects) {
    if (engine::GameObject* live = object.Get()) engine::Destroy(live);
  }
  sceneObjects.clear();
  tool = nullptr;
}

// Null game data still gives a list with one palette, which then has no templates.
std::shared_ptr<const DecorationPaletteList> DecorationGroupBundlerDebugMenu::MapDecorationPalettes(
    const IGameData* pGameData) {
  auto list = std::make_shared<DecorationPaletteList>();
  DecorationPalette palette;
  palette.Name = "Map Decorations";
  const auto decorations = pGameData != nullptr ? pGameData->Decoration() : nullptr;
  if (decorations) {
    std::set<std::string> seen;
    for (const auto& record : decorations->Decorations()) {
      const auto name = decorations->GetTemplateName(record.DecorationId);
      // The name enters the set before the load, so a template that fails to load is not tried
      // again; names A, B, A give at most A and B, in that order.
      if (!name || name->empty() || !seen.insert(*name).second) continue;
      if (engine::GameObject* found = engine::Resources::LoadTemplate("Debug/Map/Decorations/" + *name)) {
        palette.Templates.emplace_back(found);
      }
    }
  }
  list->palettes.push_back(std::move(palette));
  return list;
}

}  // namespace vyk::quillon::tools::decoration

#endif  // VYK_DEBUG
