/*
 * Converts the word list to and from its Protocol Buffers bytes. Deserialize walks the fields
 * once, copying known ones into a local object that is returned only when the whole message was
 * read, so an exception leaves the caller with nothing.
 */
#include "core/BadWordsData.h"

#include <fmt/format.h>
#include <protozero/exception.hpp>
#include <protozero/pbf_reader.hpp>
#include <protozero/pbf_writer.hpp>

namespace vyk::library {

std::string BadWordsData::Serialize() const {
  std::string bytes;
  protozero::pbf_writer writer(bytes);
  if (languageSymbol) writer.add_string(LANGUAGE_SYMBOL_FIELD, *languageSymbol);
  if (badWords) {
    for (const auto& word : *badWords) {
      // Absent words take no entry, so they are gone after a round trip; an empty list writes
      // nothing and reads back as absent.
      if (word) writer.add_string(BAD_WORDS_FIELD, *word);
    }
  }
  return bytes;
}

BadWordsData BadWordsData::Deserialize(std::string_view pBytes) {
  BadWordsData data;
  try {
    protozero::pbf_reader reader(pBytes.data(), pBytes.size());
    while (reader.next()) {
      const uint32_t tag = reader.tag();
      if (tag != LANGUAGE_SYMBOL_FIELD && tag != BAD_WORDS_FIELD) {
        // A field's value must be consumed, by skip or get_string, before next() can read another
        // tag.
        reader.skip();
        continue;
      }
      // The reader's string access asserts on the wire type; check it first so
      // that a corrupt file is an error, not an abort.
      if (reader.wire_type() != protozero::pbf_wire_type::length_delimited) {
        throw BadWordsFormatError(fmt::format("Bad-word list: field {} has wire type {}, expected 2 (length-delimited).",
                                              tag, static_cast<int>(reader.wire_type())));
      }
      std::string value = reader.get_string();
      if (tag == LANGUAGE_SYMBOL_FIELD) {
        data.languageSymbol = std::move(value);
      } else {
        if (!data.badWords) data.badWords.emplace();
        data.badWords->emplace_back(std::move(value));
      }
    }
  } catch (const protozero::exception& e) {
    throw BadWordsFormatError(fmt::format("Bad-word list is corrupt: {}", e.what()));
  }
  return data;
}

}  // namespace vyk::library
