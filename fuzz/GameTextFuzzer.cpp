// The readers of the localised texts' outside input: the language list (JSON), a language's
// text file, the substitution of a stored text, and the duration values of display packages.
// The first byte picks the reader; the rest is its input.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "records/StringUtil.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/text/GameText.h"

namespace {

class SelfProvider final : public vyk::quillon::StringUtil::IGameTextProvider {
 public:
  explicit SelfProvider(std::string pText) : text(std::move(pText)) {}
  std::string GetText(std::string_view) const override { return text; }
  bool HasText(std::string_view pKey) const override { return !pKey.empty(); }

 private:
  std::string text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  using vyk::quillon::GameText;
  try {
    switch (data[0] % 4) {
      case 0:
        GameText::GameLanguageData::Create(input);
        break;
      case 1: {
        auto table = GameText::GameTextData::Create(input);
        (void)table->GetTotalCount();
        break;
      }
      case 2: {
        // Every "LocId:" names the text itself: the depth bound must end it.
        const SelfProvider provider{std::string(input)};
        (void)vyk::quillon::StringUtil::SubstituteString(input, "{a}", "b", &provider);
        (void)vyk::quillon::StringUtil::StripOutLocCodes(input);
        break;
      }
      default:
        (void)vyk::quillon::DisplayPackageDataExtensions::ParseTime(input);
        break;
    }
  } catch (const std::exception&) {
    // A refused input is an answer, not a fault.
  }
  return 0;
}
