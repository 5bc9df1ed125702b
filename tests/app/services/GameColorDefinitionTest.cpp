/*
 * Checks a table of named colours from three sides: look-up by id, the hex text made from a colour
 * and placed in rich text, and loading from a resource. The look-up cases build entries in memory
 * and call Init before asking. The loading cases swap the static resource loader and the log sink
 * through a fixture, because Load keeps its table between calls and reports a failure to the log
 * instead of throwing. An id the table does not hold answers white, so FFFFFF in an expectation
 * can mark a miss.
 */
#include "app/services/GameColorDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "log/Debug.h"

namespace vyk::quillon {
namespace {

using engine::Vector4;

constexpr Vector4 kGreen{0, 1, 0, 1};
constexpr Vector4 kRed{1, 0, 0, 1};
constexpr Vector4 kWhite{1, 1, 1, 1};

// Init runs after the entries are in place, as look-ups answer from what it has taken in; whoever
// replaces GameColors later has to call it again.
GameColorDefinition MakeTable(std::vector<GameColorEntry> pEntries) {
  GameColorDefinition table(std::move(pEntries));
  table.Init();
  return table;
}

// The table most cases use: PositiveColor is green (and named a second time, red, which must
// lose), NegativeColor is red.
GameColorDefinition Standard() {
  return MakeTable({{"PositiveColor", kGreen}, {"NegativeColor", kRed}, {"PositiveColor", kRed}});
}

TEST(GameColorDefinitionTest, TheFirstEntryOfAnIdWins) {
  GameColorDefinition table = MakeTable({{"PositiveColor", kGreen}, {"PositiveColor", kRed}});
  EXPECT_EQ(table.GetTintForColorID("PositiveColor"), kGreen);
  EXPECT_EQ(table.GetHexColorOfColorID("PositiveColor"), "00FF00");
  EXPECT_EQ(table.Keys(), (std::vector<std::string>{"PositiveColor"}));
}

TEST(GameColorDefinitionTest, LookUpsAreExactAndUnknownIdsAreWhite) {
  GameColorDefinition table = Standard();
  EXPECT_TRUE(table.HasColor("NegativeColor"));
  EXPECT_FALSE(table.HasColor("negativecolor"));
  EXPECT_FALSE(table.HasColor(""));
  EXPECT_EQ(table.GetTintForColorID("positivecolor"), kWhite);
  EXPECT_EQ(table.GetHexColorOfColorID("Unknown"), "FFFFFF");
  // Keys come in the order of their first entry, and the repeated PositiveColor adds no second
  // key.
  EXPECT_EQ(table.Keys(), (std::vector<std::string>{"PositiveColor", "NegativeColor"}));
}

// Expected digits worked out by hand from round(v * 255) (halves to even) and the quotient
// and remainder by 16, each digit on its own.
TEST(GameColorDefinitionTest, ChannelTextRoundsHalvesToEvenAndNeverClamps) {
  struct Case {
    float value;
    const char* hex;
  };
  // Nothing is clamped to 0..1, so a channel can take more than two characters. For 2.0 the
  // quotient 31 is no single hex digit and is written in decimal, followed by E for 14. The tiny
  // negative value rounds to zero and must not leave a minus sign.
  const Case cases[] = {
      {0.0f, "00"},   {1.0f, "FF"},       {0.5f, "80"},  // 127.5 -> 128
      {0.25f, "40"},                                     // 63.75 -> 64
      {0.1f, "1A"},                                      // 25.5 -> 26
      {0.998f, "FE"},                                    // 254.49 -> 254
      {2.0f, "31E"},                                     // 510: 31 and 14
      {-0.5f, "-80"},                                    // -127.5 -> -128: -8 and 0
      {-0.001f, "00"},                                   // -0.255 -> 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameColorDefinition::ChannelToHex(c.value), c.hex) << c.value;
  }
  // Only 10 to 15 turn into letters; other numbers, negative ones included, keep their decimal
  // text.
  EXPECT_EQ(GameColorDefinition::GetSingleHexDigit(9), "9");
  EXPECT_EQ(GameColorDefinition::GetSingleHexDigit(10), "A");
  EXPECT_EQ(GameColorDefinition::GetSingleHexDigit(15), "F");
  EXPECT_EQ(GameColorDefinition::GetSingleHexDigit(16), "16");
  EXPECT_EQ(GameColorDefinition::GetSingleHexDigit(-3), "-3");
  // Alpha never enters the hex text.
  EXPECT_EQ(GameColorDefinition::ColorToHex(Vector4(0.5f, 0.25f, 1.0f, 0.0f)), "8040FF");
}

TEST(GameColorDefinitionTest, HexTextsAreCachedPerIdAcrossInit) {
  GameColorDefinition table = MakeTable({{"Accent", kGreen}});
  // Asking for the hex text fixes it for this id. Accent is asked while green, so it still answers
  // 00FF00 after Init has brought in the red entry, whereas the tint follows the new table at
  // once.
  EXPECT_EQ(table.GetHexColorOfColorID("Accent"), "00FF00");
  EXPECT_EQ(table.GetHexColorOfColorID("Later"), "FFFFFF");  // unknown ids are cached too
  table.GameColors = {{"Accent", kRed}, {"Later", kRed}};
  table.Init();
  EXPECT_EQ(table.GetTintForColorID("Accent"), kRed);
  EXPECT_EQ(table.GetHexColorOfColorID("Accent"), "00FF00");
  EXPECT_EQ(table.GetHexColorOfColorID("Later"), "FFFFFF");
}

TEST(GameColorDefinitionTest, ColorCodeTextWrapsInTheRichTextTag) {
  GameColorDefinition table = Standard();
  EXPECT_EQ(table.ColorCodeText("Gold +5", ""), "Gold +5");
  EXPECT_EQ(table.ColorCodeText("Gold +5", "PositiveColor"), "<color=#00FF00>Gold +5</color>");
  // An unknown id is still wrapped in the tag, with white as its colour.
  EXPECT_EQ(table.ColorCodeText("lost", "Nope"), "<color=#FFFFFF>lost</color>");
  // The text is an argument of the tag, never a format: braces in it stay as they are.
  EXPECT_EQ(table.ColorCodeText("{0} {x}", "NegativeColor"), "<color=#FF0000>{0} {x}</color>");
}

TEST(GameColorDefinitionTest, ReplaceColorCodesReplacesKnownIdsInBraces) {
  GameColorDefinition table = Standard();
  struct Case {
    const char* text;
    const char* replaced;
  };
  // The braces are replaced along with the id, and the "#" comes from the replacement, so the
  // surrounding tag must not supply one. PositiveColor occurs twice in the third text and both
  // places have to change. The last text puts multi-byte characters right beside the braces to
  // show that they come through intact.
  const Case cases[] = {
      {"<color={PositiveColor}>+10</color>", "<color=#00FF00>+10</color>"},
      {"{Unknown} stays", "{Unknown} stays"},
      {"{PositiveColor}/{NegativeColor}/{PositiveColor}", "#00FF00/#FF0000/#00FF00"},
      {"{Pos{itive}Color}", "{Pos{itive}Color}"},  // collected, but "{PositiveColor}" is not in the text
      {"no braces", "no braces"},
      {"", ""},
      {"é{PositiveColor}ü", "é#00FF00ü"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.ReplaceColorCodes(c.text), c.replaced) << c.text;
  }
}

TEST(GameColorDefinitionTest, CodesAreCollectedByBraceDepth) {
  GameColorDefinition table = Standard();
  struct Case {
    const char* text;
    std::vector<std::string> codes;
  };
  // Text is gathered while the depth is above 0 and becomes a candidate when the depth returns to
  // 0; the braces themselves are left out. In "{Pos{itive}Color}" the depth runs 1, 2, 1, 0, which
  // joins the pieces to PositiveColor. Candidates that are not in the table are dropped, and
  // repeated ones are listed again.
  const std::vector<Case> cases = {
      {"{PositiveColor} and {NegativeColor}", {"PositiveColor", "NegativeColor"}},
      {"{Pos{itive}Color}", {"PositiveColor"}},
      {"{Unknown}{PositiveColor}", {"PositiveColor"}},
      // A leading "}" makes the depth -1: one "{" only brings it back to 0, collecting nothing.
      {"}{PositiveColor}", {}},
      // Two "{" bring it above 0 again.
      {"}{{PositiveColor}", {"PositiveColor"}},
      {"{PositiveColor", {}},
      {"{PositiveColor}{PositiveColor}", {"PositiveColor", "PositiveColor"}},
  };
  // Both outputs start with old content and are reused for each case, so the call has to clear
  // them itself.
  std::string builder = "left over";
  std::vector<std::string> codes = {"stale"};
  for (const Case& c : cases) {
    table.GetColorCodesInString(c.text, builder, codes);
    EXPECT_EQ(codes, c.codes) << c.text;
  }
  table.GetColorCodesInString("{Neg", builder, codes);
  EXPECT_EQ(builder, "Neg");  // an unclosed candidate is left in the builder, nothing listed
  EXPECT_TRUE(codes.empty());
}

class GameColorDefinitionLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, and SetSink hands back the earlier sink, which TearDown
    // needs in order to restore it.
    previous = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
  }
  // Loader and sink are static and would outlive the fixture; their lambdas point into it, so both
  // are replaced while it still exists.
  void TearDown() override {
    GameColorDefinition::SetResourceLoader({});
    Debug::SetSink(previous);
  }
  // Serves one fixed answer and notes each path asked for; nullopt plays a resource that is not
  // there. Setting a loader also makes Load forget the table it kept, so a second Serve within a
  // test takes effect.
  void Serve(std::optional<std::string> pText) {
    GameColorDefinition::SetResourceLoader([this, pText](std::string_view pPath) -> std::optional<std::string> {
      asked.emplace_back(pPath);
      return pText;
    });
  }

  Debug::Sink previous;
  std::vector<std::string> errors;
  std::vector<std::string> asked;
};

TEST_F(GameColorDefinitionLoadTest, LoadReadsTheResourceOnceAndKeepsTheTable) {
  Serve(R"({"GameColors": [
      {"ID": "PositiveColor", "Color": {"r": 0, "g": 1, "b": 0, "a": 1}},
      {"ID": "NegativeColor", "Color": {"r": 1, "g": 0, "b": 0, "a": 1}},
      {"ID": "PositiveColor", "Color": {"r": 1, "g": 0, "b": 0, "a": 1}},
      {"ID": "UserNameText", "Color": {"r": 0.5, "g": 0.25, "b": 1, "a": 0.5}}]})");
  const auto first = GameColorDefinition::Load();
  const auto second = GameColorDefinition::Load();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // One request for two Load calls: the second was answered with the kept table.
  EXPECT_EQ(asked, (std::vector<std::string>{"Debug/GameColorDefinition"}));
  EXPECT_EQ(first->GetHexColorOfColorID("PositiveColor"), "00FF00");
  EXPECT_EQ(first->GetTintForColorID("UserNameText"), Vector4(0.5f, 0.25f, 1.0f, 0.5f));
  EXPECT_EQ(first->Keys(), (std::vector<std::string>{"PositiveColor", "NegativeColor", "UserNameText"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(GameColorDefinitionLoadTest, AMissingResourceGivesAnEmptyTableAndAnError) {
  Serve(std::nullopt);
  const auto table = GameColorDefinition::Load();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->Keys().empty());
  EXPECT_EQ(table->GetHexColorOfColorID("PositiveColor"), "FFFFFF");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Debug/GameColorDefinition"), std::string::npos) << errors[0];
  EXPECT_EQ(GameColorDefinition::Load(), table);  // kept: no second error per call
  EXPECT_EQ(errors.size(), 1u);

  // A new loader is read at the next Load.
  Serve(R"({"GameColors": [{"ID": "PositiveColor", "Color": {"r": 0, "g": 1, "b": 0, "a": 1}}]})");
  EXPECT_EQ(GameColorDefinition::Load()->GetHexColorOfColorID("PositiveColor"), "00FF00");
}

TEST_F(GameColorDefinitionLoadTest, ACorruptResourceIsRejectedWholeWithItsFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // The texts fail at successively deeper points: the JSON itself, the root, the list, an entry,
  // its id, its colour, a channel. The one at index 7 has a valid "A" ahead of the bad "B" and is
  // used again below by that index, so insert new cases after it. Its "g" is the text "1", which
  // is not converted to a number.
  const Case cases[] = {
      {"{not json", "not JSON"},
      {"[1, 2]", "not an object"},
      {R"({"Colors": []})", "\"GameColors\" is missing"},
      {R"({"GameColors": {}})", "not an array"},
      {R"({"GameColors": [7]})", "entry 0 is not an object"},
      {R"({"GameColors": [{"Color": {"r": 0, "g": 0, "b": 0, "a": 1}}]})", "entry 0 has no string \"ID\""},
      {R"({"GameColors": [{"ID": "A", "Color": [0, 0, 0, 1]}]})", "the colour of \"A\" is not an object"},
      {R"({"GameColors": [{"ID": "A", "Color": {"r": 0, "g": 0, "b": 0, "a": 1}},
                          {"ID": "B", "Color": {"r": 0, "g": "1", "b": 0, "a": 1}}]})",
       "the colour of \"B\" has no numeric \"g\""},
      {R"({"GameColors": [{"ID": "C", "Color": {"r": 0, "g": 0, "b": 0}}]})", "no numeric \"a\""},
  };
  for (const Case& c : cases) {
    try {
      GameColorDefinition::LoadFromJson(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const GameColorDefinitionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
  // Through Load a corrupt resource logs the fault and gives an empty table: nothing half-loaded is kept.
  Serve(cases[7].text);
  const auto table = GameColorDefinition::Load();
  EXPECT_FALSE(table->HasColor("A"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"B\""), std::string::npos) << errors[0];
}

TEST_F(GameColorDefinitionLoadTest, AnInstalledTableIsServedAndInitialised) {
  // The table is handed over without Init, so the HasColor check below passes only if installing
  // or loading it runs Init.
  auto table = std::make_shared<GameColorDefinition>(std::vector<GameColorEntry>{{"NegativeColor", kRed}});
  GameColorDefinition::SetInstance(table);
  EXPECT_EQ(GameColorDefinition::Load(), table);
  EXPECT_TRUE(table->HasColor("NegativeColor"));
  EXPECT_TRUE(asked.empty());
  // The installed instance is static; clearing it keeps this table from reaching later tests.
  GameColorDefinition::SetInstance(nullptr);
}

}  // namespace
}  // namespace vyk::quillon
