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

}  // namespace zol::reports
