/*
 * Checks how a report layout of our own is kept in step with layers, which are copies of it with
 * other captions and looks. Objects pair by the code in a tag inside their comment, and that tag
 * may also hold a check, the caption from which a translation was made. The first tests call the
 * tag, merge and synchronise functions on layouts in memory; later ones run the same work through
 * RunLayoutOperation on files in the sandbox and read the results back. The last tests parse
 * layout source text, write it as a table and provoke its error messages.
 */
#include "reports/layer_maintenance.h"
#include "reports/layout_source.h"
#include "reports/localization.h"
#include "support/sandbox.h"

#include <filesystem>
#include <optional>

namespace zol::reports {
namespace {

using testing::ElementsAre;

class LayoutsTest : public test::Sandbox {};

// The code goes into the comment unescaped, so a caller can pass a check along with it: "total:x"
// reads back as the code total with the check x. The line before the tag shows that a tag need not
// begin the comment.
LayoutObject Tagged(ObjectType type, const std::string& code, const std::string& expression = {}) {
  LayoutObject object{.type = int(type), .expression = expression};
  object.comment = "note\r\nLCC:" + code;
  return object;
}

// The kind of a band stands in its code field and a group's expression in its expression, so two
// group headers differ only by that expression.
LayoutObject BandOf(BandKind kind, double height, const std::string& group = {}) {
  return {.type = int(ObjectType::Band), .code = int(kind), .expression = group, .height = height};
}

// Flattens a layout to one word per object, so that a single comparison covers both which objects
// are left and their order. Bands are asked about first because they are named by their kind, not
// by a tag.
std::vector<std::string> Codes(const Layout& layout) {
  std::vector<std::string> codes;
  for (const LayoutObject& object : layout) {
    codes.push_back(object.Is(ObjectType::Band) ? "band " + std::to_string(object.code)
                    : IsVisual(object)          ? ReadTag(object.comment).code
                                                : "type " + std::to_string(object.type));
  }
  return codes;
}

// With basic_only the code ends at the first colon while the check still follows the last one:
// "a:b:c" gives a and c, where the plain reading gives a:b and c. Blanks around a code are
// trimmed, and a missing tag and an empty one both read as an empty code.
TEST_F(LayoutsTest, TagsPartTheirCodeFromTheCheckAtTheLastColon) {
  const struct {
    const char* comment;
    bool basic_only;
    const char* code;
    const char* check;
  } cases[] = {
      {"LCC:_ABC:xyz", false, "_ABC", "xyz"},
      {"LCC:a:b:c", false, "a:b", "c"},
      {"LCC:a:b:c", true, "a", "c"},
      {"text\r\nLCC: title \r\nmore", false, "title", ""},
      {"LCC:\r\n", false, "", ""},
      {"no tag", false, "", ""},
  };
  for (const auto& [comment, basic_only, code, check] : cases) {
    const Tag tag = ReadTag(comment, basic_only);
    EXPECT_EQ(tag.code, code) << comment;
    EXPECT_EQ(tag.check, check) << comment;
  }
  EXPECT_EQ(WriteTag("a\r\nLCC:x:old\r\nb", {"x", "new"}), "a\r\nLCC:x:new\r\nb");
  // A comment without a tag gets one at its very end, with no line break put before it.
  EXPECT_EQ(WriteTag("plain", {"y", "0000"}), "plainLCC:y:0000");
}

// The layer holds the same objects in another order, with one of ours missing and two that are its
// own. The result follows the layer: "untranslated" drops out because the layer lacks it, while
// "layer_only" and the group "other" stay although nothing of ours pairs with them.
TEST_F(LayoutsTest, TheMergeTakesTheLayersOrderAndLooksButOurExpressions) {
  Layout basic;
  basic.push_back({.type = int(ObjectType::Header), .code = kHeaderCode, .expression = "COPIES=1"});
  basic.push_back(BandOf(BandKind::GroupHeader, 100, "XX999"));
  basic.push_back(Tagged(ObjectType::Field, "total", "S_Master.XX012"));
  basic.push_back(Tagged(ObjectType::Label, "caption", "\"Total\""));
  basic.push_back(Tagged(ObjectType::Label, "untranslated", "\"Gone\""));
  basic.push_back({.type = int(ObjectType::FontResource)});

  Layout layer;
  layer.push_back({.type = int(ObjectType::Header), .code = kHeaderCode, .expression = "COPIES=7"});
  // A label's caption is the translation, so it must survive the merge.
  layer.push_back(Tagged(ObjectType::Label, "caption", "\"Celkem\""));
  layer.back().left = 500;
  // A field's expression says what is computed, so this one must give way to our S_Master.XX012,
  // while the width set on the next line is kept.
  layer.push_back(Tagged(ObjectType::Field, "total", "wrong"));
  layer.back().width = 900;
  // Pairs with our band by kind and group expression together; the height of 250 is the layer's
  // and replaces our 100.
  layer.push_back(BandOf(BandKind::GroupHeader, 250, "XX999"));
  layer.push_back(BandOf(BandKind::GroupHeader, 50, "other"));
  layer.push_back(Tagged(ObjectType::Line, "layer_only"));
  layer.push_back({.type = int(ObjectType::FontResource)});

  const Layout merged = MergeLayout(basic, layer);
  EXPECT_THAT(Codes(merged), ElementsAre("type 1", "caption", "total", "band 3", "band 3",
                                         "layer_only", "type 23"));
  EXPECT_EQ(merged[0].expression, "COPIES=1");  // Our header, not the layer's.
  EXPECT_EQ(merged[1].expression, "\"Celkem\"");
  EXPECT_EQ(merged[1].left, 500);
  EXPECT_EQ(merged[2].expression, "S_Master.XX012");
  EXPECT_EQ(merged[2].width, 900);
  EXPECT_EQ(merged[3].height, 250);
  EXPECT_EQ(merged[4].expression, "other");  // Matches nothing of ours, so it stays as it is.
}

// Pairing is by prefix: "caption" finds "caption_long". The merged object keeps our full code, so
// a later pairing works with the longer one, but it shows the layer's caption.
TEST_F(LayoutsTest, ALayerCodeMatchesALongerCodeOfOursThatBeginsWithIt) {
  const Layout merged = MergeLayout({Tagged(ObjectType::Label, "caption_long", "\"ours\"")},
                                    {Tagged(ObjectType::Label, "caption", "\"theirs\"")});
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(ReadTag(merged[0].comment).code, "caption_long");
  EXPECT_EQ(merged[0].expression, "\"theirs\"");
}

TEST_F(LayoutsTest, SynchronisingKeepsWhatIsTranslatedAndMarksWhatChanged) {
  // Builds a label 100 wide. With a check, the tag is rewritten to carry CheckOf of the quoted
  // caption, since the check is made from the expression with its quotes; with an empty one the
  // tag stays a bare code.
  const auto label = [](const std::string& code, const std::string& caption,
                        const std::string& check) {
    LayoutObject object = Tagged(ObjectType::Label, code, "\"" + caption + "\"");
    object.width = 100;
    if (!check.empty())
      object.comment = WriteTag(object.comment, {code, CheckOf("\"" + check + "\"")});
    return object;
  };
  Layout basic{label("total", "Total", ""), label("time", "Time: s", ""),
               label("added", "New", "")};
  // The checks equal our present captions, so "total" and "time" count as up to date. "gone" has
  // no partner in ours and must vanish; "added" exists only in ours and must come in with our
  // caption.
  const Layout layer{label("total", "Celkem", "Total"), label("time", "Čas: s", "Time: s"),
                     label("gone", "Pryč", "Gone")};

  // Synchronising a second time must change nothing, or each run of the upkeep would alter layers
  // that are already up to date.
  Layout once = SynchroniseLayer(basic, layer);
  const Layout twice = SynchroniseLayer(basic, once);
  for (const Layout& synchronised : {once, twice}) {
    EXPECT_THAT(Codes(synchronised), ElementsAre("total", "time", "added"));
    EXPECT_EQ(synchronised[0].expression, "\"Celkem\"");
    EXPECT_EQ(synchronised[1].expression, "\"Čas: s\"");  // A colon leaves the tag whole.
    EXPECT_EQ(synchronised[2].expression, "\"New\"");
  }
  // The colon is stored as %3A because a tag is parted at its last colon. Left as it is, the tag
  // of "time" would split inside the caption, and its code would no longer pair with ours.
  EXPECT_EQ(ReadTag(twice[1].comment).check, "\"Time%3A s\"");

  // Our caption now differs from the check "Total" kept in the layer, so the old translation is
  // shown in brackets after the new caption, and the width doubles from 100 to 200 to make room.
  basic[0].expression = "\"Sum\"";
  const Layout changed = SynchroniseLayer(basic, twice);
  EXPECT_EQ(changed[0].expression, "\"Sum (Celkem)\"");
  EXPECT_EQ(changed[0].width, 200);
  // The check was renewed along with the caption, so another run does not wrap it again into "Sum
  // (Sum (Celkem))".
  EXPECT_EQ(SynchroniseLayer(basic, changed)[0].expression, "\"Sum (Celkem)\"");
}

/// An object as the upkeep of layers leaves it: its kind, its code and check ("new" for a code that
/// the upkeep gave it), its caption or expression, and where it lies and how it looks.
std::string Shown(const LayoutObject& o) {
  const Tag tag = ReadTag(o.comment);
  // Codes given by the upkeep differ from run to run, so they are shown by a fixed word that the
  // tables below can expect.
  const std::string code = tag.code.starts_with("_") ? "new" : tag.code;
  const auto number = [](double value) { return std::to_string(int(value)); };
  std::string shown;
  // Headers, bands and other kinds return at once, since they have no tag or place to show; the
  // visual kinds go on to the shared ending with place, width and font.
  switch (o.object_type()) {
    case ObjectType::Header:
      return "header " + o.expression + " grid " + number(o.grid_v);
    case ObjectType::Band:
      return "band " + number(o.code) + " " + o.expression + " height " + number(o.height);
    case ObjectType::Label:
      shown = "label " + code + (tag.check.empty() ? "" : ":" + tag.check);
      break;
    case ObjectType::Field:
      shown = "field " + code;
      break;
    case ObjectType::Line:
      shown = "line " + code;
      break;
    default:
      return "type " + number(o.type);
  }
  return shown + " " + o.expression + " at " + number(o.left) + " width " + number(o.width) +
         (o.font_face.empty() ? "" : " " + o.font_face + " " + number(o.font_size));
}

// Takes the object by value, so calls can be nested around Tagged. The size of 12 is set only
// together with a font; without one both stay empty and Shown leaves them out.
LayoutObject Placed(LayoutObject object, double left, double width, const std::string& font = {}) {
  object.left = left;
  object.width = width;
  object.font_face = font;
  object.font_size = font.empty() ? 0 : 12;
  return object;
}

TEST_F(LayoutsTest, TheUpkeepOfLayersThroughItsEntry) {
  const LayoutObject header{.type = int(ObjectType::Header), .code = kHeaderCode};
  const LayoutObject font{.type = int(ObjectType::FontResource)};
  // In the second case below the layer has two labels for "total", and the first one counts: its
  // caption equals ours, so its width of 140 stays. "time" differs, so it becomes "Time (Čas)" at
  // our left of 100, with our width of 50 doubled to 100.
  const struct {
    const char* operation;
    Layout source;
    std::optional<Layout> target;  ///< The layer or the copy; none that exists yet.
    test::Strings after;
  } cases[] = {
      // The layer made anew, each label checking its caption.
      {"C",
       {BandOf(BandKind::Title, 10),
        Placed(Tagged(ObjectType::Label, "total", "\"Total\""), 0, 100),
        Placed(Tagged(ObjectType::Field, "sum", "S_Master.XX012"), 100, 80), font},
       std::nullopt,
       {"band 0  height 10", "label total:\"Total\" \"Total\" at 0 width 100",
        "field sum S_Master.XX012 at 100 width 80", "type 23"}},
      // Of the old layer only the captions of labels count: one that is ours keeps its width, one
      // that differs is shown beside ours at twice our width.
      {"C",
       {BandOf(BandKind::Title, 10),
        Placed(Tagged(ObjectType::Label, "total", "\"Total\""), 0, 100),
        Placed(Tagged(ObjectType::Label, "time", "\"Time\""), 100, 50)},
       Layout{Placed(Tagged(ObjectType::Label, "time", "\"Čas\""), 7, 60),
              Placed(Tagged(ObjectType::Line, "rule"), 0, 190),
              Placed(Tagged(ObjectType::Label, "total:\"Total\"", "\"Total\""), 5, 140),
              Placed(Tagged(ObjectType::Label, "total", "\"Celkem\""), 0, 10)},
       {"band 0  height 10", "label total:\"Total\" \"Total\" at 0 width 140",
        "label time:\"Time\" \"Time (Čas)\" at 100 width 100"}},
      // The looks of ours go to the objects whose codes begin with ours; what they say stays.
      {"CL",
       {[&] {
          // The shared header is constant, so a copy gets the page settings that CL must carry
          // over to the other file.
          LayoutObject ours = header;
          ours.expression = "ORIENTATION=1";
          ours.grid_v = 12;
          return ours;
        }(),
        BandOf(BandKind::Detail, 60),
        Placed(Tagged(ObjectType::Label, "total:x", "\"Sum\""), 7, 999, "Arial"),
        Placed(Tagged(ObjectType::Field, "sum", "S_Master.XX012"), 9, 70, "Arial"),
        Placed(Tagged(ObjectType::Line, "rule"), 3, 180)},
       Layout{[&] {
                // Our code "total" begins "totalx", so that label takes our left of 7 and our font
                // but keeps its width of 120, unlike the field, which takes our 70 as well. The
                // line has no tag, so it pairs with nothing and only receives a code of its own.
                LayoutObject theirs = header;
                theirs.expression = "ORIENTATION=0";
                return theirs;
              }(),
              BandOf(BandKind::Detail, 40), BandOf(BandKind::GroupHeader, 40, "XX999"),
              Placed(Tagged(ObjectType::Label, "totalx:y", "\"Celkem\""), 0, 120, "DejaVu Sans"),
              Placed(Tagged(ObjectType::Field, "sum", "wrong"), 0, 50),
              Placed({.type = int(ObjectType::Line)}, 1, 10),
              Placed(Tagged(ObjectType::Label, "other", "\"Jiné\""), 1, 20)},
       {"header ORIENTATION=1 grid 12", "band 4  height 60", "band 3 XX999 height 40",
        "label totalx:y \"Celkem\" at 7 width 120 Arial 12",
        "field sum wrong at 9 width 70 Arial 12", "line new  at 1 width 10",
        "label other \"Jiné\" at 1 width 20"}},
      // A layer that does not exist yet is ours, each object checking itself.
      {"S",
       {BandOf(BandKind::Title, 10),
        Placed(Tagged(ObjectType::Label, "total", "\"Total\""), 0, 100)},
       std::nullopt,
       {"band 0  height 10", "label total:\"Total\" \"Total\" at 0 width 100"}},
  };
  for (const auto& [operation, source, target, after] : cases) {
    const Path source_file = In("ours.frx");
    const Path target_file = In("theirs.frx");
    // All cases share the two file names, so the target of the case before must go, or a case
    // without a target would find an old layer.
    std::filesystem::remove(target_file);
    WriteLayout(source_file, source);
    if (target) WriteLayout(target_file, *target);
    // The source comes first and the file to be written second.
    const std::vector<std::string> operands{source_file, target_file};
    ASSERT_TRUE(RunLayoutOperation(operation, operands)) << operation;
    test::Strings shown;
    for (const LayoutObject& object : ReadLayout(target_file)) shown.push_back(Shown(object));
    EXPECT_EQ(shown, after) << operation;
  }
}

TEST_F(LayoutsTest, TheUpkeepTagsOursFirstAndWritesNothingOfWhatFails) {
  std::filesystem::create_directories(In("layouts"));
  const Path ours = In("layouts/ours.frx");
  // A tag without a code is no code.
  WriteLayout(ours, {BandOf(BandKind::Title, 10), Tagged(ObjectType::Label, "", "\"Free\"")});
  const Path layer = In("layouts/layer.frx");
  ASSERT_TRUE(RunLayoutOperation("C", std::vector<std::string>{ours, layer}));
  // The label got a tag in our layout, and the layer knows it by that.
  const std::string code = ReadTag(ReadLayout(ours)[1].comment).code;
  // A code made by the upkeep is an underscore and nine hexadecimal digits; Shown relies on the
  // underscore to tell it from a written one.
  EXPECT_THAT(code, testing::MatchesRegex("_[0-9a-f]{9}"));
  EXPECT_EQ(ReadTag(ReadLayout(layer)[1].comment).code, code);

  // A merge through the entry: what the layer lacks is left out.
  const Path merged = In("layouts/merged.frx");
  // Replaces the layer by one with nothing but the label, under the code just generated, so our
  // title band has no partner and must be missing from the merge.
  WriteLayout(layer, {Placed(Tagged(ObjectType::Label, code, "\"Volno\""), 4, 40)});
  // L takes three operands and writes only the last, leaving ours and the layer as they are.
  ASSERT_TRUE(RunLayoutOperation("L", std::vector<std::string>{ours, layer, merged}));
  test::Strings shown;
  for (const LayoutObject& object : ReadLayout(merged)) shown.push_back(Shown(object));
  EXPECT_THAT(shown, ElementsAre("label new \"Volno\" at 4 width 40"));

  // An unknown operation and a lack of operands are answered with false, whereas a file that
  // cannot be read throws an error that names it.
  EXPECT_FALSE(RunLayoutOperation("X", std::vector<std::string>{ours, layer}));
  EXPECT_FALSE(RunLayoutOperation("C", std::vector<std::string>{ours}));
  const Path missing = In("layouts/missing.frx");
  const Path fresh = In("layouts/fresh.frx");
  EXPECT_THAT(
      [&] {
        RunLayoutOperation("S", std::vector<std::string>{missing, fresh, "1"});
      },
      test::FailsWith("missing.frx", ""));
  EXPECT_THAT(
      [&] {
        // CL changes a copy that must already be there, so a missing target fails here, while C
        // and S create theirs.
        RunLayoutOperation("CL", std::vector<std::string>{ours, missing});
      },
      test::FailsWith("missing.frx", ""));
  // A layout is a pair of files, .frx and .frt. Neither "missing" nor "fresh" may appear, which
  // shows that the failed calls left nothing behind.
  EXPECT_THAT(List(In("layouts")), ElementsAre("layer.frt", "layer.frx", "merged.frt", "merged.frx",
                                               "ours.frt", "ours.frx"));
}

TEST_F(LayoutsTest, TheSourceTextBecomesATableThatReadsBack) {
  const Layout layout = ParseLayoutSource(
      "# note\n"
      "page orientation=1 copies=2\n"
      "band title 10\n"
      "label head 1 2 30 5 size=12 style=BI align=right color=1,2,3 \"Head line\"\n"
      "band detail 5\n"
      "field value 0 0 20 5 format=\"99.9\" S_Child.XX006 + 1\n"
      "box shade 0 0 190 5 fill=9,8,7\n");
  const Path table = In("x.frx");
  WriteLayout(table, layout);
  EXPECT_TRUE(platform::FileExists(In("x.frt")));
  Layout read = ReadLayout(table);
  // The page, two bands, label, field and box make six objects; the page comes first, so the label
  // is at 2, the field at 4 and the box at 5.
  ASSERT_EQ(read.size(), 6u);
  const LayoutObject* header = FindHeader(read);
  ASSERT_NE(header, nullptr);
  // Each page setting becomes a line of its own, closed by a line break, in the order in which it
  // was written.
  EXPECT_EQ(header->expression, "ORIENTATION=1\r\nCOPIES=2\r\n");
  EXPECT_EQ(read[2].expression, "\"Head line\"");
  EXPECT_EQ(read[2].font_style, kBold | kItalic);
  EXPECT_EQ(read[2].offset, int(Alignment::Right));
  // The table measures in ten-thousandths of an inch and the source in millimetres. The first
  // number after the code is the top, so 1 becomes 10000 / 25.4, about 393.7.
  EXPECT_NEAR(read[2].top, 10000 / 25.4, 0.01);
  EXPECT_EQ(read[2].pen_blue, 3);
  // All that follows the options is the expression, blanks included, without quotes.
  EXPECT_EQ(read[4].expression, "S_Child.XX006 + 1");
  EXPECT_EQ(read[4].picture, "99.9");
  EXPECT_NEAR(read[4].top, 10 * 10000 / 25.4, 0.01);  // Below the title band.
  EXPECT_EQ(read[5].fill_green, 8);
  EXPECT_EQ(read[5].pen_pattern, 0);
}

TEST_F(LayoutsTest, MistakesInTheSourceNameTheirLine) {
  const auto fails = [](std::string_view text, const std::string& message) {
    EXPECT_THAT([&] { ParseLayoutSource(text); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(message)))
        << text;
  };
  fails("label x 0 0 1 1 \"before a band\"", "line 1: an object before any band");
  // One number is missing, so the caption is read in its place; the message puts its own quotes
  // around a word that already has some.
  fails("band title 5\nlabel x 0 0 1 \"short\"", "line 2: \"\"short\"\" is no number");
  fails("band nowhere 5", "unknown band nowhere");
  fails("band title 5\nlabel x 0 0 1 1 size=9 caption", "a caption needs quotes");
  fails("band title 5\nfield x 0 0 1 1", "a field needs an expression");
  // Since codes pair by prefix, the source may not hold a code that begins another, even where one
  // is a label and the other a field.
  fails("band title 5\nlabel xy 0 0 1 1 \"A\"\nfield x 0 0 1 1 a", "the code x would pair with xy");
  // The map of translations is empty, and a label without an entry must stop the work instead of
  // keeping its caption unnoticed.
  EXPECT_THAT(
      [] { TranslateLayout(ParseLayoutSource("band title 5\nlabel x 0 0 1 1 \"A\""), {}); },
      testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("no translation of x")));
}

}  // namespace
}  // namespace zol::reports
