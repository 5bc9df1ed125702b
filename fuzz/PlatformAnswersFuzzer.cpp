// The account platform's outside texts as the client reads them: the first input byte picks the
// reader, the rest is the text (an SDK answer, a guest login reply, a platform settings file).
//
// Properties: no reader lets anything but its documented errors out (std::invalid_argument, or
// the bounded reader's parse errors, which the callers catch); a login read from an answer has a
// platform id that prints back as the answer's text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "account/PlatformSettings.h"
#include "account/TolvLoginHelper.h"
#include "core/BoundedJson.h"
#include "fuzz/FuzzSupport.h"
#include "platform/sdk/TolvTypes.h"

namespace {

void ReadSdkAnswer(uint8_t pKind, const std::string& pText) {
  using namespace vyk::sdk;
  const auto json = vyk::library::BoundedJson::Parse<nlohmann::json>(pText);
  switch (pKind % 6) {
    case 0:
      SocialResponse::FromJson(json);
      break;
    case 1: {
      const auto data = LoginDataJsonFormat::FromJson(json);
      const auto login = TolvLoginData::FromLoginData(data);
      // The id prints back as its text without leading zeros ("-0" as "0").
      std::string canonical = *data.VykId;
      const bool negative = !canonical.empty() && canonical.front() == '-';
      if (negative) canonical.erase(0, 1);
      canonical.erase(0, std::min(canonical.find_first_not_of('0'), canonical.size() - 1));
      if (negative && canonical != "0") canonical.insert(0, "-");
      if (std::to_string(login.VykId) != canonical) VYK_FUZZ_FAIL("a platform id did not print back: ", *data.VykId);
      break;
    }
    case 2:
      PluginError::FromJson(json);
      break;
    case 3:
      ProductData::FromJson(json);
      break;
    case 4:
      TolvAppConfigData::FromJson(json);
      break;
    default:
      CheckIsBoundFromJson(vyk::library::BoundedJson::Parse<nlohmann::json>(PrepareCheckIsBoundText(pText)));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  if (pSize == 0) return 0;
  const uint8_t kind = pData[0];
  const std::string text(reinterpret_cast<const char*>(pData) + 1, pSize - 1);
  try {
    if (kind < 200) {
      ReadSdkAnswer(kind, text);
    } else if (kind < 228) {
      vyk::quillon::TolvLoginString::FromJsonText(vyk::quillon::TolvLoginHelper::CutAfterLastBrace(text));
    } else if (kind < 242) {
      vyk::quillon::TolvCheckAcessKeyString::FromJsonText(text);
    } else {
      vyk::quillon::PlatformSettings::FromJsonText(text);
    }
  } catch (const std::invalid_argument&) {
  } catch (const nlohmann::json::exception&) {
  } catch (const std::exception& e) {
    VYK_FUZZ_FAIL("an unexpected failure: ", e.what());
  }
  return 0;
}
