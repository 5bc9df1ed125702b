// The texts the client's prompts ask for, as the sample world's import wrote them: every id a
// prompt names has a text in each language, and the text holds the placeholders the code fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/DisplayPackageGameData.h"
#include "records/GameText.h"
#include "tests/tools/import/ImportTestSupport.h"

namespace vyk::import {
namespace {

using namespace testing_support;

const fs::path kOut = VYK_SAMPLE_WORLD_OUT;

struct PromptText {
  const char* id;
  std::vector<std::string> placeholders;  // what the code substitutes into the text
};

// The ids the prompts of the client name (titles, messages and buttons), with their placeholders.
const std::vector<PromptText> kPromptTexts = {
    // Item, mercenary, construction and condition checks.
    {"NEED_ITEM_TITLE", {}},
    {"NEED_ITEM_CONTENT", {"{0}"}},
    {"TAB_STORE_TEXT", {}},
    {"CANNOT_EDIT_BUSY_MERCENARY_TITLE", {}},
    {"CANNOT_EDIT_BUSY_MERCENARY_DESCRIPTION", {"{mercenaryName}"}},
    {"CANNOT_EDIT_BUSY_MERCENARY_GEAR_TITLE", {}},
    {"CANNOT_EDIT_BUSY_MERCENARY_GEAR_DESCRIPTION", {"{gearName}", "{mercenaryName}"}},
    {"UNDER_CONSTRUCTION_PROMPT_TITLE", {}},
    {"UNDER_CONSTRUCTION_PROMPT_CONTENT", {}},
    {"USE_ITEM", {}},
    {"EXCESSIVE_SPEED_UP_WARNING", {"{itemName}"}},
    {"CANCEL", {}},
    {"CONTINUE", {}},
    {"ConditionFailedTitle", {}},
    {"GO_TO_TEXT", {}},
    // Shared buttons.
    {"CONFIRM_TEXT", {}},
    {"CANCEL_TEXT", {}},
    {"OK_TEXT", {}},
    {"YES_TEXT", {}},
    {"NO_TEXT", {}},
    // Base, map and realm.
    {"DEMOLISH_PROMPT_TITLE", {}},
    {"DEMOLISH_PROMPT_BUTTON", {}},
    {"DEMOLISH_PROMPT_CONTENT", {"{0}"}},
    {"NEED_MORE_RESOURCES_PROMPT_TITLE", {}},
    {"NEED_MORE_RESOURCES_PROMPT_CONTENT", {}},
    {"SPEND_PREMIUM_CURRENCY_PROMPT_TITLE", {}},
    {"SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT", {}},
    {"MOVE_BLOCKED_TITLE", {}},
    {"MOVE_BLOCKED_CONTENT", {}},
    {"TELEPORT_CONFIRM_TITLE", {}},
    {"TELEPORT_CONFIRM_CONTENTS", {}},
    {"REALM_TRANSFER_CONFIRM_TITLE", {}},
    {"REALM_TRANSFER_CONFIRM_CONTENTS", {}},
    {"CANNOT_TRANSFER_REALM_IN_ALLIANCE_CONTENTS", {}},
    {"giftCollectionFailed", {}},
    // Mercenaries, squads and gear.
    {"ConnectionErrorTitle", {}},
    {"ConnectionErrorDefault", {}},
    {"DEPLOY_WARNING_CREATE_SQUAD", {}},
    {"SQUAD_WARNING_CANCEL_NO_SAVE", {}},
    {"DUPLICATED_GEAR_TEXT", {}},
    {"GEAR_IS_BUSY", {"{gearName}", "{mercenary1}"}},
    {"GEAR_IS_CURRENTLY_EQUIPPED", {"{gearName}", "{mercenary1}", "{mercenary2}"}},
    {"SWITCH", {}},
    {"SWITCH_GEAR", {}},
    {"NO_MERCENARIES_FOR_ITEM_TITLE", {}},
    {"NO_MERCENARIES_FOR_ITEM_TEXT", {}},
    // Store, application and settings.
    {"PURCHASE_TITLE", {}},
    {"WAITING_FOR_PURCHASE", {}},
    {"QUIT_GAME_TEXT", {}},
    {"QUIT_APPLICATION_CONFIRM_TEXT", {}},
    {"RATE", {}},
    {"RATE_US_TITLE", {}},
    {"RATE_US_DESCRIPTION", {}},
    {"REPORT_PLAYER_TITLE", {}},
    {"REPORT_PLAYER_CONTENT", {}},
    {"ACCOUNT_BINDING_PROMPT_TITLE", {}},
    {"ACCOUNT_BINDING_CONFIRM_BIND", {}},
    {"ACCOUNT_BINDING_WAITING", {"{account_type}"}},
    {"ACCOUNT_BINDING_SUCCESS", {}},
    {"ACCOUNT_BINDING_ERROR_TITLE", {}},
    {"ACCOUNT_BINDING_ERROR_FAILED_TO_LOGIN", {"{error}"}},
    {"SHUT_DOWN_APP_TO_SEE_CHANGES", {}},
    // Alliance.
    {"ALLIANCE_TAG_ALREADY_TAKEN_TITLE", {}},
    {"ALLIANCE_TAG_ALREADY_TAKEN_TEXT", {}},
    {"ALLIANCE_TAG_CONTAINS_BAD_WORD_TITLE", {}},
    {"ALLIANCE_CONTAINS_BAD_WORD_TEXT", {}},
    {"NEEDS_PERMISSION_TITLE", {}},
    {"NEEDS_PERMISSION_CONTENT", {}},
    {"INSUFFICIENT_RANK_TEXT", {}},
    {"PROMOTE_TEXT", {}},
    {"KICK_CONFIRM_TITLE", {}},
    {"KICK_CONFIRM_TEXT", {"{0}"}},
    {"TRANSFER_LEADER_CONFIRM_TITLE", {}},
    {"TRANSFER_LEADER_CONFIRM_TEXT", {"{0}"}},
    {"QUIT_ALLIANCE_CONFIRM_TITLE", {}},
    {"QUIT_ALLIANCE_CONFIRM_TEXT", {}},
    {"DISBAND_ALLIANCE_CONFIRM_TITLE", {}},
    {"DISBAND_ALLIANCE_CONFIRM_TEXT", {}},
};

TEST(SampleWorldPromptTexts, EveryPromptIdHasItsTextAndPlaceholdersInEachLanguage) {
  for (const char* file : {"Text_en.bytes", "Text_de.bytes"}) {
    auto decoded = codec::DecodeTable<quillon::data::GameText::GameTextDataStorage>(ReadFile(kOut / "game_data" / file));
    ASSERT_TRUE(decoded) << file << ": " << decoded.error().message;
    ASSERT_TRUE(decoded.value().TextData) << file;
    const auto& texts = *decoded.value().TextData;
    for (const PromptText& want : kPromptTexts) {
      const auto found = texts.find(want.id);
      ASSERT_NE(found, texts.end()) << file << " has no text " << want.id;
      ASSERT_TRUE(found->second) << file << " " << want.id;
      const std::string text = found->second->Text.value_or(std::string());
      EXPECT_FALSE(text.empty()) << file << " " << want.id;
      for (const std::string& placeholder : want.placeholders) {
        EXPECT_NE(text.find(placeholder), std::string::npos) << file << " " << want.id << " lacks " << placeholder << ": " << text;
      }
    }
  }
}

// The client's own errors and the server's failed request find their display packages, as the
// error service looks them up by code: the reaction each names and, for those that show a prompt
// or the loading screen's update prompt, texts in each language.
TEST(SampleWorldPromptTexts, TheErrorCodesFindTheirPackagesAndTexts) {
  const auto packages = quillon::DisplayPackageGameData::Create(ReadFile(kOut / "game_data" / "DisplayPackages.bytes"));
  ASSERT_NE(packages, nullptr);
  struct Case {
    int32_t code;
    const char* function;
    std::vector<const char*> texts;  // the entries that name texts
  };
  const std::vector<Case> cases = {
      {-1000, "PrintLog", {"LocNameReference", "LocDescriptionReference"}},  // a pushed game data update
      {-10000, "OpenErrorPrompt", {"LocNameReference", "LocDescriptionReference", "LocButtonReference"}},  // a time-out
      {500, "OpenErrorPrompt", {"LocNameReference", "LocDescriptionReference", "LocButtonReference"}},
  };
  for (const char* file : {"Text_en.bytes", "Text_de.bytes"}) {
    auto decoded = codec::DecodeTable<quillon::data::GameText::GameTextDataStorage>(ReadFile(kOut / "game_data" / file));
    ASSERT_TRUE(decoded) << file << ": " << decoded.error().message;
    const auto& texts = *decoded.value().TextData;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.code) + " in " + file);
      const quillon::data::DisplayPackageData& package = packages->GetFromErrorCode(c.code);
      ASSERT_NE(&package, &packages->EmptyPackage()) << "no package";
      EXPECT_EQ(package.Get("Function"), c.function);
      for (const char* entry : c.texts) {
        const std::string id = package.Get(entry);
        const auto found = texts.find(id);
        ASSERT_NE(found, texts.end()) << entry << " names " << id << ", which is no text";
        EXPECT_FALSE(found->second->Text.value_or(std::string()).empty()) << id;
      }
    }
  }
}

}  // namespace
}  // namespace vyk::import
