/*
 * Moves a layout between its table on disk and a `Layout` in memory, with one `LayoutObject` for
 * each record that is not deleted. `LayoutFields` defines the columns, `Columns` finds those that
 * have a member, and `ReadLayout` and `WriteTable` copy through it in opposite directions. Writing
 * builds a new table each time and puts it in place of the old one, so a member survives only if
 * it has its place in all four. `IsVisual` and `IsTrailing` sort the objects for code that
 * rearranges layouts.
 */
#include "reports/layout.h"

#include <algorithm>
#include <filesystem>

#include "platform/error.h"
#include "platform/identity.h"
#include "tables/table.h"

namespace zol::reports {
namespace {

using tables::Field;

/// The columns of a layout, as the report writer of the profiled language lays them out.
std::vector<Field> LayoutFields() {
  // The order here is that of the columns in a new table. `UNIQUEID` and `BOTTOM` are created but
  // neither read nor filled here, so values that an earlier table had in them do not come through
  // a rewrite.
  return {
      Field::Character("PLATFORM", 8),
      Field::Character("UNIQUEID", 10),
      Field::Numeric("OBJTYPE", 2),
      Field::Numeric("OBJCODE", 3),
      Field::Memo("NAME"),
      Field::Memo("EXPR"),
      Field::Numeric("VPOS", 9, 3),
      Field::Numeric("HPOS", 9, 3),
      Field::Numeric("WIDTH", 10, 3),
      Field::Numeric("HEIGHT", 9, 3),
      Field::Numeric("PENSIZE", 5),
      Field::Numeric("PENPAT", 5),
      Field::Numeric("FILLPAT", 5),
      Field::Memo("FONTFACE"),
      Field::Numeric("FONTSTYLE", 3),
      Field::Numeric("FONTSIZE", 3),
      Field::Numeric("MODE", 3),
      Field::Numeric("RULER", 1),
      Field::Numeric("RULERLINES", 1),
      Field::Logical("GRID"),
      Field::Numeric("GRIDV", 2),
      Field::Numeric("GRIDH", 2),
      Field::Logical("FLOAT"),
      Field::Logical("STRETCH"),
      Field::Logical("STRETCHTOP"),
      Field::Logical("TOP"),
      Field::Logical("BOTTOM"),
      Field::Numeric("GENERAL", 3),
      Field::Numeric("SPACING", 3),
      Field::Logical("DOUBLE"),
      Field::Logical("PLAIN"),
      Field::Numeric("OFFSET", 3),
      Field::Numeric("RESOID", 3),
      Field::Numeric("PENRED", 5),
      Field::Numeric("PENGREEN", 5),
      Field::Numeric("PENBLUE", 5),
      Field::Numeric("FILLRED", 5),
      Field::Numeric("FILLGREEN", 5),
      Field::Numeric("FILLBLUE", 5),
      Field::Memo("PICTURE"),
      Field::Memo("TAG"),
      Field::Memo("TAG2"),
      Field::Memo("COMMENT"),
  };
}

/// Where each member lies in a record, found once per table.
struct Columns {
  // Columns are looked up by name, so this code does not depend on their order in an existing
  // table. The handles come from the table given, so `ReadLayout` and `WriteTable` each make their
  // own.
  explicit Columns(const tables::Table& table)
      : type(table.Find("OBJTYPE")),
        code(table.Find("OBJCODE")),
        name(table.Find("NAME")),
        expression(table.Find("EXPR")),
        top(table.Find("VPOS")),
        left(table.Find("HPOS")),
        width(table.Find("WIDTH")),
        height(table.Find("HEIGHT")),
        pen_size(table.Find("PENSIZE")),
        pen_pattern(table.Find("PENPAT")),
        fill_pattern(table.Find("FILLPAT")),
        font_face(table.Find("FONTFACE")),
        font_style(table.Find("FONTSTYLE")),
        font_size(table.Find("FONTSIZE")),
        mode(table.Find("MODE")),
        ruler(table.Find("RULER")),
        ruler_lines(table.Find("RULERLINES")),
        grid(table.Find("GRID")),
        grid_v(table.Find("GRIDV")),
        grid_h(table.Find("GRIDH")),
        float_(table.Find("FLOAT")),
        stretch(table.Find("STRETCH")),
        stretch_top(table.Find("STRETCHTOP")),
        top_(table.Find("TOP")),
        general(table.Find("GENERAL")),
        spacing(table.Find("SPACING")),
        double_(table.Find("DOUBLE")),
        plain(table.Find("PLAIN")),
        offset(table.Find("OFFSET")),
        resource(table.Find("RESOID")),
        pen_red(table.Find("PENRED")),
        pen_green(table.Find("PENGREEN")),
        pen_blue(table.Find("PENBLUE")),
        fill_red(table.Find("FILLRED")),
        fill_green(table.Find("FILLGREEN")),
        fill_blue(table.Find("FILLBLUE")),
        picture(table.Find("PICTURE")),
        tag(table.Find("TAG")),
        tag2(table.Find("TAG2")),
        comment(table.Find("COMMENT")) {}

  // `top` is the position from `VPOS`, while `top_` is the logical column `TOP`. `float_` and
  // `double_` have the underscore because the plain words are C++ keywords. `LayoutObject` uses
  // the same names.
  Field type, code, name, expression, top, left, width, height, pen_size, pen_pattern, fill_pattern,
      font_face, font_style, font_size, mode, ruler, ruler_lines, grid, grid_v, grid_h, float_,
      stretch, stretch_top, top_, general, spacing, double_, plain, offset, resource, pen_red,
      pen_green, pen_blue, fill_red, fill_green, fill_blue, picture, tag, tag2, comment;
};

// Creates the table under the very name it is given and does not clean up after a failure;
// `WriteLayout` sees to both by passing a temporary name. `table` goes out of scope on return,
// before the files are renamed.
void WriteTable(const Path& path, const Layout& layout) {
  tables::Table table = tables::Table::Create(path, LayoutFields());
  const Columns c(table);
  // Looked up apart from `Columns` because it is never read back: each record gets the same text.
  const Field platform = table.Find("PLATFORM");
  table.Append(layout.size(), [&](size_t index, tables::RecordEditor record) {
    const LayoutObject& o = layout[index];
    record.SetText(platform, "WINDOWS");
    record.SetInteger(c.type, o.type);
    record.SetInteger(c.code, o.code);
    record.SetText(c.name, o.name);
    record.SetText(c.expression, o.expression);
    record.SetNumber(c.top, o.top);
    record.SetNumber(c.left, o.left);
    record.SetNumber(c.width, o.width);
    record.SetNumber(c.height, o.height);
    record.SetInteger(c.pen_size, o.pen_size);
    record.SetInteger(c.pen_pattern, o.pen_pattern);
    record.SetInteger(c.fill_pattern, o.fill_pattern);
    record.SetText(c.font_face, o.font_face);
    record.SetInteger(c.font_style, o.font_style);
    record.SetInteger(c.font_size, o.font_size);
    record.SetInteger(c.mode, o.mode);
    record.SetInteger(c.ruler, o.ruler);
    record.SetInteger(c.ruler_lines, o.ruler_lines);
    record.SetLogical(c.grid, o.grid);
    record.SetInteger(c.grid_v, o.grid_v);
    record.SetInteger(c.grid_h, o.grid_h);
    record.SetLogical(c.float_, o.float_);
    record.SetLogical(c.stretch, o.stretch);
    record.SetLogical(c.stretch_top, o.stretch_top);
    record.SetLogical(c.top_, o.top_);
    record.SetInteger(c.general, o.general);
    record.SetInteger(c.spacing, o.spacing);
    record.SetLogical(c.double_, o.double_);
    record.SetLogical(c.plain, o.plain);
    record.SetInteger(c.offset, o.offset);
    record.SetInteger(c.resource, o.resource);
    record.SetInteger(c.pen_red, o.pen_red);
    record.SetInteger(c.pen_green, o.pen_green);
    record.SetInteger(c.pen_blue, o.pen_blue);
    record.SetInteger(c.fill_red, o.fill_red);
    record.SetInteger(c.fill_green, o.fill_green);
    record.SetInteger(c.fill_blue, o.fill_blue);
    record.SetText(c.picture, o.picture);
    record.SetText(c.tag, o.tag);
    record.SetText(c.tag2, o.tag2);
    record.SetText(c.comment, o.comment);
  });
}

}  // namespace

// The types that `SynchroniseLayer` matches between a layout and its layer. Objects of other types
// it takes from the basic layout alone and ignores in the layer.
bool IsVisual(const LayoutObject& object) {
  using enum ObjectType;
  // Inside this function `Field` is the object type: the `using enum` hides the column class of
  // the same name.
  return object.Is(Label) || object.Is(Line) || object.Is(Rectangle) || object.Is(Field) ||
         object.Is(Band) || object.Is(Picture);
}

// `SynchroniseLayer` puts these behind the visual objects. A type in neither list, such as the
// header, goes in front of them, so the choice of list for a new type decides where its records
// end up.
bool IsTrailing(const LayoutObject& object) {
  using enum ObjectType;
  return object.Is(Variable) || object.Is(FontResource) || object.Is(DataEnvironment) ||
         object.Is(DataMember);
}

Layout ReadLayout(const Path& path) {
  const tables::Table table = tables::Table::Open(path, tables::Access::Read);
  const Columns c(table);
  Layout layout;
  layout.reserve(table.size());
  for (tables::RecordNumber number = 1; number <= table.size(); ++number) {
    const tables::Record record = table[number];
    // Positions in the layout can therefore differ from record numbers, which start at 1: with
    // record 3 deleted, record 4 becomes `layout[2]`. Writing the layout back leaves the deleted
    // records out for good.
    if (record.deleted()) continue;
    LayoutObject& o = layout.emplace_back();
    o.type = record.Integer(c.type);
    o.code = record.Integer(c.code);
    o.name = record.Text(c.name);
    o.expression = record.Text(c.expression);
    o.top = record.Number(c.top);
    o.left = record.Number(c.left);
    o.width = record.Number(c.width);
    o.height = record.Number(c.height);
    o.pen_size = record.Integer(c.pen_size);
    o.pen_pattern = record.Integer(c.pen_pattern);
    o.fill_pattern = record.Integer(c.fill_pattern);
    o.font_face = record.Text(c.font_face);
    o.font_style = record.Integer(c.font_style);
    o.font_size = record.Integer(c.font_size);
    o.mode = record.Integer(c.mode);
    o.ruler = record.Integer(c.ruler);
    o.ruler_lines = record.Integer(c.ruler_lines);
    o.grid = record.Logical(c.grid);
    o.grid_v = record.Integer(c.grid_v);
    o.grid_h = record.Integer(c.grid_h);
    o.float_ = record.Logical(c.float_);
    o.stretch = record.Logical(c.stretch);
    o.stretch_top = record.Logical(c.stretch_top);
    o.top_ = record.Logical(c.top_);
    o.general = record.Integer(c.general);
    o.spacing = record.Integer(c.spacing);
    o.double_ = record.Logical(c.double_);
    o.plain = record.Logical(c.plain);
    o.offset = record.Integer(c.offset);
    o.resource = record.Integer(c.resource);
    o.pen_red = record.Integer(c.pen_red);
    o.pen_green = record.Integer(c.pen_green);
    o.pen_blue = record.Integer(c.pen_blue);
    o.fill_red = record.Integer(c.fill_red);
    o.fill_green = record.Integer(c.fill_green);
    o.fill_blue = record.Integer(c.fill_blue);
    o.picture = record.Text(c.picture);
    o.tag = record.Text(c.tag);
    o.tag2 = record.Text(c.tag2);
    o.comment = record.Text(c.comment);
  }
  return layout;
}

// The temporary name stands in the same directory, so that the renames need not cross file
// systems. It keeps the extension, so "list.frx" becomes ".list-", the unique name and ".frx", and
// `MemoPathOf` works on a path of the same kind as the final one.
void WriteLayout(const Path& path, const Layout& layout) {
  // Both files take their names only once both are whole.
  const Path part = Path(path).replace_filename("." + path.stem().string() + "-" +
                                                platform::UniqueName() + path.extension().string());
  // Errors are ignored because either file may be absent, not made yet or already renamed, and
  // because a failed clean-up must not hide the exception under way.
  const auto remove_part = [&] {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    std::filesystem::remove(tables::MemoPathOf(part), ignored);
  };
  try {
    WriteTable(part, layout);
    std::error_code error;
    // The memo file holds the long texts that the table's records refer to, so the two belong
    // together. The table follows only if the memo was renamed, and `error` then still holds the
    // first failure for the exception below.
    std::filesystem::rename(tables::MemoPathOf(part), tables::MemoPathOf(path), error);
    if (!error) std::filesystem::rename(part, path, error);
    if (error) throw Error(path, Reason::CannotReplace, error.value());
  } catch (...) {
    // The `Error` thrown just above comes through here too. Whatever failed, the temporary files
    // are removed and the caller gets the same exception.
    remove_part();
    throw;
  }
}

// Type and code must both fit, and the first such object counts. The pointer leads into `layout`,
// so adding or removing objects can make it invalid; it is null when no object fits.
LayoutObject* FindHeader(Layout& layout) {
  const auto header = std::ranges::find_if(layout, [](const LayoutObject& o) {
    return o.Is(ObjectType::Header) && o.code == kHeaderCode;
  });
  return header == layout.end() ? nullptr : &*header;
}

}  // namespace zol::reports
