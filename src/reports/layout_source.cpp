/*
 * Turns a line-based text into layout records, and puts translated captions into such records.
 * ParseLayoutSource hands each line to a Words, whose first word decides what record is made; a
 * band moves the running top that ParseObject adds to the objects after it, so the order of lines
 * matters. The helpers throw std::invalid_argument with the bare reason, and ParseLayoutSource
 * puts the line number in front. TranslateLayout finds a label's caption in the map from
 * ParseTranslations by the code that ParseObject wrote into the comment.
 */
#include "reports/layout_source.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/strings.h"
#include "reports/localization.h"

namespace zol::reports {
namespace {

// An inch is 25.4 millimetres and 10000 units, so a millimetre is about 393.7 units.
constexpr double kUnitsPerMillimetre = 10000 / 25.4;

struct BandName {
  std::string_view name;
  BandKind kind;
};
constexpr BandName kBandNames[] = {
    {"title", BandKind::Title},
    {"pageheader", BandKind::PageHeader},
    {"group", BandKind::GroupHeader},
    {"detail", BandKind::Detail},
    {"groupfooter", BandKind::GroupFooter},
    {"pagefooter", BandKind::PageFooter},
    {"summary", BandKind::Summary},
};

/// Splits off words; a word in double quotes may hold blanks.
class Words {
 public:
  // Only a view is held, so the text behind the line must outlive this object.
  explicit Words(std::string_view line) : rest_(line) {}

  bool empty() { return Skip().empty(); }
  std::string_view rest() { return Skip(); }

  std::string Next() {
    Skip();
    // The quotes stay on the word, by which ParseObject tells a caption from a bare word.
    if (rest_.starts_with('"')) {
      const size_t end = rest_.find('"', 1);
      if (end == std::string_view::npos) throw std::invalid_argument("a quote is not closed");
      std::string word(rest_.substr(0, end + 1));
      rest_.remove_prefix(end + 1);
      return word;
    }
    const size_t end = std::min(rest_.find_first_of(platform::kBlanks), rest_.size());
    std::string word(rest_.substr(0, end));
    rest_.remove_prefix(end);
    if (word.empty()) throw std::invalid_argument("a word is missing");
    return word;
  }

  /// The next word when it is "key=value".
  bool NextOption(std::string& key, std::string& value) {
    const std::string_view text = Skip();
    const size_t equals = text.find('=');
    const size_t blank = std::min(text.find_first_of(platform::kBlanks), text.size());
    // On false nothing but blanks has been consumed, so the caller can still read the caption or
    // expression: size=16 is an option, while "a=b" in quotes and XX012 are not.
    if (text.starts_with('"') || equals == std::string_view::npos || equals > blank) return false;
    key = text.substr(0, equals);
    rest_.remove_prefix(equals + 1);
    value = Next();
    if (value.starts_with('"')) value = value.substr(1, value.size() - 2);
    return true;
  }

 private:
  std::string_view Skip() { return rest_ = platform::TrimLeft(rest_); }
  std::string_view rest_;
};

double Number(const std::string& word) {
  const auto number = platform::ParseNumber<double>(word);
  if (!number) throw std::invalid_argument("\"" + word + "\" is no number");
  return *number;
}

void SetColour(const std::string& value, int& red, int& green, int& blue) {
  const auto parts = platform::Split(value, ',');
  if (parts.size() != 3) throw std::invalid_argument("a colour needs three parts");
  red = int(Number(std::string(parts[0])));
  green = int(Number(std::string(parts[1])));
  blue = int(Number(std::string(parts[2])));
}

void SetOption(LayoutObject& o, const std::string& key, const std::string& value) {
  if (key == "font") {
    o.font_face = value;
  } else if (key == "size") {
    o.font_size = int(Number(value));
  } else if (key == "style") {
    // The value replaces the whole style: BI gives 1 | 2 = 3, and a letter left out clears its
    // bit.
    o.font_style = 0;
    if (platform::Contains(value, "B")) o.font_style |= kBold;
    if (platform::Contains(value, "I")) o.font_style |= kItalic;
    if (platform::Contains(value, "U")) o.font_style |= kUnderline;
  } else if (key == "align") {
    o.offset = int(value == "right"    ? Alignment::Right
                   : value == "centre" ? Alignment::Centre
                                       : Alignment::Left);
  } else if (key == "color") {
    SetColour(value, o.pen_red, o.pen_green, o.pen_blue);
  } else if (key == "fill") {
    SetColour(value, o.fill_red, o.fill_green, o.fill_blue);
    o.fill_pattern = 1;
  } else if (key == "pen") {
    o.pen_size = int(Number(value));
    // Brings back the edge of a box, for which ParseObject set the pattern to 0 before the
    // options.
    o.pen_pattern = 8;
  } else if (key == "format") {
    o.picture = value;
  } else {
    throw std::invalid_argument("unknown option " + key);
  }
}

// Reads in the fixed order of the source line: code, top, left, width, height, options, then the
// caption or expression. The defaults are set before the options so that these can override them.
// With a band at 9448.8 units, a top of 2 millimetres becomes 9448.8 + 787.4 = 10236.2.
LayoutObject ParseObject(ObjectType type, Words& words, double band_top) {
  LayoutObject o;
  o.type = int(type);
  o.comment = "LCC:" + words.Next();
  o.top = band_top + Number(words.Next()) * kUnitsPerMillimetre;
  o.left = Number(words.Next()) * kUnitsPerMillimetre;
  o.width = Number(words.Next()) * kUnitsPerMillimetre;
  o.height = Number(words.Next()) * kUnitsPerMillimetre;
  o.font_face = "DejaVu Sans";
  o.font_size = 9;
  o.mode = 1;
  if (type == ObjectType::Rectangle) o.pen_pattern = 0;  // A box shades; "pen=" draws its edge.
  std::string key, value;
  while (words.NextOption(key, value)) SetOption(o, key, value);
  if (type == ObjectType::Label) {
    o.expression = words.Next();
    if (!o.expression.starts_with('"')) throw std::invalid_argument("a caption needs quotes");
  } else if (type == ObjectType::Field) {
    // An expression runs to the end of the line, inner blanks included, so a field returns before
    // the check for leftover words.
    o.expression = platform::TrimRight(words.rest());
    if (o.expression.empty()) throw std::invalid_argument("a field needs an expression");
    return o;
  }
  if (!words.empty()) throw std::invalid_argument("more than an object holds");
  return o;
}

}  // namespace

Layout ParseLayoutSource(std::string_view text) {
  Layout layout;
  double band_top = 0;  // Of the band that objects belong to; the next starts below it.
  double next_band = 0;
  int number = 0;
  for (const std::string_view line : platform::SplitLines(text)) {
    ++number;
    try {
      Words words(line);
      if (words.empty() || words.rest().starts_with('#')) continue;
      const std::string kind = words.Next();
      if (kind == "page") {
        LayoutObject header{.type = int(ObjectType::Header), .code = kHeaderCode};
        std::string key, value;
        while (words.NextOption(key, value)) {
          header.expression += platform::ToUpper(key) + "=" + value + "\r\n";
        }
        header.width = 82300;
        // The header goes to the front wherever its line stands, as FindHeader is declared to
        // return the first record.
        layout.insert(layout.begin(), header);
      } else if (kind == "band") {
        const std::string name = words.Next();
        const auto* band = std::ranges::find(kBandNames, name, &BandName::name);
        if (band == std::end(kBandNames)) throw std::invalid_argument("unknown band " + name);
        LayoutObject o{.type = int(ObjectType::Band), .code = int(band->kind)};
        o.height = Number(words.Next()) * kUnitsPerMillimetre;
        o.expression = words.rest();
        // Bands stack without gaps: after a first band of 24 millimetres at 0, the second starts
        // at about 9448.8 units.
        o.top = band_top = next_band;
        next_band += o.height;
        layout.push_back(o);
      } else if (kind == "label" || kind == "field" || kind == "line" || kind == "box") {
        const ObjectType type = kind == "label"   ? ObjectType::Label
                                : kind == "field" ? ObjectType::Field
                                : kind == "line"  ? ObjectType::Line
                                                  : ObjectType::Rectangle;
        if (layout.empty()) throw std::invalid_argument("an object before any band");
        layout.push_back(ParseObject(type, words, band_top));
      } else {
        throw std::invalid_argument("unknown object " + kind);
      }
      // A translation pairs with the first object whose code begins with its own.
      const std::string code = CorrespondenceCode(layout.back());
      // The loop stops before the last record, whose code it checks. An earlier "title2" bars a
      // later "title", because MergeLayout would take "title2" as its match; "title" before
      // "title2" passes, as each then finds itself first.
      for (size_t earlier = 0; !code.empty() && earlier + 1 < layout.size(); ++earlier) {
        if (IsVisual(layout[earlier]) && !layout[earlier].Is(ObjectType::Band) &&
            CorrespondenceCode(layout[earlier]).starts_with(code)) {
          throw std::invalid_argument("the code " + code + " would pair with " +
                                      CorrespondenceCode(layout[earlier]));
        }
      }
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument("line " + std::to_string(number) + ": " + error.what());
    }
  }
  return layout;
}

Translations ParseTranslations(std::string_view text) {
  Translations translations;
  for (const std::string_view line : platform::SplitLines(text)) {
    if (line.empty() || line.starts_with('#')) continue;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
      throw std::invalid_argument("no tabulator in " + std::string(line));
    // Cuts at the first tabulator, so a caption may hold others. For a code that comes twice,
    // emplace keeps the first caption.
    translations.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  }
  return translations;
}

// Works on its own copy, so the caller's layout stays as it was. Codes must match exactly here,
// unlike the prefix match of MergeLayout.
Layout TranslateLayout(Layout basic, const Translations& translations) {
  for (LayoutObject& object : basic) {
    if (!object.Is(ObjectType::Label)) continue;
    const std::string code = ReadTag(object.comment).code;
    const auto found = translations.find(code);
    if (found == translations.end()) throw std::invalid_argument("no translation of " + code);
    object.expression = "\"" + found->second + "\"";
  }
  return basic;
}

}  // namespace zol::reports
