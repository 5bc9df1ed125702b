// The JSON view of the probability trees as the preview scenes' data holder reads it from the
// game data folder.
//
// Properties: reading either builds a table or throws ProbabilityTreeJsonError (never another
// failure, never a crash or a deep recursion); a built table's trees can be drawn from and their
// chances computed by the executor without anything but a ProbabilityTreeError.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "core/VykRandom.h"
#include "fuzz/FuzzSupport.h"
#include "logic/preview/ProbabilityTreeJson.h"
#include "logic/probability/ProbabilityTreeExecutor.h"

using namespace vyk::quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
  std::shared_ptr<const ProbabilityTreeGameData> table;
  try {
    table = ProbabilityTreeJson::Read(text);
  } catch (const ProbabilityTreeJsonError&) {
    return 0;
  } catch (const std::exception& e) {
    VYK_FUZZ_FAIL("reading the tree view threw another failure: ", e.what());
  }
  VYK_FUZZ_CHECK(table != nullptr, "a read that does not throw builds a table");
  ProbabilityTreeExecutor executor(table, nullptr, std::make_shared<vyk::library::VykRandom>(7));
  for (const auto& [name, root] : table->Trees()) {
    try {
      // A branch drawn 2^31 times over would take forever: counts stay as the data says, so
      // bound the work to small trees.
      const auto* branch = dynamic_cast<const vyk::quillon::data::ProbabilityBranch*>(root.get());
      if (branch != nullptr && branch->Count > 64) continue;
      executor.Generate(name);
      executor.GenerateChances(name);
    } catch (const ProbabilityTreeError&) {
    } catch (const std::exception& e) {
      VYK_FUZZ_FAIL("drawing from a tree threw: ", e.what());
    }
  }
  return 0;
}
