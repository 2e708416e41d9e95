/*
 * Pairs the objects of two layouts by a code and carries looks from one to the other. For a band
 * or header the code is made of its numbers; for other objects it is read from a tag in the
 * comment, which ReadTag parses and WriteTag replaces. MergeLayout first has TagUntagged fill in
 * missing codes, then walks the layer, finds each object's counterpart in the basic layout and
 * lets TakeLooks copy the fields a translation may change.
 */
#include "reports/localization.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/identity.h"
#include "platform/strings.h"

namespace zol::reports {
namespace {

constexpr std::string_view kTagMark = "LCC:";

}  // namespace

// Only the text up to the first carriage return after the mark counts. The last ":" parts code
// from check: "LCC:a:b:c" gives the code "a:b" and the check "c", and with basic_only the code
// "a". Without a ":" all of it is the code.
Tag ReadTag(std::string_view comment, bool basic_only) {
  const size_t mark = comment.find(kTagMark);
  if (mark == std::string_view::npos) return {};
  std::string_view text = comment.substr(mark + kTagMark.size());
  text = platform::Trim(text.substr(0, text.find('\r')));
  const size_t last = text.rfind(':');
  Tag tag;
  if (last == std::string_view::npos) {
    tag.code = text;
  } else {
    tag.code = text.substr(0, last);
    tag.check = text.substr(last + 1);
  }
  if (basic_only) tag.code = tag.code.substr(0, tag.code.find(':'));
  return tag;
}

// Text before the mark and from the next carriage return on is kept. The ":" is written even with
// an empty check, so the code reads back whole. The check must come in the form CheckOf gives, or
// a ":" in it would move the split.
std::string WriteTag(std::string_view comment, const Tag& tag) {
  const std::string text = std::string(kTagMark) + tag.code + ":" + tag.check;
  const size_t mark = comment.find(kTagMark);
  if (mark == std::string_view::npos) return std::string(comment) + text;
  const size_t end = comment.find('\r', mark);
  return std::string(comment.substr(0, mark)) + text +
         std::string(end == std::string_view::npos ? "" : comment.substr(end));
}

std::string CorrespondenceCode(const LayoutObject& object) {
  const bool band = object.Is(ObjectType::Band);
  if (band || object.Is(ObjectType::Header)) {
    // Padding to three places keeps the prefix match aligned: a detail band gives "  9  4", a
    // group header with XX999 gives "  9  3XX999". The size test keeps the unsigned subtraction
    // from wrapping on longer numbers.
    const auto right_aligned = [](int number) {
      const std::string digits = std::to_string(number);
      return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
    };
    return right_aligned(object.type) + right_aligned(object.code) +
           (band ? object.expression : std::string());
  }
  return ReadTag(object.comment).code;
}

// The object's own type decides which fields go over. Fields not assigned here stay, among them
// the comment and a field's expression, so a layer cannot change what a field computes.
void TakeLooks(LayoutObject& o, const LayoutObject& layer, Looks looks) {
  const bool copy = looks == Looks::Copy;
  const auto geometry = [&] {
    o.top = layer.top;
    o.left = layer.left;
    o.width = layer.width;
    o.height = layer.height;
  };
  const auto colours = [&] {
    o.pen_red = layer.pen_red;
    o.pen_green = layer.pen_green;
    o.pen_blue = layer.pen_blue;
    o.fill_red = layer.fill_red;
    o.fill_green = layer.fill_green;
    o.fill_blue = layer.fill_blue;
  };
  const auto placing = [&] {
    o.mode = layer.mode;
    o.float_ = layer.float_;
    o.top_ = layer.top_;
    o.stretch = layer.stretch;
    o.stretch_top = layer.stretch_top;
  };
  const auto font = [&] {
    o.font_face = layer.font_face;
    o.font_size = layer.font_size;
    o.font_style = layer.font_style;
  };
  switch (o.object_type()) {
    case ObjectType::Header:
      if (!copy) break;
      o.expression = layer.expression;
      o.tag = layer.tag;
      o.tag2 = layer.tag2;
      geometry();
      font();
      o.ruler = layer.ruler;
      o.ruler_lines = layer.ruler_lines;
      o.grid = layer.grid;
      o.grid_v = layer.grid_v;
      o.grid_h = layer.grid_h;
      break;
    case ObjectType::Band:
      o.plain = layer.plain;
      o.height = layer.height;
      break;
    case ObjectType::Picture:
      geometry();
      placing();
      o.general = layer.general;
      o.double_ = layer.double_;
      if (copy) break;
      o.name = layer.name;
      o.picture = layer.picture;
      break;
    case ObjectType::Label: {
      // Saved before geometry() overwrites it, since a copy puts it back below.
      const double width = o.width;
      geometry();
      colours();
      font();
      placing();
      o.picture = layer.picture;
      o.spacing = layer.spacing;
      o.offset = layer.offset;
      if (copy) {
        o.width = width;  // It fits the caption, which stays.
        break;
      }
      o.expression = layer.expression;
      o.resource = layer.resource;
      break;
    }
    case ObjectType::Line:
    case ObjectType::Rectangle:
      geometry();
      colours();
      placing();
      o.pen_size = layer.pen_size;
      o.pen_pattern = layer.pen_pattern;
      if (o.Is(ObjectType::Rectangle)) {
        o.fill_pattern = layer.fill_pattern;
        o.offset = layer.offset;
      }
      break;
    case ObjectType::Field:
      geometry();
      colours();
      font();
      placing();
      o.picture = layer.picture;
      o.spacing = layer.spacing;
      o.offset = layer.offset;
      o.ruler_lines = layer.ruler_lines;
      if (!copy) o.resource = layer.resource;
      break;
    default:
      break;
  }
}

// The "%" is escaped too, so that the result can be turned back without doubt: "50%: a" becomes
// "50%25%3A a".
std::string CheckOf(std::string_view caption) {
  std::string check;
  for (const char c : caption) {
    switch (c) {
      case '%':
        check += "%25";
        break;
      case ':':
        check += "%3A";
        break;
      case '\r':
        check += "%0D";
        break;
      case '\n':
        check += "%0A";
        break;
      default:
        check += c;
    }
  }
  return check;
}

bool TagUntagged(Layout& layout) {
  bool tagged = false;
  for (LayoutObject& object : layout) {
    // Bands are left out because their code comes from their numbers, not from a tag.
    if (IsVisual(object) && !object.Is(ObjectType::Band) && CorrespondenceCode(object).empty()) {
      const std::string code = "_" + platform::UniqueName().substr(0, 9);
      // A tag without a code is filled in, since only the first tag of a comment is read.
      object.comment = platform::Contains(object.comment, kTagMark)
                           ? WriteTag(object.comment, {code, ""})
                           : object.comment + "\r\n" + std::string(kTagMark) + code;
      tagged = true;
    }
  }
  return tagged;
}

Layout MergeLayout(Layout basic, const Layout& layer) {
  // An object of our own that lacks a tag gets one here, so that nothing can match it: its
  // translation would have been made from the same layout, where it already had one.
  TagUntagged(basic);
  Layout merged;
  // The pointers lead into basic, which must not grow or be reordered from here on.
  std::vector<std::pair<std::string, const LayoutObject*>> visual;
  for (const LayoutObject& object : basic) {
    if (IsVisual(object)) {
      visual.emplace_back(CorrespondenceCode(object), &object);
    } else if (!IsTrailing(object)) {
      merged.push_back(object);
    }
  }
  for (const LayoutObject& translated : layer) {
    if (!IsVisual(translated)) continue;
    const std::string code = CorrespondenceCode(translated);
    // The first entry wins, in the order of basic. An empty code is ruled out, since every string
    // starts with it.
    const auto match = std::ranges::find_if(
        visual, [&](const auto& entry) { return !code.empty() && entry.first.starts_with(code); });
    if (match == visual.end()) {
      merged.push_back(translated);
      continue;
    }
    // Starts from a copy of our object, so what TakeLooks leaves alone, such as the comment,
    // remains ours, and basic itself stays unchanged for later matches.
    LayoutObject object = *match->second;
    TakeLooks(object, translated, Looks::Translation);
    merged.push_back(std::move(object));
  }
  for (const LayoutObject& object : basic) {
    if (IsTrailing(object)) merged.push_back(object);
  }
  return merged;
}

}  // namespace zol::reports
