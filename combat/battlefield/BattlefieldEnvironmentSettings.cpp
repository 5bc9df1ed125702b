/*
 * Turns a JSON resource into a settings value in two stages. Load fetches the text and takes the
 * name from the path, then FromJson checks the members and fetches the tile order text they point
 * to. That text is only stored here; CreateTileOrderInstance parses it on each call, so a missing
 * tile order resource fails at load and a malformed one only when a tree is made.
 */
#include "combat/battlefield/BattlefieldEnvironmentSettings.h"

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::json;

// Absent and null members leave pField untouched, so the struct's defaults hold and every text
// member is optional.
void ReadText(const Json& pObject, const char* pName, std::string& pField, const std::string& pWhere) {
  auto found = pObject.find(pName);
  if (found == pObject.end() || found->is_null()) return;
  if (!found->is_string()) throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not a text");
  pField = found->get<std::string>();
}

}  // namespace

std::shared_ptr<TileOrder> BattlefieldEnvironmentSettings::CreateTileOrderInstance() const {
  if (!TileOrderSpawningData) return nullptr;
  return TileOrder::FromJson(*TileOrderSpawningData);
}

BattlefieldEnvironmentSettings BattlefieldEnvironmentSettings::FromJson(std::string_view pText, std::string pName) {
  // Built before pName is moved into the settings, because every later error message still needs
  // the name.
  const std::string where = "environment " + pName;
  Json root = library::BoundedJson::TryParse<Json>(pText);
  if (root.is_discarded() || !root.is_object()) throw BattlefieldEnvironmentError(where + ": not a JSON object");
  BattlefieldEnvironmentSettings settings;
  settings.name = std::move(pName);
  ReadText(root, "LocNameId", settings.LocNameId, where);
  ReadText(root, "PreviewImage", settings.PreviewImage, where);
  ReadText(root, "EnvironmentFX", settings.EnvironmentFX, where);
  if (auto start = root.find("autoStartCombat"); start != root.end()) {
    // Stricter than the text members: an explicit null is no boolean and throws, while leaving the
    // member out keeps the default.
    if (!start->is_boolean()) throw BattlefieldEnvironmentError(where + ": autoStartCombat is not a flag");
    settings.autoStartCombat = start->get<bool>();
  }
  std::string tileOrderPath;
  ReadText(root, "TileOrderSpawningData", tileOrderPath, where);
  // An empty path counts as no tile order, leaving the optional unset, which
  // CreateTileOrderInstance answers with null.
  if (!tileOrderPath.empty()) {
    std::shared_ptr<engine::TextAsset> text = engine::Resources::Load(tileOrderPath);
    if (!text) throw BattlefieldEnvironmentError(where + ": no tile order resource " + tileOrderPath);
    settings.TileOrderSpawningData = text->text();
  }
  return settings;
}

BattlefieldEnvironmentSettings BattlefieldEnvironmentSettings::Load(const std::string& pPath) {
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load(pPath);
  if (!asset) throw BattlefieldEnvironmentError("environment: no resource " + pPath);
  // For "env/Canyon" the slash is at 3, so the name is "Canyon"; a path without a slash is the
  // name as a whole.
  const size_t slash = pPath.rfind('/');
  return FromJson(asset->text(), slash == std::string::npos ? pPath : pPath.substr(slash + 1));
}

}  // namespace vyk::quillon
