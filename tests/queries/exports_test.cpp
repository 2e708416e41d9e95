/*
 * Exports the call stack, an analysis and statistics as XML with a schema beside each, and lets
 * xmllint check them as an outside reader. An exported analysis is also loaded by
 * OpenAnalyzeExport, which must give back the same document or refuse a damaged one with a reason.
 * SetUp imports one small log for all tests, and the expected times and counts follow from it.
 */
#include "queries/exports.h"

#include <gmock/gmock.h>

#include "platform/strings.h"
#include "support/log_builder.h"

namespace zol::queries {
namespace {

using platform::ReplaceAll;
using testing::ElementsAre;
using testing::HasSubstr;

struct ExportsTest : test::WithImport {
  void SetUp() override {
    // The first line holds what XML must escape, a byte above ASCII and two control bytes. In the
    // document the é survives as UTF-8 and each control byte has become a blank.
    Write("app/main.prg", test::Crlf({"? a<b/\"c\"&d \xE9\x81\x01!", "DO sub", "DO sub", "",
                                      "PROCEDURE sub", "x = 1"}));
    Import(
        ReplaceAll("0.1,,main,1,@,1\n0.3,,main,2,@,1\n0.2,,sub,6,@,2\n0.6,,main,3,@,1\n"
                   "0.4,,sub,6,@,2\n",
                   "@", "c:\\app\\main.fxp"));
  }

  /// The document as another program reads it, after that has checked it against its schema.
  std::string Validated(const std::string& name) {
    return OutputOf("/usr/bin/xmllint",
                    {"--encode", "UTF-8", "--schema", In(name + ".XSD"), In(name + ".xml")});
  }

  // Chooses every measure with a bound of 0, so that the document has a part for each. It writes
  // a.xml and a.XSD anew at each call.
  void ExportAnAnalysis() {
    Queries queries(*imported, services);
    std::vector<Criterion> criteria;
    criteria.reserve(kMeasures.size());
    for (const Measure measure : kMeasures) criteria.push_back({measure, true, Interval::Above, 0});
    ASSERT_TRUE(
        ExportAnalysis(*imported, Analyze(queries, criteria, services), In("a.xml"), services));
  }
};

TEST_F(ExportsTest, TheCallStackIsValidWhateverTheDepthsAndAFailureKeepsTheEarlierFile) {
  Queries queries(*imported, services);
  ASSERT_TRUE(ExportCallStack(queries, In("c.xml"), services));
  // The lines of main take 0.1, 0.3 and 0.6 seconds, together 1. The second call of sub takes 0.4,
  // hence the 40 percent below.
  EXPECT_THAT(Validated("c"), HasSubstr("maxtime=\"1.000000\""));
  const std::string earlier = Read("c.xml");
  EXPECT_THAT(
      earlier,
      testing::EndsWith("  <zol:mp id=\"4\" pid=\"1\" level=\"2\" time=\"0.400000\" "
                        "percent=\"40.000000\" lines=\"1\" name=\"sub\" "
                        "source=\"c:\\app\\main.prg\" />\r\n </zol:mp>\r\n</zol:callstack>\r\n"));

  // The depth jumps from 1 to 3, back to 2, up to 5000 and back to 1, so levels without a run of
  // their own must still give a well-nested document.
  Queries odd(Import(test::LogOf("a:1:1 b:1:3 c:1:2 d:1:5000 e:1:1")), services);
  {
    const test::FileSizeLimit full(100);
    EXPECT_FALSE(ExportCallStack(odd, In("c.xml"), services));
  }
  EXPECT_EQ(Read("c.xml"), earlier);
  ASSERT_TRUE(ExportCallStack(odd, In("c.xml"), services));
  EXPECT_THAT(Validated("c"), HasSubstr("level=\"5000\""));
}

TEST_F(ExportsTest, AnAnalysisComesBackAsItWasExported) {
  ExportAnAnalysis();
  EXPECT_THAT(Validated("a"), HasSubstr("a&lt;b/&quot;c&quot;&amp;d é  !"));
  const std::string first = Read("a.xml");
  // The schema must be found whatever the case of its extension.
  std::filesystem::rename(In("a.XSD"), In("a.xsd"));
  const auto loaded = OpenAnalyzeExport(*imported, In("a.xml"), services);
  ASSERT_TRUE(loaded) << testing::PrintToString(user.messages);
  ASSERT_TRUE(ExportAnalysis(*imported, *loaded, In("a.xml"), services));
  // Equal bytes after loading and exporting again show that nothing was lost or reordered on the
  // way.
  EXPECT_EQ(Read("a.xml"), first);
  EXPECT_EQ(user.questions, 0);

  // An analysis of another profile leads to a question, and here the load then comes to nothing.
  // The matching one above asked none.
  imported->guid = "{1}";
  EXPECT_FALSE(OpenAnalyzeExport(*imported, In("a.xml"), services));
  EXPECT_EQ(user.questions, 1);
}

TEST_F(ExportsTest, WhatIsNoSoundAnalysisIsRefused) {
  Queries queries(*imported, services);
  ASSERT_TRUE(
      ExportStatistics(*imported, GatherStatistics(queries, services), In("s.xml"), services));
  EXPECT_THAT(Validated("s"), HasSubstr("<zol:maxcallmp mp=\"sub\" count=\"2\""));
  EXPECT_FALSE(OpenAnalyzeExport(*imported, In("s.xml"), services));
  EXPECT_THAT(user.messages, ElementsAre(HasSubstr("s.xml is not the export of an analysis")));

  // Each case names the file to damage, the text to replace, its replacement and a part of the
  // expected reason. The first four damage the document, the last two its schema.
  const std::array<const char*, 4> cases[] = {
      {"a.xml", "interval=\"2\"", "interval=\"7\"", "zol:rts/@interval"},
      {"a.xml", "key=\"RP", "key=\"XX", "zol:rtp/@key"},
      {"a.xml", " sort=\"2\"", "", "'sort' is required"},
      {"a.xml", "<zol:analyze ", "<!DOCTYPE a SYSTEM \"a.dtd\"><zol:analyze ", "DTD"},
      {"a.XSD", "qualified\">", "qualified\"><xs:include schemaLocation=\"s.XSD\"/>", "refer"},
      {"a.XSD", "xs:sequence", "xs:nonsense", "a.XSD"}};
  for (const auto& [file, from, to, reason] : cases) {
    // Starts from a sound pair each time, since the damage of one case would otherwise hide the
    // reason of the next.
    ExportAnAnalysis();
    Write(file, ReplaceAll(Read(file), from, to));
    EXPECT_FALSE(OpenAnalyzeExport(*imported, In("a.xml"), services)) << to;
    EXPECT_THAT(user.messages.back(), HasSubstr(reason));
  }

  // Both moved to another namespace, the two still agree, but they are no longer ours.
  ExportAnAnalysis();
  // Agreement between document and schema is not enough, as xmllint accepts this pair. The loader
  // must also insist on its own namespace.
  for (const char* file : {"a.xml", "a.XSD"}) {
    Write(file, ReplaceAll(Read(file), "urn:x-zol:schemas:dokument:1.0", "urn:x-other:1"));
  }
  EXPECT_THAT(Validated("a"), HasSubstr("urn:x-other:1"));
  EXPECT_FALSE(OpenAnalyzeExport(*imported, In("a.xml"), services));
  EXPECT_THAT(user.messages.back(), testing::AllOf(HasSubstr("a.xml could not be read"),
                                                   HasSubstr("urn:x-zol:schemas:dokument:1.0")));
}

}  // namespace
}  // namespace zol::queries
