#pragma once

#include <string>
#include <string_view>

#include "reports/layout.h"

/// The translation of layouts. An object of the program's layout and its counterpart in the layer
/// of a language share a tag in their comments: "LCC:", a code and, after a last ":", a check.
namespace zol::reports {

struct Tag {
  std::string code;   ///< Empty when the comment has none.
  std::string check;  ///< A label's caption when the layer was last brought up to date.
};

/// `basic_only` cuts the code at its first ":", as the program's own layout writes it.
Tag ReadTag(std::string_view comment, bool basic_only = false);
/// The comment with the tag in place of its old one, or added when it had none.
std::string WriteTag(std::string_view comment, const Tag& tag);

/// What pairs an object with its translation: a band's kind and group expression, another visual
/// object's tag code.
std::string CorrespondenceCode(const LayoutObject& object);

/// The layout in the language of `layer`: the header of `basic`, then the visual objects of the
/// layer in its order, each one that `basic` has too with the expressions of `basic` and the
/// geometry, fonts and captions of the layer, then the variables, fonts and data environment of
/// `basic`. An object of `basic` that the layer lacks is left out.
Layout MergeLayout(Layout basic, const Layout& layer);

/// The check that a tag keeps of a caption: the caption with "%", ":" and line breaks written as
/// "%25", "%3A", "%0D" and "%0A", so that the tag still parts where it should.
std::string CheckOf(std::string_view caption);

/// Brings the layer of a language up to date with `basic`: objects that `basic` gained are added
/// with their own captions, those that it lost are dropped, and a label whose caption changed since
/// the layer was last brought up to date shows the new caption with the old translation in
/// parentheses. A label that did not change keeps its translation, however often this runs.
/// `drop_untagged` also drops the layer's objects that have no tag. `basic` gets tags for its
/// objects that lack one.
Layout SynchroniseLayer(Layout& basic, const Layout& layer, bool drop_untagged = false);

}  // namespace zol::reports
