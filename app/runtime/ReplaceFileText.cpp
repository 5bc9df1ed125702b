#include "app/runtime/ReplaceFileText.h"

#include <fstream>
#include <system_error>

namespace vyk::quillon {

bool ReplaceFileText(const std::filesystem::path& pPath, std::string_view pText, std::string* pError) {
  std::filesystem::path temporary = pPath;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(pText.data(), static_cast<std::streamsize>(pText.size()));
    if (out) out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      if (pError) *pError = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, pPath, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    if (pError) *pError = "cannot replace " + pPath.string() + ": " + error.message();
    return false;
  }
  return true;
}

}  // namespace vyk::quillon
