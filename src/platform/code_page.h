#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zol::platform {

/// A Windows code page: the encoding of logs, sources and the texts of a profile. Those stay bytes;
/// they are decoded where they meet the user or the file system, both of which speak UTF-8.
class CodePage {
 public:
  /// Western European, 1252.
  CodePage() = default;

  static std::optional<CodePage> FromNumber(int number);
  /// By the mark in the header of a table.
  static std::optional<CodePage> FromMark(std::uint8_t mark);
  /// The page that Windows uses for a locale such as "cs_CZ.UTF-8".
  static CodePage ForLocale(std::string_view locale);
  /// `ZOL_CODEPAGE`, or else the page of the user's locale. Throws `Error` for an unknown page.
  static CodePage FromEnvironment();

  int number() const { return number_; }
  std::uint8_t mark() const { return mark_; }

  /// To UTF-8; a byte that means nothing becomes U+FFFD.
  std::string Decode(std::string_view bytes) const;
  /// From UTF-8; a character that the page lacks becomes "?".
  std::string Encode(std::string_view utf8) const;
  /// From UTF-8, for a text whose letters matter more than their accents: a letter that the page
  /// lacks is written without the accents that it lacks ("ř" as "r" in 1252), and only what has no
  /// such form becomes "?".
  std::string EncodeNearest(std::string_view utf8) const;
  /// Upper case within the page.
  std::string ToUpper(std::string_view bytes) const;

 private:
  CodePage(int number, std::uint8_t mark) : number_(number), mark_(mark) {}
  std::string Name() const { return "CP" + std::to_string(number_); }

  int number_ = 1252;
  std::uint8_t mark_ = 0x03;
};

}  // namespace zol::platform
