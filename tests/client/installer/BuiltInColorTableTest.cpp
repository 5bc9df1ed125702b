// The client's shipped colour table: read as a built-in resource the way the client reads it,
// with every id the screens and tests name, and no error line on the way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/GameColorDefinition.h"
#include "log/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace vyk::quillon {
namespace {

TEST(BuiltInColorTableTest, TheShippedTableLoadsWithoutAnErrorAndKnowsItsIds) {
  const std::string previous = engine::Resources::Folder();
  engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
  GameColorDefinition::SetResourceLoader([](std::string_view pPath) -> std::optional<std::string> {
    auto asset = engine::Resources::Load(pPath);
    return asset ? std::optional<std::string>(asset->text()) : std::nullopt;
  });
  std::vector<std::string> errors;
  auto old = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  auto table = GameColorDefinition::Load();
  Debug::SetSink(old);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : errors.front());
  for (const char* id : {"White", "Black", "PositiveColor", "NegativeColor", "Red", "Green", "Blue", "Grey", "Epic",
                         "PlayerSelf", "PlayerAlly", "PlayerEnemy", "PlayerNeutral"}) {
    EXPECT_TRUE(table->HasColor(id)) << id;
  }
  EXPECT_EQ(table->GetHexColorOfColorID("PositiveColor"), "00FF00");
  EXPECT_EQ(table->GetHexColorOfColorID("Red"), "FF0000");
  GameColorDefinition::SetResourceLoader(nullptr);
  engine::Resources::SetFolder(previous);
}

}  // namespace
}  // namespace vyk::quillon
