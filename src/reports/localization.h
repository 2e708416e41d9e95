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

/// What pairs an object with its translation: a band's kind and group expression, the header's
/// kind, another object's tag code.
std::string CorrespondenceCode(const LayoutObject& object);

/// Gives each visual object but a band that has no code one of its own. True when it gave any.
bool TagUntagged(Layout& layout);

/// What an object takes of its counterpart in another layout: for `Translation`, what a layer may
/// change of ours (geometry, fonts, colours, placing, a label's caption); for `Copy` the same but
/// a label's caption and width, a resource and a picture's source, and of the header too its
/// printer settings, page, font, ruler and grid.
enum class Looks { Translation, Copy };
void TakeLooks(LayoutObject& object, const LayoutObject& from, Looks looks);

/// The layout in the language of `layer`: the header of `basic`, then the visual objects of the
/// layer in its order, each one that `basic` has too with the expressions of `basic` and the
/// geometry, fonts and captions of the layer, then the variables, fonts and data environment of
/// `basic`. An object of `basic` that the layer lacks is left out.
Layout MergeLayout(Layout basic, const Layout& layer);

/// The check that a tag keeps of a caption: the caption with "%", ":" and line breaks written as
/// "%25", "%3A", "%0D" and "%0A", so that the tag still parts where it should.
std::string CheckOf(std::string_view caption);

}  // namespace zol::reports
