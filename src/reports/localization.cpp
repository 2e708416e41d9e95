#include "reports/localization.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/identity.h"
#include "platform/strings.h"

namespace zol::reports {
namespace {

constexpr std::string_view kTagMark = "LCC:";

/// Takes over from `layer` what the translation of an object of that type may change.
void TakeTranslation(LayoutObject& o, const LayoutObject& layer) {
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
    case ObjectType::Band:
      o.plain = layer.plain;
      o.height = layer.height;
      break;
    case ObjectType::Picture:
      geometry();
      placing();
      o.general = layer.general;
      o.double_ = layer.double_;
      o.name = layer.name;
      o.picture = layer.picture;
      break;
    case ObjectType::Label:
      geometry();
      colours();
      font();
      placing();
      o.expression = layer.expression;
      o.picture = layer.picture;
      o.spacing = layer.spacing;
      o.offset = layer.offset;
      o.resource = layer.resource;
      break;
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
      o.resource = layer.resource;
      break;
    default:
      break;
  }
}

}  // namespace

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

std::string WriteTag(std::string_view comment, const Tag& tag) {
  const std::string text = std::string(kTagMark) + tag.code + ":" + tag.check;
  const size_t mark = comment.find(kTagMark);
  if (mark == std::string_view::npos) return std::string(comment) + text;
  const size_t end = comment.find('\r', mark);
  return std::string(comment.substr(0, mark)) + text +
         std::string(end == std::string_view::npos ? "" : comment.substr(end));
}

std::string CorrespondenceCode(const LayoutObject& object) {
  if (object.Is(ObjectType::Band)) {
    const auto right_aligned = [](int number) {
      const std::string digits = std::to_string(number);
      return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
    };
    return right_aligned(object.type) + right_aligned(object.code) + object.expression;
  }
  return ReadTag(object.comment).code;
}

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

namespace {

/// Gives each visual object but a band that has no code one of its own.
void TagUntagged(Layout& layout) {
  for (LayoutObject& object : layout) {
    if (IsVisual(object) && !object.Is(ObjectType::Band) && CorrespondenceCode(object).empty()) {
      object.comment += "\r\n" + std::string(kTagMark) + "_" + platform::UniqueName().substr(0, 9);
    }
  }
}

std::string CheckOfObject(const LayoutObject& object) {
  return object.Is(ObjectType::Label) ? CheckOf(object.expression) : "0000";
}

std::string_view Unquoted(std::string_view caption) {
  return caption.size() >= 2 ? caption.substr(1, caption.size() - 2) : caption;
}

}  // namespace

Layout SynchroniseLayer(Layout& basic, const Layout& layer, bool drop_untagged) {
  TagUntagged(basic);
  Layout result;
  std::vector<std::string> basic_codes;
  for (const LayoutObject& object : basic) {
    if (IsVisual(object)) {
      basic_codes.push_back(CorrespondenceCode(object));
    } else if (!IsTrailing(object)) {
      result.push_back(object);
    }
  }
  const auto in_basic = [&](const std::string& code) {
    return std::ranges::find(basic_codes, code) != basic_codes.end();
  };
  // The layer's objects that still belong, each with the check that its tag kept.
  std::vector<std::pair<std::string, std::string>> kept;
  for (const LayoutObject& object : layer) {
    if (!IsVisual(object)) continue;
    std::string code = CorrespondenceCode(object);
    if (object.Is(ObjectType::Band) ? !in_basic(code) : (code.empty() && drop_untagged)) continue;
    if (!code.empty() && !in_basic(code)) continue;  // Ours lost it.
    result.push_back(object);
    kept.emplace_back(std::move(code), object.Is(ObjectType::Band) ? std::string("0000")
                                                                   : ReadTag(object.comment).check);
  }
  const size_t first_kept = result.size() - kept.size();
  for (const LayoutObject& object : basic) {
    if (!IsVisual(object)) continue;
    const std::string code = CorrespondenceCode(object);
    const std::string check = CheckOfObject(object);
    const auto found = std::ranges::find(kept, code, &std::pair<std::string, std::string>::first);
    if (found == kept.end()) {
      LayoutObject added = object;
      if (!added.Is(ObjectType::Band)) added.comment = WriteTag(added.comment, {code, check});
      result.push_back(std::move(added));
      continue;
    }
    LayoutObject& translated = result[first_kept + size_t(found - kept.begin())];
    if (!object.Is(ObjectType::Label) || found->second == check) continue;
    translated.expression = "\"" + std::string(Unquoted(object.expression)) + " (" +
                            std::string(Unquoted(translated.expression)) + ")\"";
    translated.width += object.width;
    translated.comment = WriteTag(translated.comment, {code, check});
    found->second = check;
  }
  for (const LayoutObject& object : basic) {
    if (IsTrailing(object)) result.push_back(object);
  }
  return result;
}

Layout MergeLayout(Layout basic, const Layout& layer) {
  // An object of our own that lacks a tag gets one here, so that nothing can match it: its
  // translation would have been made from the same layout, where it already had one.
  TagUntagged(basic);
  Layout merged;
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
    const auto match = std::ranges::find_if(
        visual, [&](const auto& entry) { return !code.empty() && entry.first.starts_with(code); });
    if (match == visual.end()) {
      merged.push_back(translated);
      continue;
    }
    LayoutObject object = *match->second;
    TakeTranslation(object, translated);
    merged.push_back(std::move(object));
  }
  for (const LayoutObject& object : basic) {
    if (IsTrailing(object)) merged.push_back(object);
  }
  return merged;
}

}  // namespace zol::reports
