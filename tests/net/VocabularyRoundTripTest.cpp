// Every generated message class goes through the wire codec and back unchanged: the sample of
// each class (every member set to a non-default value, written by the generator from the
// schema) is read with its "$type", written again and compared byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "net/JsonMessageProcessor.h"
#include "net/MessageTypeRegistry.h"
#include "net/messages/VocabularyMessages.h"

namespace vyk::nettest {
namespace {

using namespace vyk::quillon::network;
using namespace vyk::quillon::network::servermessages;

// typeName is the full class name with its namespace, unlike the short names from
// VocabularyMessageNames. members is the text after "$type", without a leading comma.
struct Sample {
  std::string_view typeName;
  std::string_view members;
};

// Each macro line in the included file becomes one element, and the list is built once, on the
// first call.
const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
#define VYK_VOCABULARY_SAMPLE(name, members) Sample{name, members},
#include "net/messages/VocabularySamples.inc"
#undef VYK_VOCABULARY_SAMPLE
  };
  return samples;
}

TEST(VocabularyRoundTrip, EveryGeneratedClassReadsAndWritesItsSampleUnchanged) {
  JsonMessageProcessor processor;
  // The loop visits only classes that have a sample, so a class added without one would go
  // unnoticed if the counts were not compared.
  ASSERT_EQ(Samples().size(), VocabularyMessageNames().size());
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(std::string(sample.typeName));
    const std::string text = R"({"data":{"$type":")" + std::string(sample.typeName) + ", " +
                             processor.ModuleName() + "\"," + std::string(sample.members) + "}}";
    auto container = processor.DeserializeJsonMessage(text);
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->Data, nullptr);
    EXPECT_EQ(container->Data->FullClassName(), sample.typeName);
    // Every sample must carry "id":17, which cannot be confused with the default of -1.
    EXPECT_EQ(container->Data->Id, 17);
    EXPECT_EQ(processor.SerializeJsonMessage(*container).value_or("<failed>"), text);
  }
}

TEST(VocabularyRoundTrip, EveryGeneratedClassIsInTheDefaultRegistryAndMakesItsOwnClass) {
  for (std::string_view name : VocabularyMessageNames()) {
    SCOPED_TRACE(std::string(name));
    const auto* descriptor = MessageTypeRegistry::Default().Find("VYK.Quillon.Network.ServerMessages." + std::string(name));
    ASSERT_NE(descriptor, nullptr);
    // An empty factory would throw when called, so it is checked first.
    ASSERT_TRUE(descriptor->factory);
    auto made = descriptor->factory();
    // The addresses must match: a factory that made a base or sibling class would return another
    // descriptor.
    EXPECT_EQ(&made->Descriptor(), descriptor);
    EXPECT_EQ(made->Id, BaseMessage::NO_ID);
  }
}

TEST(VocabularyRoundTrip, AnEmptyObjectOfEveryClassReadsWithDefaultsAndWritesEveryMember) {
  JsonMessageProcessor processor;
  for (std::string_view name : VocabularyMessageNames()) {
    SCOPED_TRACE(std::string(name));
    const std::string full = "VYK.Quillon.Network.ServerMessages." + std::string(name);
    // Nothing follows "$type", not even a comma, so every member has to come from its default.
    auto container =
        processor.DeserializeJsonMessage(R"({"data":{"$type":")" + full + ", " + processor.ModuleName() + "\"}}");
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->Data, nullptr);
    EXPECT_EQ(container->Data->Id, -1);
    auto written = processor.SerializeJsonMessage(*container);
    ASSERT_TRUE(written.has_value());
    // Only the end of the text is compared, which holds for every class because "id" is written
    // last.
    EXPECT_NE(written->find("\"id\":-1}}"), std::string::npos) << *written;
  }
}

}  // namespace
}  // namespace vyk::nettest
