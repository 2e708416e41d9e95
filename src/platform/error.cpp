/*
 * Words a failure for what() and finds the short name of the place that threw it. The constructor
 * of Error passes file, reason, detail and errno value to Describe, which has WordReason fill the
 * placeholders of the English table. The same parts are kept in the object, so that a caller can
 * word the failure again with another table through WordReason. Origin stays out of this text:
 * name() and anonymous() work on the compiler's spelling when they are asked.
 */
#include "platform/error.h"

#include <system_error>

#include "platform/strings.h"

namespace zol {
namespace {

// A missing file gives "/tmp/a.dbf: cannot open: No such file or directory". With code 0 the text
// ends after the reason, as the system's message for 0 would read like a success.
std::string Describe(const Path& file, Reason reason, const Detail& detail, int code) {
  const auto english = [](Reason of) { return std::string(EnglishOf(of)); };
  std::string text = file.native() + ": " + WordReason(reason, file, detail, english);
  if (code != 0) text += ": " + std::generic_category().message(code);
  return text;
}

/// Where the bracket that closes at `end - 1` opens; 0 when it does not.
size_t OpeningOf(std::string_view text, size_t end, char open, char close) {
  // Scans backwards from `end - 1`, so `end` must lie just past a closing bracket. In "f(g(int))"
  // with end 9 the depth rises to 2 at index 7, falls to 1 at index 3 and to 0 at index 1, which
  // is returned. An opening bracket at index 0 cannot be told from no match.
  int depth = 0;
  for (size_t at = end; at-- > 0;) {
    if (text[at] == close) ++depth;
    if (text[at] == open && --depth == 0) return at;
  }
  return 0;
}

}  // namespace

// One line for each, as a table.
// clang-format off
std::string_view EnglishOf(Reason reason) {
  // There is no default case, so a compiler that checks switches over enumerations can point out a
  // reason that was added without words. The texts leave out the file, as Describe puts it in
  // front; a name or number within them is a placeholder for WordReason.
  switch (reason) {
    case Reason::CannotOpen: return "cannot open";
    case Reason::CannotCreate: return "cannot create";
    case Reason::CannotRead: return "cannot read";
    case Reason::CannotWrite: return "cannot write";
    case Reason::CannotReplace: return "cannot replace";
    case Reason::CannotDelete: return "cannot delete";
    case Reason::CannotExamine: return "cannot examine";
    case Reason::CannotResize: return "cannot change the size";
    case Reason::CannotLock: return "cannot lock";
    case Reason::CannotMap: return "cannot map into memory";
    case Reason::NotAFile: return "not a regular file";
    case Reason::EndsTooEarly: return "the file ends too early";
    case Reason::CannotCreateScratch: return "cannot create a scratch file";
    case Reason::CannotCreateFolder: return "cannot create the folder";
    case Reason::CannotMeasureSpace: return "cannot ask for the free space";
    case Reason::CannotCreateWorkingFolder: return "cannot create the folder for working files";
    case Reason::WorkingFolderNotOwn: return "not a folder of your own; remove it or set TMPDIR";
    case Reason::CannotMakePrivate: return "cannot make the folder private";
    case Reason::CannotConvert: return "cannot convert to %Name%";
    case Reason::UnknownCodePage: return "'%Name%' is no known Windows code page, such as 1250";

    case Reason::CannotStart: return "cannot start";
    case Reason::EndedBySignal: return "the program was ended by a signal";
    case Reason::PluginNotLoaded: return "cannot load the plug-in: %Name%";
    case Reason::PluginLacksFunction: return "the plug-in has no function %Name%";
    case Reason::PluginGaveNoInterface: return "the plug-in gave no interface";
    case Reason::LoaderFailed: return "%Name% ended with code %Number%";
    case Reason::MimeDatabaseFailed: return "update-mime-database failed";
    case Reason::SettingsNotChanged: return "cannot change the settings";

    case Reason::NotAZipArchive: return "not a ZIP archive, or a damaged one";
    case Reason::ZipNotWritten: return "cannot write the archive";
    case Reason::ZipEntryDamaged: return "the entry %Name% is damaged";

    case Reason::NotATable: return "not a Visual FoxPro table";
    case Reason::TableCutShort: return "the table is cut short";
    case Reason::FieldListDamaged: return "the table's list of fields is damaged";
    case Reason::TooManyRecords: return "the table claims too many records";
    case Reason::TableInUse: return "the table is in use";
    case Reason::NoSuchField: return "the table has no field %Name%";
    case Reason::TableFull: return "the table is full";
    case Reason::TableReadOnly: return "the table is open for reading only";
    case Reason::NoSuchRecord: return "the table has no record %Number%";
    case Reason::ValueDoesNotFit: return "a value does not fit the field %Name%";
    case Reason::NoSuchTag: return "the table has no tag %Name%";
    case Reason::NotAMemoFile: return "not a memo file";
    case Reason::MemoOutsideFile: return "a memo lies outside the file";
    case Reason::MemoFileFull: return "the memo file is full";
    case Reason::BitmapTag: return "a bitmap tag has no order";
    // The placeholder takes the words of a second reason, from Detail::reason: with
    // PageOutsideFile the whole becomes "the index is damaged: a page lies outside the file".
    case Reason::IndexDamaged: return "the index is damaged: %Reason%";
    case Reason::IndexTooLarge:
      return "the index would pass the limit of %Number% bytes that its format sets";
    case Reason::TagHeaderNotValid: return "the header of a tag is not valid";
    case Reason::PageOutsideFile: return "a page lies outside the file";
    case Reason::WrongKeyCount: return "a page holds a wrong number of keys";
    case Reason::PagesInCircle: return "its pages lead in a circle";
    case Reason::LeavesLinkedWrongly: return "its leaves are linked wrongly or lead in a circle";
    case Reason::LeafNotValid: return "a leaf is not valid";
    case Reason::KeyNotValid: return "a key is not valid";

    case Reason::WrongColumnCount: return "a line has the wrong number of columns: %Name%";

    case Reason::TreeLinksDamaged: return "the links of the tree are damaged";
    case Reason::ArchiveDamaged: return "the archive is damaged: %Reason%";
    case Reason::PiecesWrongSize: return "its pieces have the wrong size";
    case Reason::ArchiveLacks: return "it lacks %Name%";
    case Reason::StoredCutShort: return "%Name% is cut short";
    case Reason::StoredEntryNotValid: return "the entry of %Name% is not valid";
    case Reason::StoredWrongSize: return "%Name% has not the size that it claims";

    case Reason::DtdNotAllowed: return "a DTD is not allowed";
    case Reason::NotValidXml: return "not a valid XML file";
    case Reason::XmlNotValidAt: return "line %Number%: %Name%";
    case Reason::SchemaRefersToAnother: return "a schema must not refer to another";
    case Reason::NameOfSchema: return "that is the name of the document's schema";
    case Reason::AttributeNotValid: return "the value of %Name% is not valid";
    case Reason::SectionOutOfPlace: return "the section %Name% is out of its place";
    case Reason::SchemaOfAnotherNamespace: return "the schema is not that of %Name%";

    case Reason::PrintNotBegun: return "printing cannot begin";
    case Reason::PrintNotFinished: return "printing cannot be finished";
    case Reason::PrinterNotInstalled: return "is not among the installed printers";
    case Reason::ReportFieldUnreadable: return "the field \"%Name%\" cannot be read";
    case Reason::NotAPicture: return "not a picture that can be read";
    case Reason::PictureDamaged: return "the picture is damaged";
    case Reason::OpenerNotStarted: return "the program that opens files cannot be started";
    case Reason::OpenerFailed: return "the program that opens files ended with the code %Number%";
    case Reason::NoOpenerSetUp: return "no program is set up on this desktop to open the file";
    case Reason::MailLibraryFailed: return "the mail library cannot start";
    case Reason::CannotAttach: return "the file cannot be attached";
    case Reason::MailServerUnknown: return "the mail server is not known";
    case Reason::MailServerUnreachable: return "the mail server cannot be reached";
    case Reason::MailServerSilent: return "the mail server did not answer in time";
    case Reason::MailLoginDenied: return "the mail server did not accept the login";
    case Reason::MailServerNotVerified: return "the mail server's certificate cannot be verified";
    case Reason::MailNotTaken: return "the mail server did not take the message: %Name%";
    case Reason::MailProgramNotStarted: return "the mail program cannot be started";
    case Reason::MailProgramFailed: return "the mail program ended with the code %Number%";
    case Reason::MailProgramNotSetUp: return "no mail program is set up on this desktop";
    case Reason::MailRecipientRefused: return "the mail server refused the recipient: %Name%";
    case Reason::NotAProfile: return "not a profile (.zol, .zolx, .zoi)";
  }
  return {};
}
// clang-format on

std::string WordReason(Reason reason, const Path& file, const Detail& detail,
                       const std::function<std::string(Reason)>& wording) {
  // The number is optional so that a real 0 prints as "0", while an absent one leaves its
  // placeholder empty.
  const std::string number = detail.number ? std::to_string(*detail.number) : "";
  // The inner reason goes through the same `wording`, so both halves come out in one language. It
  // shares the name and number of the outer one but gets no reason of its own, so the recursion
  // ends after one step: ArchiveDamaged with StoredCutShort and the name "notes" gives "the
  // archive is damaged: notes is cut short".
  const std::string how =
      detail.reason ? WordReason(*detail.reason, file, {detail.name, detail.number}, wording) : "";
  return platform::Substitute(wording(reason), {{"%File%", file.native()},
                                                {"%Name%", detail.name},
                                                {"%Number%", number},
                                                {"%Reason%", how}});
}

// The order of the cuts matters: template arguments and parameters may hold "::" or blanks of
// their own, so they must be gone before the scope is looked for. "void zol::Table::Open(const
// std::string&)" becomes "void zol::Table::Open" and then "Open"; searched at once, the last "::"
// would be the one in std::string.
std::string Origin::name() const {
  std::string_view text = function;
  // "void f(F) [with F = ...]": the arguments of a template are told at the end.
  text = text.substr(0, text.find(" [with "));
  // "f(int)::<lambda()>": a lambda is part of the function that holds it.
  text = text.substr(0, text.find("::<lambda"));
  // The parameters open where the last closing bracket is matched, "operator()(int)" included;
  // a bare "operator()" has none.
  if (const size_t close = text.rfind(')'); close != std::string_view::npos) {
    // The end is exclusive, hence `close + 1`. Cutting at the opening bracket also drops what
    // follows the parameters, such as " const".
    const size_t open = OpeningOf(text, close + 1, '(', ')');
    // In a bare "operator()" the text before the bracket ends with "operator", so it is kept
    // whole; in "operator()(int)" that text is "operator()", and the cut leaves it.
    if (open > 0 && !text.substr(0, open).ends_with("operator")) text = text.substr(0, open);
  }
  // Operators are passed over, since the last character of "operator>" or "operator->" belongs to
  // the name and closes no template arguments.
  if (!text.ends_with(')') && text.find("operator") == std::string_view::npos) {
    while (text.ends_with('>')) {
      const size_t open = OpeningOf(text, text.size(), '<', '>');
      if (open == 0) break;
      text = text.substr(0, open);
    }
  }
  // What precedes the name is its scope, or else its type.
  if (const size_t scope = text.rfind("::"); scope != std::string_view::npos) {
    text = text.substr(scope + 2);
  } else if (const size_t blank = text.rfind(' '); blank != std::string_view::npos) {
    text = text.substr(blank + 1);
  }
  return text.empty() ? std::string(function) : std::string(text);
}

// The conversion to a string_view makes this compare characters; the bare pointer and the literal
// would be compared as addresses. Where lambdas go by their holder, the answer is false for every
// function.
bool Origin::anonymous() const {
  return !kNamesHolderOfLambda && std::string_view(function) == "operator()";
}

// Hands `origin` on: if it were left out, the default argument of the other constructor would be
// evaluated here and name this constructor instead of the place that threw.
Error::Error(const Path& file, Reason reason, int code, Origin origin)
    : Error(file, reason, Detail{}, code, origin) {}

// The base class is initialised before the members, so Describe reads `detail` while it is still
// whole; only afterwards is it moved into `detail_`.
Error::Error(const Path& file, Reason reason, Detail detail, int code, Origin origin)
    : std::runtime_error(Describe(file, reason, detail, code)),
      file_(file),
      reason_(reason),
      detail_(std::move(detail)),
      code_(code),
      origin_(origin) {}

}  // namespace zol
