/*
 * Finds the source text of logged methods in the tables behind class libraries, forms, reports and
 * labels. `ReadObjects` checks that the table and its memo file open, indexes the code of the live
 * records in an `Objects`, and looks up each logged method that has an anchor: by class in a
 * library, by object path in the other kinds. Text that is found is numbered and stored in the
 * method; a missing object or method is flagged and reported, and the next one is read. The index
 * holds views of the memo text, which must therefore outlive it.
 */
#include "import/object_reader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/source_text.h"
#include "import/statements.h"
#include "platform/file.h"
#include "platform/strings.h"
#include "profile/source_tree.h"

namespace zol::import {
namespace {

using profile::SourceKind;
using MethodText = std::vector<std::string_view>;

/// The methods in the memo of one object, by their names in upper case. A name is dotted when the
/// object holds the method for a member that has no record of its own.
using ObjectCode = std::unordered_map<std::string, MethodText>;

// Collects the lines between each PROCEDURE line and its ENDPROC; lines outside such a pair are
// passed over, and a method without ENDPROC runs to the end of the memo. The result points into
// `memo`.
ObjectCode ParseCode(std::string_view memo, const platform::CodePage& code_page) {
  constexpr std::string_view kBegin = "PROCEDURE ";
  ObjectCode code;
  MethodText repeated;
  MethodText* open = nullptr;
  for (const std::string_view line : platform::SplitLines(memo)) {
    if (open == nullptr) {
      if (!platform::StartsWithIgnoringCase(line, kBegin)) continue;
      const auto [entry, is_new] =
          code.try_emplace(code_page.ToUpper(platform::Trim(line.substr(kBegin.size()))));
      // The first method of a name wins. The body of a repeated one still has to be consumed up to
      // its ENDPROC, so it goes to a list that is dropped.
      open = is_new ? &entry->second : &repeated;
    } else if (platform::TrimRight(line) == "ENDPROC") {
      open = nullptr;
    } else {
      open->push_back(line);
    }
  }
  return code;
}

std::string_view Before(std::string_view path, size_t dot) { return path.substr(0, dot); }
std::string_view FirstName(std::string_view path) { return Before(path, path.find('.')); }
// Without a dot `npos + 1` wraps to 0, so the whole path is returned.
std::string_view LastName(std::string_view path) { return path.substr(path.rfind('.') + 1); }
/// From the first dot on; empty without one.
std::string_view BelowRoot(std::string_view path) { return path.substr(FirstName(path).size()); }

/// The live objects of one file. All names are found ignoring case, and the first record wins.
class Objects {
 public:
  Objects(tables::TableObject& file, SourceKind kind, const platform::CodePage& code_page)
      : kind_(kind), code_page_(code_page) {
    const tables::Table& table = file.table();
    file.SetBeginFilter(IsLive);
    if (IsLayout()) {
      // Only the data environment and its members have code.
      file.SetFilter([type = table.Require("OBJTYPE")](const tables::Record& record) {
        return record.Integer(type) == 25 || record.Integer(type) == 26;
      });
    }
    const tables::Field name = table.Require(IsLayout() ? "EXPR" : "OBJNAME");
    // A layout has no parent to read; `Member` looks its objects up under the empty parent.
    const tables::Field parent = IsLayout() ? tables::Field() : table.Require("PARENT");
    const tables::Field code = table.Require(IsLayout() ? "TAG" : "METHODS");
    for (const tables::RecordNumber number : file.Select()) {
      const tables::Record record = table[number];
      const std::string key =
          Key(IsLayout() ? core::GetProperty(record.Text(name), "Name").value_or("")
                         : std::string(record.Text(name)));
      if (key.empty()) continue;
      const auto [entry, is_new] = by_place_.try_emplace({Key(record.Text(parent)), key});
      if (is_new) entry->second = ParseCode(record.Text(code), code_page_);
      // Objects of different parents can share a name; the first one is kept here. A `std::map`
      // does not move its entries, so the pointers hold while more records are added.
      by_name_.try_emplace(key, &entry->second);
    }
  }

  /// The class of a library, or the object with which a logged path begins.
  const ObjectCode* Root(std::string_view name) const {
    // A class is a record without a parent. In the other kinds the logged path may begin at an
    // object anywhere in the file, so the name alone decides.
    if (kind_ == SourceKind::ClassLibrary) return At("", name);
    const auto found = by_name_.find(Key(name));
    return found == by_name_.end() ? nullptr : found->second;
  }

  /// The method "root.member.member.method". It lies in the record of the innermost member that
  /// has one, under what is left of its path.
  const MethodText* Find(const ObjectCode& root, std::string_view path) const {
    size_t dot = path.find('.');
    if (dot == std::string_view::npos) return nullptr;
    // With a single dot the method belongs to the root itself, and the loop below, which needs a
    // second dot, would never run.
    if (dot == path.rfind('.')) return Method(root, LastName(path));

    const ObjectCode* holder = &root;
    std::string_view rest = path.substr(dot + 1);
    // For "cart.grid.col.click" the first round looks for the member "grid" of "cart" and, if it
    // has a record, for "col.click" in it; the second looks for "col" of "cart.grid" and for
    // "click". A member without a record leaves the holder as it was, and the longer rest is tried
    // there. The first match ends the search.
    for (size_t next; (next = path.find('.', dot + 1)) != std::string_view::npos; dot = next) {
      if (const auto* member = Member(Before(path, dot), Before(path, next).substr(dot + 1))) {
        holder = member;
        rest = path.substr(next + 1);
      }
      if (const MethodText* text = Method(*holder, rest)) return text;
    }
    return nullptr;
  }

 private:
  bool IsLayout() const { return kind_ == SourceKind::Report || kind_ == SourceKind::Label; }
  std::string Key(std::string_view name) const { return code_page_.ToUpper(platform::Trim(name)); }

  const ObjectCode* At(std::string_view parent, std::string_view name) const {
    const auto found = by_place_.find({Key(parent), Key(name)});
    return found == by_place_.end() ? nullptr : &found->second;
  }

  const ObjectCode* Member(std::string_view parent, std::string_view name) const {
    // These objects are indexed without a parent, so the path in front of them must not take part
    // in the lookup.
    const bool stands_alone =
        IsLayout() || (kind_ == SourceKind::Form && Key(name) == "DATAENVIRONMENT");
    return At(stands_alone ? "" : parent, name);
  }

  const MethodText* Method(const ObjectCode& code, std::string_view name) const {
    const auto found = code.find(Key(name));
    return found == code.end() ? nullptr : &found->second;
  }

  SourceKind kind_;
  platform::CodePage code_page_;
  std::map<std::pair<std::string, std::string>, ObjectCode> by_place_;  ///< Parent and name.
  std::unordered_map<std::string, const ObjectCode*> by_name_;
};

/// False when the anchor lies outside the text.
bool TakeLines(const SourceReading& reading, const MethodText& text, LoggedMethod& method) {
  // This check also guards the reversal below, which would run past the end if the anchor exceeded
  // the number of lines.
  if (!reading.CheckAnchor(method, text.size())) return false;
  for (const std::string_view line : text) {
    method.lines.push_back({.line = int(method.lines.size() + 1), .text = std::string(line)});
  }
  // The repair sees the lines in the order of the text, so it comes before the reversal. With five
  // lines and anchor 3 they are stored as 3, 2, 1, 4, 5.
  RepairStatementLines(method.lines);
  // Stored as for programs: from the anchor upwards, then those below it.
  std::reverse(method.lines.begin(), method.lines.begin() + *method.anchor);
  return true;
}

void ReportNoMethod(const SourceReading& reading, std::string_view name, std::string_view object,
                    LoggedMethod& method) {
  // `MergeDuplicates` later reads this flag and puts the class in front of a name that has no dot.
  method.row.flags |= profile::Method::kNotFound;
  reading.Report(Text::XXLog_MethInObjectNotFound,
                 {{"%Method%", reading.Decode(name)}, {"%Object%", reading.Decode(object)}});
}

void ReadClassMethod(const SourceReading& reading, const Objects& objects, LoggedMethod& method) {
  const std::string class_name(platform::Trim(method.row.class_name));
  const std::string logged(platform::Trim(method.row.name));
  const ObjectCode* root = objects.Root(class_name);
  if (root == nullptr) {
    method.row.flags |= profile::Method::kNotFound;
    return reading.Report(
        Text::XXLog_NotFindObjectInLibrary,
        {{"%Object%", reading.Decode(class_name)}, {"%Library%", reading.name()}});
  }
  // The log names the instance and whatever contains it, so try ever less of the path. The older
  // run time does not put the instance in front.
  const bool names_instance = reading.log_has_depths && !BelowRoot(logged).empty();
  // `rest` below is a view of this string, so it has to live as long as the loop.
  const std::string longest = names_instance ? std::string(BelowRoot(logged)) : "." + logged;
  // For class "cart" and the logged "page.cart1.add" the candidates are "cart.cart1.add" and then
  // "cart.add". The leading dot is cut off before `BelowRoot`, which would otherwise return the
  // same text and never let the loop end.
  for (std::string_view rest = longest; !rest.empty(); rest = BelowRoot(rest.substr(1))) {
    const std::string candidate = std::string(class_name).append(rest);
    if (const MethodText* text = objects.Find(*root, candidate)) {
      // The name drops the instance, so calls through several instances get equal names, which
      // `MergeDuplicates` then joins. If the anchor does not fit the text, the logged name stays.
      if (TakeLines(reading, *text, method)) method.row.name = candidate;
      return;
    }
  }
  ReportNoMethod(reading, LastName(logged), class_name, method);
}

void ReadObjectMethod(const SourceReading& reading, const Objects& objects, LoggedMethod& method) {
  // A copy, because the row's name may be replaced below while the lookup still needs the logged
  // path.
  const std::string logged(platform::Trim(method.row.name));
  const std::string_view root_name = FirstName(logged);
  const std::string_view file_name = reading.source.row.path.Stem();
  const bool is_path = !BelowRoot(logged).empty() && !profile::IsEventCommand(logged);
  const platform::CodePage& code_page = reading.services.code_page;
  // A form is named after its file: in a file with the stem "cart", "frmCart.cmdAdd.Click" becomes
  // "cart.cmdAdd.Click". Roots that differ in case alone are left as logged.
  if (reading.source.row.kind == SourceKind::Form && is_path &&
      code_page.ToUpper(root_name) != code_page.ToUpper(file_name)) {
    method.row.name = std::string(file_name).append(BelowRoot(logged));
  }

  const ObjectCode* root = objects.Root(root_name);
  if (root == nullptr) {
    method.row.flags |= profile::Method::kNotFound;
    return reading.Report(Text::XXLog_NotFindObjectInForm,
                          {{"%Object%", reading.Decode(root_name)}, {"%Form%", reading.name()}});
  }
  if (const MethodText* text = objects.Find(*root, logged)) {
    TakeLines(reading, *text, method);
  } else {
    const std::string_view owner = Before(logged, logged.rfind('.'));
    // For "cart.click" the report names method "click" and object "cart"; for "cart.grid.click" it
    // gives the whole path as the method and "grid" as the object.
    ReportNoMethod(reading, owner == root_name ? LastName(logged) : logged, LastName(owner),
                   method);
  }
}

/// Gives the source up unless both of its files can be opened.
bool CheckFiles(const SourceReading& reading) {
  // Opening both files up front turns a missing or locked one into a report and a source given up,
  // where an `Error` would otherwise leave `ReadObjects`. The first failure ends the check.
  for (const Path& file : {reading.file(), tables::MemoPathOf(reading.file())}) {
    try {
      platform::File(file, platform::File::Mode::Read).Close();
    } catch (const Error&) {
      reading.GiveUp();
      reading.Report(Text::XXLog_FileSourceNotCopy, {{"%File%", file.native()}});
      return false;
    }
  }
  return true;
}

}  // namespace

void ReadObjects(const SourceReading& reading) {
  if (!CheckFiles(reading)) return;
  // Declared before `objects` and so destroyed after it, since the index keeps views of text read
  // through the table.
  tables::TableObject file(reading.file(), tables::Access::Read, PatienceOf(reading.services));
  if (!file.OpenTable()) throw *file.error();

  const SourceKind kind = reading.source.row.kind;
  const Objects objects(file, kind, reading.services.code_page);
  for (LoggedMethod* method : reading.methods) {
    // `TakeLines` dereferences the anchor, and a method has none when no row of the log gave it a
    // line number.
    if (!method->anchor) continue;
    if (kind == SourceKind::ClassLibrary) {
      ReadClassMethod(reading, objects, *method);
    } else {
      ReadObjectMethod(reading, objects, *method);
    }
  }
}

}  // namespace zol::import
