/*
 * Keeps the translated layers of a layout in step with the layout itself. The functions that take
 * paths read the tables, have the change made in memory and write the result. Objects are paired
 * by the codes in their tags, so objects without a tag get one before the pairing. A label's tag
 * also holds a check of our caption, and comparing it with the present caption tells whether the
 * translation is out of date. `RunLayoutOperation` chooses the operation by its short name.
 */
#include "reports/layer_maintenance.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/path.h"
#include "platform/strings.h"
#include "reports/localization.h"

namespace zol::reports {
namespace {

using Translated = std::pair<std::string, const LayoutObject*>;

std::string CheckOfObject(const LayoutObject& object) {
  return object.Is(ObjectType::Label) ? CheckOf(object.expression) : "0000";
}

// Drops the first and the last character whatever they are, so it relies on the caption being
// quoted.
std::string_view Unquoted(std::string_view caption) {
  return caption.size() >= 2 ? caption.substr(1, caption.size() - 2) : caption;
}

/// Our new caption with the translation of the old one after it, for a translator to mend.
std::string BothCaptions(std::string_view ours, std::string_view translated) {
  // "Name" and "Nom", both quoted, give "Name (Nom)" in one pair of quotes.
  return "\"" + std::string(Unquoted(ours)) + " (" + std::string(Unquoted(translated)) + ")\"";
}

/// What `CopyLayout` pairs objects by: a band's and the header's kind, the code of another visual
/// object's tag up to its first ":"; nothing for the rest.
std::string BasicCode(const LayoutObject& object) {
  if (object.Is(ObjectType::Band) || object.Is(ObjectType::Header)) {
    return CorrespondenceCode(object);
  }
  return IsVisual(object) ? ReadTag(object.comment, true).code : std::string();
}

/// The layer that `SynchroniseLayoutX` makes of `basic`, which has its tags.
Layout RebuildLayer(const Layout& basic, const Layout& layer) {
  // The labels of the layer by their codes, the first of each.
  std::vector<std::pair<std::string, const LayoutObject*>> labels;
  for (const LayoutObject& object : layer) {
    std::string code = object.Is(ObjectType::Label) ? CorrespondenceCode(object) : std::string();
    if (code.empty() || std::ranges::find(labels, code, &Translated::first) != labels.end()) {
      continue;
    }
    labels.emplace_back(std::move(code), &object);
  }
  Layout result = basic;
  for (LayoutObject& object : result) {
    if (!object.Is(ObjectType::Label)) continue;
    const std::string code = CorrespondenceCode(object);
    // Taken before the caption is replaced, since the check in the tag must be that of our caption
    // alone.
    const std::string ours = object.expression;
    const auto found = std::ranges::find(labels, code, &Translated::first);
    if (found != labels.end()) {
      const LayoutObject& translated = *found->second;
      if (translated.expression == ours) {
        object.width = translated.width;
      } else {
        object.expression = BothCaptions(ours, translated.expression);
        object.width *= 2;
      }
    }
    object.comment = WriteTag(object.comment, {code, CheckOf(ours)});
  }
  return result;
}

/// What `CopyLayout` does to `target`, which has its tags.
void CopyLooks(const Layout& source, Layout& target) {
  std::vector<std::string> codes;
  for (const LayoutObject& object : target) codes.push_back(BasicCode(object));
  for (const LayoutObject& from : source) {
    const std::string code = BasicCode(from);
    // An empty code begins every string, so it would match the first object of `target`.
    if (code.empty()) continue;
    // A source code "AB" also fits a target code "ABC", and only the first target that fits takes
    // the looks. `codes` has one entry for each object of `target`, so the position found serves
    // for both.
    const auto match = std::ranges::find_if(
        codes, [&](const std::string& candidate) { return candidate.starts_with(code); });
    if (match != codes.end()) TakeLooks(target[size_t(match - codes.begin())], from, Looks::Copy);
  }
}

}  // namespace

// The result comes in four runs: the objects of `basic` that are neither visual nor trailing, the
// layer's visual objects that still belong, those gained from `basic`, and its trailing objects.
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
    // A band stays only if `basic` has its code; another object without a code stays unless
    // `drop_untagged` is set.
    if (object.Is(ObjectType::Band) ? !in_basic(code) : (code.empty() && drop_untagged)) continue;
    if (!code.empty() && !in_basic(code)) continue;  // Ours lost it.
    result.push_back(object);
    kept.emplace_back(std::move(code), object.Is(ObjectType::Band) ? std::string("0000")
                                                                   : ReadTag(object.comment).check);
  }
  // Entry i of `kept` describes `result[first_kept + i]`: with 3 objects in front, `kept[2]` is
  // `result[5]`. What is added below goes behind them, so these positions hold.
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
    // An equal check means that our caption is the one that the tag was written for, so the
    // translation is left alone.
    if (!object.Is(ObjectType::Label) || found->second == check) continue;
    translated.expression = BothCaptions(object.expression, translated.expression);
    // The label now shows both captions and gets both widths: 10 and 12 make 22.
    translated.width += object.width;
    translated.comment = WriteTag(translated.comment, {code, check});
    // Without this, a second object of `basic` with the same code and caption would put our
    // caption in front once more.
    found->second = check;
  }
  for (const LayoutObject& object : basic) {
    if (IsTrailing(object)) result.push_back(object);
  }
  return result;
}

void CreateLayout(const Path& basic, const Path& layer, const Path& merged) {
  Layout ours = ReadLayout(basic);
  const Layout translated = ReadLayout(layer);
  if (TagUntagged(ours)) WriteLayout(basic, ours);
  WriteLayout(merged, MergeLayout(std::move(ours), translated));
}

void SynchroniseLayout(const Path& source, const Path& layer, int mode) {
  Layout basic = ReadLayout(source);
  // With an empty layer every visual object of `basic` counts as gained.
  const Layout old = platform::FileExists(layer) ? ReadLayout(layer) : Layout();
  // The layer's tags carry the codes given here. If the layer were written first and this failed,
  // it would hold codes that `source` lacks.
  if (TagUntagged(basic)) WriteLayout(source, basic);
  WriteLayout(layer, SynchroniseLayer(basic, old, mode == 1));
}

void SynchroniseLayoutX(const Path& source, const Path& layer) {
  Layout basic = ReadLayout(source);
  const Layout old = platform::FileExists(layer) ? ReadLayout(layer) : Layout();
  if (TagUntagged(basic)) WriteLayout(source, basic);
  WriteLayout(layer, RebuildLayer(basic, old));
}

void CopyLayout(const Path& source, const Path& target) {
  const Layout from = ReadLayout(source);
  Layout layout = ReadLayout(target);
  TagUntagged(layout);
  CopyLooks(from, layout);
  WriteLayout(target, layout);
}

bool RunLayoutOperation(std::string_view operation, std::span<const std::string> operands) {
  // Does not check the index; each branch tests the number of operands before it calls this.
  const auto path = [&](size_t index) { return Path(operands[index]); };
  if (operation == "L" && operands.size() == 3) {
    CreateLayout(path(0), path(1), path(2));
  } else if (operation == "S" && (operands.size() == 2 || operands.size() == 3)) {
    const auto mode = operands.size() == 3 ? platform::ParseNumber<int>(operands[2]) : std::nullopt;
    SynchroniseLayout(path(0), path(1), mode.value_or(0));
  } else if (operation == "C" && operands.size() == 2) {
    SynchroniseLayoutX(path(0), path(1));
  } else if (operation == "CL" && operands.size() == 2) {
    CopyLayout(path(0), path(1));
  } else {
    return false;
  }
  return true;
}

}  // namespace zol::reports
