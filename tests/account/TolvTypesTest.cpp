// The records read from the platform SDK's answers, the account-kind bits and the platform
// settings by language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/PlatformSettings.h"
#include "platform/sdk/TolvTypes.h"
#include "platform/sdk/TranslationLanguage.h"

namespace vyk::sdk {
namespace {

using Json = nlohmann::json;

TEST(TolvRecordsTest, SocialResponsesReadTheKindByNumberOrNameInAnyCase) {
  // All three texts must give the same record: the kind as number 1, as its name, and with both
  // member names and the kind's name in another case.
  for (const char* text : {R"({"SocialAccountType":1,"Result":"x"})", R"({"SocialAccountType":"Facebook","Result":"x"})",
                           R"({"socialaccounttype":"fACEBOOK","result":"x"})"}) {
    SCOPED_TRACE(text);
    const auto response = SocialResponse::FromJson(Json::parse(text));
    EXPECT_EQ(response.SocialAccountType, SocialAccountTypes::Facebook);
    EXPECT_EQ(response.Result, "x");
  }
  // A missing Result leaves the optional empty, so a caller can tell it from an empty text. An
  // unknown kind name, a root that is no object and a Result that is no text are refused instead.
  EXPECT_FALSE(SocialResponse::FromJson(Json::parse(R"({"SocialAccountType":2})")).Result.has_value());
  EXPECT_THROW(SocialResponse::FromJson(Json::parse(R"({"SocialAccountType":"Nobody"})")), std::invalid_argument);
  EXPECT_THROW(SocialResponse::FromJson(Json::parse(R"([1])")), std::invalid_argument);
  EXPECT_THROW(SocialResponse::FromJson(Json::parse(R"({"Result":5})")), std::invalid_argument);
}

TEST(TolvRecordsTest, LoginDataReadsTheFullSixtyFourBitIdAndOnlyDecimalIds) {
  // Fills a fresh record around the id under test, so that a throw can only come from the id.
  auto read = [](const std::string& pId) {
    LoginDataJsonFormat data;
    data.VykId = pId;
    data.HasBind = "1";
    data.AccessKey = "k";
    return TolvLoginData::FromLoginData(data);
  };
  // One above the largest 32-bit value, so an id narrowed to int32_t on the way would show up
  // here.
  EXPECT_EQ(read("2147483648").VykId, 2147483648LL);
  EXPECT_EQ(read("9223372036854775807").VykId, INT64_MAX);
  EXPECT_EQ(read("-5").VykId, -5);
  EXPECT_TRUE(read("7").HasBind);
  // The whole text must be an optional minus and digits. std::stoll alone would accept "12a", "
  // 12" and "+12"; 9223372036854775808 is INT64_MAX + 1 and must be refused, not clamped.
  for (const char* bad : {"", "12a", " 12", "+12", "9223372036854775808", "1.5", "0x10"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(read(bad), std::invalid_argument);
  }
  // An id that was never set is refused like a malformed one; it does not become 0.
  LoginDataJsonFormat noId;
  EXPECT_THROW(TolvLoginData::FromLoginData(noId), std::invalid_argument);
  // "HasBind" is true for exactly "1".
  LoginDataJsonFormat data = LoginDataJsonFormat::FromJson(Json::parse(R"({"vykid":"3","HASBIND":"true","Email":"a@b"})"));
  const auto login = TolvLoginData::FromLoginData(data);
  EXPECT_FALSE(login.HasBind);
  EXPECT_EQ(login.Email, "a@b");
  // Unlike the id, an absent login type is no error and reads as empty text.
  EXPECT_EQ(login.LoginType, "");
}

TEST(TolvRecordsTest, PluginErrorsProductsAndBoundChecks) {
  const auto error = PluginError::FromJson(Json::parse(R"({"ErrorCode":3})"));
  EXPECT_EQ(error.ErrorCode, 3);
  EXPECT_FALSE(error.Description.has_value());
  EXPECT_THROW(PluginError::FromJson(Json::parse(R"({"ErrorCode":"3"})")), std::invalid_argument);
  // 4294967297 is 2^32 + 1: cut to 32 bits it would pass as error code 1, so the range is checked
  // before narrowing.
  EXPECT_THROW(PluginError::FromJson(Json::parse(R"({"ErrorCode":4294967297})")), std::invalid_argument);

  // An absent list means no products, while a "products" member that is not an array throws, as
  // checked below.
  EXPECT_TRUE(ProductData::FromJson(Json::parse("{}")).products.empty());
  const auto list = ProductData::FromJson(Json::parse(
      R"({"products":[{"pc_id":"gold_1","currency":"EUR","formattedPrice":"0,99 €"},{"pc_id":"gold_2","storePrice":1.5}]})"));
  ASSERT_EQ(list.products.size(), 2u);
  EXPECT_EQ(list.products[0].Id, "gold_1");
  EXPECT_EQ(list.products[0].StorePrice, 0.0f);
  EXPECT_EQ(list.products[0].CurrencyCode, "EUR");
  // 1.5 is exact in binary, so comparing floats for equality is sound here.
  EXPECT_EQ(list.products[1].StorePrice, 1.5f);
  EXPECT_THROW(ProductData::FromJson(Json::parse(R"({"products":{}})")), std::invalid_argument);

  // The text is rewritten before parsing: "applegamecenter" becomes "gamecenter", which then
  // matches the GameCenter kind without regard to case.
  const auto bound = CheckIsBoundFromJson(Json::parse(PrepareCheckIsBoundText(R"({"facebook":1,"applegamecenter":0})")));
  EXPECT_EQ(bound, (std::map<SocialAccountTypes, int32_t>{{SocialAccountTypes::Facebook, 1}, {SocialAccountTypes::GameCenter, 0}}));
  // The replacement is exact: other spellings stay and name no kind.
  EXPECT_EQ(PrepareCheckIsBoundText("AppleGameCenter,applegamecenterapplegamecenter"), "AppleGameCenter,gamecentergamecenter");
  // One member that names no kind fails the whole read; it is not skipped.
  EXPECT_THROW(CheckIsBoundFromJson(Json::parse(R"({"Twitter":1})")), std::invalid_argument);

  // One bound account by id, its members matched without regard to case.
  const auto one = CheckIsBoundDataJsonFormat::FromJson(Json::parse(R"({"accountid":"g-7","ISBOUND":true,"Other":1})")).ToData();
  EXPECT_EQ(one.AccountId, "g-7");
  EXPECT_TRUE(one.IsBound);
  EXPECT_FALSE(CheckIsBoundDataJsonFormat::FromJson(Json::parse("{}")).IsBound);
  // IsBound takes only a JSON boolean here, whereas the map of kinds above carries 0 and 1 as
  // numbers.
  EXPECT_THROW(CheckIsBoundDataJsonFormat::FromJson(Json::parse(R"({"IsBound":1})")), std::invalid_argument);
}

TEST(TolvRecordsTest, AppConfigurationMembersAreMatchedWithoutRegardToCase) {
  const auto config = TolvAppConfigData::FromJson(
      Json::parse(R"({"Update":{"url":"u"},"SERVER":{"URL":"h:1"},"RealmSelection":3,"realmids":"4,7","MarketingCampaignId":"m"})"));
  // Both sections may be absent, so they are asserted before the lines below dereference them.
  ASSERT_TRUE(config.Update && config.Server);
  EXPECT_EQ(config.Update->Url, "u");
  EXPECT_EQ(config.Server->Url, "h:1");
  EXPECT_EQ(config.RealmSelection, 3);
  EXPECT_EQ(config.RealmIds, "4,7");
  EXPECT_THROW(TolvAppConfigData::FromJson(Json::parse(R"({"Server":"h:1"})")), std::invalid_argument);
}

TEST(TolvRecordsTest, AccountKindBitsAndNames) {
  int32_t bits = 0;
  UserSocialAccounts::SetBoundAccount(SocialAccountTypes::WeChat, bits);
  EXPECT_EQ(bits, 16);
  // 18 is 16 + 2, the bits of WeChat (1 << 4) and Facebook (1 << 1).
  EXPECT_TRUE(UserSocialAccounts::IsBoundAccountSet(SocialAccountTypes::Facebook, 18));
  EXPECT_FALSE(UserSocialAccounts::IsBoundAccountSet(SocialAccountTypes::Guest, 18));
  bits = 6;
  // 6 is 4 + 2; clearing the Google_Play bit (1 << 2) must leave Facebook's bit alone.
  UserSocialAccounts::UnsetBoundAccount(SocialAccountTypes::Google_Play, bits);
  EXPECT_EQ(bits, 2);
  // Bit (type modulo 32), also for values beyond the kinds.
  bits = 0;
  // 33 modulo 32 is 1, so this sets the same bit as Facebook.
  UserSocialAccounts::SetBoundAccount(static_cast<SocialAccountTypes>(33), bits);
  EXPECT_EQ(bits, 2);
  // Bit 31 is the sign bit: the result is negative, and bit 1 from the step before must survive.
  UserSocialAccounts::SetBoundAccount(static_cast<SocialAccountTypes>(31), bits);
  EXPECT_EQ(bits, static_cast<int32_t>(0x80000002u));

  EXPECT_EQ(ParseSocialAccountType("google_play"), SocialAccountTypes::Google_Play);
  EXPECT_FALSE(ParseSocialAccountType("Google Play").has_value());
  // A value without a name is written as its decimal number.
  EXPECT_EQ(NameOrNumber(static_cast<SocialAccountTypes>(6)), "6");
  EXPECT_EQ(std::string(TranslationLanguage::Icelandic), " is");
  EXPECT_EQ(std::string(TranslationLanguage::Uzbek), "\tuz");
  EXPECT_EQ(std::string(TranslationLanguage::Punjabi), "ma");
  EXPECT_EQ(std::string(TranslationLanguage::Kiswahili), TranslationLanguage::Swahili);
}

// The other two settings stay empty because the lookups tested below go by platform, language and
// game id.
TolvSettingsMap::Mapping Entry(SupportedPlatforms pPlatform, std::string pLanguage, std::string pGameId) {
  return TolvSettingsMap::Mapping{pPlatform, std::move(pLanguage), TolvSettings{std::move(pGameId), "", ""}};
}

TEST(TolvSettingsMapTest, LanguagesPickAndroidEntriesThenTheFallbackThenEnglish) {
  TolvSettingsMap map;
  map.mapping = {Entry(SupportedPlatforms::Android, "De", "1"), Entry(SupportedPlatforms::Android, "", "2"),
                 Entry(SupportedPlatforms::IPhone, "Fr", "3"), Entry(SupportedPlatforms::Android, "fr", "4"),
                 Entry(SupportedPlatforms::Android, "", "5")};
  // The iPhone entry "Fr" comes earlier in the list but is passed over, so the Android entry "4"
  // is found.
  EXPECT_EQ(map.GetMappingByTargetLanguage("FR")->settings.gameId, "4");
  // No entry is for "It", so the Android entries with an empty language serve as fallback; of "2"
  // and "5" the first wins.
  EXPECT_EQ(map.GetMappingByTargetLanguage("It")->settings.gameId, "2");
  EXPECT_EQ(map.GetMappingByTargetLanguage("de")->settings.gameId, "1");
  // The lookup by game id ignores the platform and finds the iPhone entry; an unknown id gives
  // null, which callers must check.
  EXPECT_EQ(map.GetMappingByGameId("3")->language, "Fr");
  EXPECT_EQ(map.GetMappingByGameId("9"), nullptr);

  TolvSettingsMap english;
  english.mapping = {Entry(SupportedPlatforms::Android, "En", "7")};
  // Without an empty-language entry, the Android "En" entry is the last resort.
  EXPECT_EQ(english.GetMappingByTargetLanguage("Jp")->settings.gameId, "7");
  TolvSettingsMap iphone;
  iphone.mapping = {Entry(SupportedPlatforms::IPhone, "En", "8")};
  EXPECT_EQ(iphone.GetMappingByTargetLanguage("Jp"), nullptr);
  // Even an exact language match gives null when the entry is not for Android.
  EXPECT_EQ(iphone.GetMappingByTargetLanguage("en"), nullptr);
  EXPECT_EQ(TolvSettingsMap{}.GetMappingByTargetLanguage("En"), nullptr);
}

}  // namespace
}  // namespace vyk::sdk

namespace vyk::quillon {
namespace {

TEST(PlatformSettingsTest, TheFileReadsItsMembersAndRefusesBadOnesWithoutShowingValues) {
  const auto settings = PlatformSettings::FromJsonText(R"({
    "bridgeClass": "a.B",
    "tolvSettingsMap": {"mapping": [{"platform": "Android", "language": "", "settings":
        {"gameId": "0123456789", "secretKey": "s", "enhancedSecretKey": "e"}}]},
    "guestLogin": {"endpoint": "http://127.0.0.1:1", "gameId": "0123456789", "publicKey": "p", "keyString": "1234567"},
    "storePublicKey": "k", "attributionDeveloperKey": "d"})");
  EXPECT_EQ(settings.bridgeClass, "a.B");
  ASSERT_EQ(settings.tolvSettingsMap.mapping.size(), 1u);
  EXPECT_EQ(settings.tolvSettingsMap.mapping[0].platform, sdk::SupportedPlatforms::Android);
  EXPECT_EQ(settings.tolvSettingsMap.mapping[0].settings.secretKey, "s");
  EXPECT_EQ(settings.guestLogin.keyString, "1234567");
  EXPECT_EQ(settings.attributionDeveloperKey, "d");
  try {
    // The JSON is valid but the member is an array instead of text. The message must not quote the
    // value, since settings hold keys and error texts tend to end up in logs.
    PlatformSettings::FromJsonText(R"({"storePublicKey": ["very-secret"]})");
    FAIL() << "a member of the wrong kind is refused";
  } catch (const std::invalid_argument& failure) {
    EXPECT_EQ(std::string(failure.what()).find("very-secret"), std::string::npos);
  }
  // Broken JSON must also surface as std::invalid_argument; nlohmann's own parse error is not
  // derived from it, so callers need only one catch.
  EXPECT_THROW(PlatformSettings::FromJsonText("{"), std::invalid_argument);
  EXPECT_THROW(PlatformSettings::FromJsonText(std::string(100, '[') + std::string(100, ']')), std::invalid_argument);
  // An unknown platform name refuses the whole file, not just its entry.
  EXPECT_THROW(PlatformSettings::FromJsonText(R"({"tolvSettingsMap":{"mapping":[{"platform":"Mars"}]}})"), std::invalid_argument);
}

}  // namespace
}  // namespace vyk::quillon
