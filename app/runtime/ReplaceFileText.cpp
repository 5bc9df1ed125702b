/*
 * Hands the whole replacement to the engine's stored-file helper and returns its result unchanged.
 */
#include "app/runtime/ReplaceFileText.h"

#include "platform/engine/StoredFile.h"

namespace vyk::quillon {

bool ReplaceFileText(const std::filesystem::path& pPath, std::string_view pText, std::string* pError) {
  return engine::StoredFile::Replace(pPath, pText, pError);
}

}  // namespace vyk::quillon
