/*
 * Converts text between Windows code pages and UTF-8 through iconv, and picks the page that fits a
 * number, a table's mark or a locale. The lookups search one constant table and hand out a small
 * value of number and mark. The conversions meet in `Convert`, which replaces what it cannot
 * convert instead of failing. `EncodeNearest` and `ToUpper` build on `Encode` and `Decode` and
 * take from Qt what iconv does not know about letters.
 */
#include "platform/code_page.h"

#include <iconv.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include "platform/environment.h"
#include "platform/error.h"
#include "platform/strings.h"

namespace zol::platform {
namespace {

struct KnownPage {
  int number;
  std::uint8_t mark;
  // An empty list means that no locale selects the page through this table.
  std::string_view languages;  ///< Each between blanks.
};

constexpr std::array<KnownPage, 16> kPages{{
    {1252, 0x03, ""},
    {1250, 0xC8, " bs cs hr hu pl ro sk sl sq "},
    {1251, 0xC9, " be bg kk ky mk mn ru sr tg tt uk "},
    {1253, 0xCB, ""},
    {1254, 0xCA, ""},
    {1255, 0x7D, ""},
    {1256, 0x7E, ""},
    {437, 0x01, ""},
    {850, 0x02, ""},
    {852, 0x64, ""},
    {866, 0x65, ""},
    {874, 0x7C, ""},
    {932, 0x7B, ""},
    {936, 0x7A, ""},
    {949, 0x79, ""},
    {950, 0x78, ""},
}};

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
}

/// Converts `text`, writing `replacement` for each character that cannot be converted.
std::string Convert(std::string_view text, const std::string& from, const std::string& to,
                    std::string_view replacement) {
  // A page that iconv does not know is therefore reported only once a text holds a byte of 0x80 or
  // above.
  if (IsAscii(text)) return std::string(text);
  iconv_t handle = iconv_open(to.c_str(), from.c_str());
  if (reinterpret_cast<std::intptr_t>(handle) == -1) {
    throw Error(from, Reason::CannotConvert, {.name = to}, errno);
  }
  const std::unique_ptr<void, int (*)(iconv_t)> closer(handle, iconv_close);

  std::string result(text.size() * 4, '\0');  // No byte grows to more, nor does a replacement.
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* out = result.data();
  size_t out_left = result.size();
  // On failure iconv leaves `in` at the first byte it could not convert, with all before it
  // written. The loop puts the replacement there, steps over the character and goes on; a sequence
  // cut off by the end of the text is handled the same way.
  while (iconv(handle, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) {
    out += replacement.copy(out, out_left);
    out_left = result.data() + result.size() - out;
    // From UTF-8 the whole character is skipped, so "ř" (C5 99) gives one "?" and not two. The
    // count is tested before `*in` is read, which keeps the read inside the text.
    do {
      ++in;
    } while (--in_left > 0 && from == "UTF-8" && (*in & 0xC0) == 0x80);
  }
  iconv(handle, nullptr, nullptr, &out, &out_left);  // A letter may be waiting for its accent.
  result.resize(result.size() - out_left);
  return result;
}

}  // namespace

std::optional<CodePage> CodePage::FromNumber(int number) {
  const auto page = std::ranges::find(kPages, number, &KnownPage::number);
  if (page == kPages.end()) return std::nullopt;
  return CodePage(page->number, page->mark);
}

std::optional<CodePage> CodePage::FromMark(std::uint8_t mark) {
  const auto page = std::ranges::find(kPages, mark, &KnownPage::mark);
  if (page == kPages.end()) return std::nullopt;
  return CodePage(page->number, page->mark);
}

CodePage CodePage::ForLocale(std::string_view locale) {
  // "cs_CZ.UTF-8" gives "cs" and so 1250; "C" is in no list and ends at the default, 1252.
  const std::string language(locale.substr(0, locale.find_first_of("_.@")));
  for (const KnownPage& page : kPages) {
    if (Contains(page.languages, " " + language + " ")) return {page.number, page.mark};
  }
  return {};
}

CodePage CodePage::FromEnvironment() {
  if (const auto chosen = GetEnvironment("ZOL_CODEPAGE")) {
    // A value that is no number counts as 0, which no row has, so it is refused like an unknown
    // page.
    if (const auto page = FromNumber(ParseNumber<int>(*chosen).value_or(0))) return *page;
    throw Error("ZOL_CODEPAGE", Reason::UnknownCodePage, {.name = *chosen});
  }
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // The first variable that is set decides, even if its language is in no list: LC_ALL=C gives
    // 1252 whatever LANG says.
    if (const auto locale = GetEnvironment(name)) return ForLocale(*locale);
  }
  return {};
}

std::string CodePage::Decode(std::string_view bytes) const {
  return Convert(bytes, Name(), "UTF-8", "\uFFFD");
}

std::string CodePage::Encode(std::string_view utf8) const {
  return Convert(utf8, "UTF-8", Name(), "?");
}

std::string CodePage::EncodeNearest(std::string_view utf8) const {
  std::string direct = Encode(utf8);
  // Equal counts mean that every "?" was in the text already and nothing was lost.
  if (std::ranges::count(direct, '?') == std::ranges::count(utf8, '?')) return direct;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QString nearest;
  for (qsizetype at = 0; at < text.size();) {
    // A surrogate pair stays together, since neither half can be encoded alone.
    const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(at, length);
    at += length;
    if (Encode(character.toStdString()) != "?" || character == "?") {
      nearest += character;
      continue;
    }
    // The decomposed form puts the base letter first and each accent after it.
    QString bare;
    // In 1252 "ř" falls into "r" and a caron; the caron encodes to "?" and is dropped, which
    // leaves "r".
    for (const QChar part : character.normalized(QString::NormalizationForm_D)) {
      if (!part.isMark() || Encode(QString(part).toStdString()) != "?") bare += part;
    }
    // A lone accent would vanish here; kept, it becomes "?" in the last `Encode`.
    nearest += bare.isEmpty() ? character : bare;
  }
  return Encode(nearest.toStdString());
}

std::string CodePage::ToUpper(std::string_view bytes) const {
  if (IsAscii(bytes)) return platform::ToUpper(bytes);
  QString text = QString::fromStdString(Decode(bytes));
  for (QChar& character : text) character = character.toUpper();  // One for one: "ß" stays.
  std::string upper = Encode(text.toStdString());
  // With different lengths the bytes no longer pair up, so the merge below cannot be done.
  if (upper.size() != bytes.size()) return upper;
  // A letter whose capital the page lacks stays as it is.
  std::ranges::transform(upper, bytes, upper.begin(), [](char capital, char letter) {
    // In 1252 the capital of "µ" is a Greek letter that the page lacks, so "µ" stays. A "?" of the
    // text itself is unaffected, as both sides hold it.
    return capital == '?' ? letter : capital;
  });
  return upper;
}

}  // namespace zol::platform
