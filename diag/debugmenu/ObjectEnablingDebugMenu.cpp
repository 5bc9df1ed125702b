/*
 * Finds a scene object by a typed path and switches it on or off. OnEnable fills the list of root
 * transforms, FindTransform walks from that list down through the children, and Draw repeats the
 * lookup on each pass, so the buttons follow the text as it is typed. Without an earlier OnEnable
 * the list is empty and no path is found.
 */
#include "diag/debugmenu/ObjectEnablingDebugMenu.h"

#if defined(VYK_DEBUG)

#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::debug {

using engine::GUI;

namespace {
std::string Trim(const std::string& pText) {
  const auto first = pText.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = pText.find_last_not_of(" \t\r\n");
  return pText.substr(first, last - first + 1);
}
}  // namespace

void ObjectEnablingDebugMenu::OnEnable() {
  allParentTransforms.clear();
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      allParentTransforms.push_back(root->transform());
    }
  }
}

engine::Transform* ObjectEnablingDebugMenu::FindTransform(const std::string& pSceneObjectPath) const {
  const std::string path = Trim(pSceneObjectPath);
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty steps are kept: "A/B" gives "A" and "B", while "A//B" gives "A", "" and "B" and needs a
  // child with an empty name. Even an empty path yields one part, so parts.front() exists.
  while (true) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  engine::Transform* found = nullptr;
  // The list dates from the last OnEnable, so a root marked destroyed since then is passed over.
  // The first root with the name is final: a second root of the same name is not tried when the
  // children fail to match.
  for (engine::Transform* root : allParentTransforms) {
    if (root != nullptr && root->gameObject() != nullptr && !root->gameObject()->IsDestroyed() &&
        root->gameObject()->name() == parts.front()) {
      found = root;
      break;
    }
  }
  for (size_t i = 1; found != nullptr && i < parts.size(); ++i) {
    engine::Transform* child = nullptr;
    for (int c = 0; c < found->childCount(); ++c) {
      if (found->GetChild(c)->gameObject()->name() == parts[i]) {
        child = found->GetChild(c);
        break;
      }
    }
    found = child;
  }
  return found;
}

bool ObjectEnablingDebugMenu::ObjectExists(const std::string& pSceneObjectPath) const {
  if (Trim(pSceneObjectPath).empty()) return false;
  return FindTransform(sceneObjectPath) != nullptr;
}

void ObjectEnablingDebugMenu::Draw(float /*pScreenWidth*/) {
  DrawCommonWindow("Settings", [this] {
    GUI::BeginVertical();
    GUI::Label("Scene Object Path:");
    sceneObjectPath = GUI::TextField(sceneObjectPath, 400);
    const bool exists = ObjectExists(sceneObjectPath);
    // Colour and enabled state belong to the GUI, not to this window, so both are set back after
    // the buttons; otherwise the red and the lock would reach whatever is drawn next.
    const engine::Color colour = GUI::contentColor();
    if (!exists) {
      GUI::SetContentColor(engine::Color{1, 0, 0, 1});
      GUI::SetEnabled(false);
    }
    GUI::BeginHorizontal();
    if (GUI::Button("Enable", 0)) {
      if (engine::Transform* found = FindTransform(sceneObjectPath)) found->gameObject()->SetActive(true);
    }
    if (GUI::Button("Disable", 0)) {
      if (engine::Transform* found = FindTransform(sceneObjectPath)) found->gameObject()->SetActive(false);
    }
    GUI::FlexibleSpace();
    GUI::EndHorizontal();
    GUI::SetEnabled(true);
    GUI::SetContentColor(colour);
    GUI::EndVertical();
  });
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
