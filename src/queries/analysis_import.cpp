/*
 * Reads an exported analysis from XML back into the sections that an analysis consists of. The
 * reader hands over one element at a time; `Document` takes the identity and log file from the
 * root, opens a section at depth 1 and adds hits to it at depth 2, checking values on the way.
 * Afterwards the identity and log file are compared with the open profile, and the user is asked
 * if they do not settle that the export belongs to it.
 */
#include <limits>
#include <memory>

#include "platform/strings.h"
#include "queries/exports.h"
#include "queries/xml_reader.h"
#include "queries/xml_writer.h"

namespace zol::queries {
namespace {

constexpr double kMostInteger = std::numeric_limits<std::int32_t>::max();
constexpr double kMostNumber = std::numeric_limits<double>::max();

/// Collects the elements of an export. The schema came with it, so it vouches for no value.
class Document {
 public:
  explicit Document(const Path& file) : file_(file) {}

  void Take(const XmlElement& element) {
    // The helpers read their attributes through this pointer, so it is set before any of them is
    // called.
    element_ = &element;
    if (element.depth == 0) {
      // With any other type the deeper elements are ignored, and `OpenAnalyzeExport` refuses the
      // file once it has been read.
      is_analysis = element.attribute("exporttype") == "Analyse";
      identity = platform::Trim(element.attribute("zolid"));
      log_file = element.attribute("logfile");
    } else if (element.depth == 1 && is_analysis) {
      BeginSection();
    } else if (element.depth == 2 && hits_) {
      hits_->push_back(ReadHit(analysis.back().criterion.measure));
      ++analysis.back().size;
    }
  }

  bool is_analysis = false;
  std::string identity;
  std::string log_file;
  Analysis analysis;

 private:
  void Require(bool holds, const char* attribute) const {
    if (!holds) {
      throw Error(file_, Reason::AttributeNotValid, {.name = element_->name + "/@" + attribute});
    }
  }

  double Number(const char* name, double least = -kMostNumber, double most = kMostNumber) const {
    // Text that is no number counts as 0, which then has to pass the range: it is accepted for
    // `time` but refused for `firstn`, which starts at 1. A NaN fails both comparisons and is
    // refused as well.
    const double value = platform::ParseNumber<double>(element_->attribute(name)).value_or(0);
    Require(value >= least && value <= most, name);
    return value;
  }

  // The limits must lie within 32 bits, as the cast is undefined beyond them. A fraction is cut
  // off, so 2.7 becomes 2.
  std::int32_t Integer(const char* name, double least, double most = kMostInteger) const {
    return static_cast<std::int32_t>(Number(name, least, most));
  }

  void BeginSection() {
    // Without this, the hits below an unknown element would be added to the section before it.
    hits_.reset();
    for (const Measure measure : kMeasures) {
      if (element_->name != "zol:" + std::string(kSectionElements[size_t(measure)])) continue;
      // Measures have to rise from section to section. After `LineCount`, a second `LineCount` or
      // a `LineTime` is refused, but leaving one out is allowed.
      if (!analysis.empty() && analysis.back().criterion.measure >= measure) {
        throw Error(file_, Reason::SectionOutOfPlace, {.name = element_->name});
      }
      hits_ = std::make_shared<std::vector<Hit>>();
      // The function shares the list with `hits_`, so it sees the hits that `Take` adds later.
      analysis.push_back(
          {ReadCriterion(measure), 0, [hits = hits_](size_t index) { return hits->at(index); }});
    }
  }

  Criterion ReadCriterion(Measure measure) const {
    const bool is_time = IsTime(measure);
    const double most = is_time ? Criterion::kMostSeconds : Criterion::kMostCount;
    // The ranges 1 to 3 and 1 to 2 are the values of `Interval` and `Order`, so each cast gives a
    // named one.
    return {.measure = measure,
            .chosen = Integer("run", 0, 1) == 1,
            .interval = static_cast<Interval>(Integer("interval", 1, 3)),
            .from = Number(is_time ? "timefrom" : "countfrom", -most, most),
            .to = Number(is_time ? "timeto" : "countto", -most, most),
            .order = static_cast<Order>(Integer("sort", 1, 2)),
            .only_first = Integer("first", 0, 1) == 1,
            .first_count = Integer("firstn", 1, Criterion::kMostFirst),
            .summarize = is_time && Integer("sumarize", 0, 1) == 1};
  }

  Hit ReadHit(Measure measure) const {
    const bool of_lines = IsOfLines(measure);
    const auto key = HitKey::Parse(element_->attribute("key"));
    // A key must name a line exactly when the section is one of lines. As this throws otherwise,
    // the key can be dereferenced below.
    Require(key && key->has_line() == of_lines, "key");
    return {.key = *key,
            .method_name = element_->attribute("mp"),
            .line_text = of_lines ? element_->attribute("row") : "",
            .line = of_lines ? Integer("rownumber", -kMostInteger) : 0,
            .count = Integer("count", 0),
            .seconds = Number("time"),
            .average = Number("average"),
            .percent = Number("percent"),
            .number = Integer("id", 0)};
  }

  const Path& file_;
  const XmlElement* element_ = nullptr;
  std::shared_ptr<std::vector<Hit>> hits_;  ///< Of the section being read, if that is one of ours.
};

// Two identities decide alone: if they match, nothing is asked even when the log paths differ. If
// one is missing, the log paths are compared first, and only then does it matter which side lacks
// it.
std::optional<Text> QuestionAbout(const Document& document, const profile::Profile& profile) {
  const std::string_view identity = platform::Trim(profile.guid);
  const bool same_log =
      platform::FoldCase(document.log_file) == platform::FoldCase(profile.file_log.native());
  if (!identity.empty() && !document.identity.empty()) {
    if (identity == document.identity) return std::nullopt;
    return same_log ? Text::XXLog_OAE_SIDnEID : Text::XXLog_OAE_SIDnEIDaSFLnEFL;
  }
  if (!same_log) return Text::XXLog_OAE_SFLnEFL;
  // At least one identity is empty here, so equal means that both are.
  if (identity == document.identity) return std::nullopt;
  return identity.empty() ? Text::XXLog_OAE_SnID : Text::XXLog_OAE_EnID;
}

}  // namespace

std::optional<Analysis> OpenAnalyzeExport(const profile::Profile& profile, const Path& file,
                                          core::Services& services) {
  const auto about_file = [&](Text text) {
    return services.texts.ReadString(text, {{"%File%", file.native()}});
  };
  Document document(file);
  const auto read = [&] {
    core::LongOperation operation(services, services.texts.ReadString(Text::XXLog_OAE_ReadXMLFile),
                                  {});
    const Path schema = XmlWriter::SchemaOf(file);
    ReadValidXml(file, platform::FindIgnoringCase(schema).value_or(schema), XmlWriter::kNamespace,
                 [&](const XmlElement& element) {
                   document.Take(element);
                   operation.Step();
                 });
    if (!document.is_analysis) throw core::Refusal(about_file(Text::XXLog_OAE_XMLNotExport));
  };
  const std::string failure = about_file(Text::XXLog_OAE_ReadXMLFile_Failed);
  if (!core::RunOperation(services, profile.name(), failure, read)) return std::nullopt;
  const auto question = QuestionAbout(document, profile);
  // A refusal by the user gives the same empty result as a failed read.
  if (question && !services.feedback.Ask(services.texts.ReadString(*question))) return std::nullopt;
  return std::move(document.analysis);
}

}  // namespace zol::queries
