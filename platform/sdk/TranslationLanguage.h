/*
 * Names the translation service's language codes as compile-time string constants. It holds no
 * state and has no methods: a caller reads a member and passes the text on. Nothing here maps a
 * code back to a name or checks that a code is in the list, and two names can share one code.
 */
#pragma once
// TranslationLanguage: the language codes of the account platform's translation service, as the
// platform spells them (two-letter codes, with a few of the platform's own; Icelandic and Uzbek
// carry the leading blank and tab the platform's list has).

namespace vyk::sdk {

// The members are pointers to literals, valid for the whole run and not to be freed. Comparing two
// of them with == compares addresses, so compare the text through std::string_view or strcmp.
// Leave room for more than two characters: "ceb" has three and "zh-CN" five.
struct TranslationLanguage {
  static constexpr const char* Afrikaans = "af";
  static constexpr const char* Albanian = "sq";
  static constexpr const char* Arabic = "ar";
  static constexpr const char* Armenian = "hy";
  static constexpr const char* Azerbaijani = "az";
  static constexpr const char* Basque = "eu";
  static constexpr const char* Belarusian = "be";
  static constexpr const char* Bengali = "bn";
  static constexpr const char* Bosnian = "bs";
  static constexpr const char* Bulgarian = "bg";
  static constexpr const char* Catalan = "ca";
  static constexpr const char* Cebuano = "ceb";
  static constexpr const char* Chichewa = "ny";
  // The region tells the scripts apart: CN selects simplified characters and TW traditional ones,
  // so cutting the code at the hyphen would merge the two.
  static constexpr const char* ChineseSimplified = "zh-CN";
  static constexpr const char* ChineseTraditional = "zh-TW";
  static constexpr const char* Croatian = "hr";
  static constexpr const char* Czech = "cs";
  static constexpr const char* Danish = "da";
  static constexpr const char* Dutch = "nl";
  static constexpr const char* English = "en";
  static constexpr const char* Esperanto = "eo";
  static constexpr const char* Estonian = "et";
  // ISO 639-1 assigns "tl" to Tagalog; a system locale may say "fil" instead, which does not match
  // this text.
  static constexpr const char* Filipino = "tl";
  static constexpr const char* Finnish = "fi";
  static constexpr const char* French = "fr";
  static constexpr const char* Galician = "gl";
  static constexpr const char* Georgian = "ka";
  static constexpr const char* German = "de";
  static constexpr const char* Greek = "el";
  static constexpr const char* Gujarati = "gu";
  static constexpr const char* HaitianCreolle = "ht";
  static constexpr const char* Hausa = "ha";
  // The older code for Hebrew; ISO 639-1 now has "he", so a locale of "he" has to be mapped before
  // it is compared with this.
  static constexpr const char* Hebrew = "iw";
  static constexpr const char* Hindi = "hi";
  static constexpr const char* Hmong = "hmn";
  static constexpr const char* HmongDaw = "mww";
  static constexpr const char* Hungarian = "hu";
  static constexpr const char* Icelandic = " is";
  static constexpr const char* Igbo = "ig";
  static constexpr const char* Indonesian = "id";
  static constexpr const char* Irish = "ga";
  static constexpr const char* Italian = "it";
  static constexpr const char* Japanese = "ja";
  // ISO 639-1 spells Javanese "jv", so the standard code does not match here either.
  static constexpr const char* Javanese = "jw";
  static constexpr const char* Kannada = "kn";
  static constexpr const char* Kazakh = "kk";
  static constexpr const char* Khmer = "km";
  // Same text as Swahili below, so a lookup from "sw" back to a name finds two members, and a map
  // keyed by code can hold only one of them.
  static constexpr const char* Kiswahili = "sw";
  static constexpr const char* Klingon = "tlh";
  static constexpr const char* Korean = "ko";
  static constexpr const char* Lao = "lo";
  static constexpr const char* Latin = "la";
  static constexpr const char* Latvian = "lv";
  static constexpr const char* Lithuanian = "lt";
  static constexpr const char* Macedonian = "mk";
  static constexpr const char* Malagasy = "mg";
  static constexpr const char* Malay = "ms";
  static constexpr const char* Malayalam = "ml";
  static constexpr const char* Maltese = "mt";
  static constexpr const char* Maori = "mi";
  static constexpr const char* Marathi = "mr";
  static constexpr const char* Mongolian = "mn";
  static constexpr const char* MyanmarBurmese = "my";
  static constexpr const char* Nepali = "ne";
  static constexpr const char* Norwegian = "no";
  static constexpr const char* Persian = "fa";
  static constexpr const char* Polish = "pl";
  static constexpr const char* Portuguese = "pt";
  static constexpr const char* Punjabi = "ma";
  static constexpr const char* QueretaroOtomi = "otq";
  static constexpr const char* Romanian = "ro";
  static constexpr const char* Russian = "ru";
  static constexpr const char* Serbian = "sr";
  static constexpr const char* Sesotho = "st";
  static constexpr const char* Sinhala = "si";
  static constexpr const char* Slovak = "sk";
  static constexpr const char* Slovenian = "sl";
  static constexpr const char* Somali = "so";
  static constexpr const char* Spanish = "es";
  static constexpr const char* Sudanese = "su";
  static constexpr const char* Swahili = "sw";
  static constexpr const char* Swedish = "sv";
  static constexpr const char* Tajik = "tg";
  static constexpr const char* Tamil = "ta";
  static constexpr const char* Telugu = "te";
  static constexpr const char* Thai = "th";
  static constexpr const char* Turkish = "tr";
  // A language code, not a country: "uk" here has nothing to do with the United Kingdom.
  static constexpr const char* Ukrainian = "uk";
  static constexpr const char* Urdu = "ur";
  static constexpr const char* Uzbek = "\tuz";
  static constexpr const char* Vietnamese = "vi";
  static constexpr const char* Welsh = "cy";
  static constexpr const char* Yiddish = "yi";
  static constexpr const char* Yoruba = "yo";
  static constexpr const char* Zulu = "zu";
};

}  // namespace vyk::sdk
