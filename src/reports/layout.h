#pragma once

#include <string>
#include <vector>

#include "platform/path.h"

/// Report layouts: tables of one record per object, with a memo file beside them (".frx", ".frt").
namespace zol::reports {

/// The numbers stored in the column OBJTYPE.
enum class ObjectType {
  Header = 1,
  Label = 5,
  Line = 6,
  Rectangle = 7,
  Field = 8,
  Band = 9,
  Picture = 17,
  Variable = 18,
  FontResource = 23,
  DataEnvironment = 25,
  DataMember = 26,
};

/// The numbers stored in the column OBJCODE of a band.
enum class BandKind {
  Title = 0,
  PageHeader = 1,
  GroupHeader = 3,
  Detail = 4,
  GroupFooter = 5,
  PageFooter = 7,
  Summary = 8,
};

/// The code of the header record.
inline constexpr int kHeaderCode = 53;

/// The style bits of FONTSTYLE.
inline constexpr int kBold = 1;
inline constexpr int kItalic = 2;
inline constexpr int kUnderline = 4;
inline constexpr int kStrikeOut = 128;

/// The alignment stored in OFFSET of a label or a field.
enum class Alignment { Left = 0, Right = 1, Centre = 2 };

/// One record. Positions and sizes are in ten-thousandths of an inch, and an object's top counts
/// from the top of the whole layout, whose bands lie one below the other. Colours are 0 to 255,
/// and -1 is none.
struct LayoutObject {
  int type = 0;
  int code = 0;
  std::string expression;  ///< A label's caption in quotes, a field's expression, a band's group.
  std::string comment;     ///< Holds the tag that pairs an object with its translation.
  std::string picture;     ///< The format of a field.
  std::string name;
  std::string font_face;
  double top = 0, left = 0, width = 0, height = 0;
  int font_size = 0, font_style = 0;
  int pen_red = 0, pen_green = 0, pen_blue = 0;
  int fill_red = -1, fill_green = -1, fill_blue = -1;
  int pen_size = 1, pen_pattern = 8, fill_pattern = 0;
  int mode = 0;  ///< 0 opaque, 1 transparent.
  int offset = 0;
  int spacing = 0, resource = 0, ruler_lines = 0, general = 0;
  bool plain = false, float_ = false, top_ = false, stretch = false, stretch_top = false;
  bool double_ = false;
  std::string tag, tag2;
  int ruler = 0, grid_v = 0, grid_h = 0;  ///< Of the header: the designer's ruler and grid.
  bool grid = false;

  ObjectType object_type() const { return static_cast<ObjectType>(type); }
  bool Is(ObjectType wanted) const { return type == static_cast<int>(wanted); }
  bool IsBand(BandKind kind) const {
    return Is(ObjectType::Band) && code == static_cast<int>(kind);
  }
};

/// What the renderer draws, and what is matched with a translation.
bool IsVisual(const LayoutObject& object);
/// Variables, fonts and the data environment, which come after the visual objects.
bool IsTrailing(const LayoutObject& object);

using Layout = std::vector<LayoutObject>;

/// Both throw `Error`. Writing replaces the table and its memo file whole, or leaves them as they
/// were.
Layout ReadLayout(const Path& table);
void WriteLayout(const Path& table, const Layout& layout);

/// The first record, which holds the printer settings; nullptr when there is none.
LayoutObject* FindHeader(Layout& layout);

}  // namespace zol::reports
