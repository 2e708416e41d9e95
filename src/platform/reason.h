#pragma once

#include <string_view>

namespace zol {

/// What went wrong, as an `Error` says it. Each value is also the number of its wording in the
/// language libraries, where "%File%" stands for the file of the error and "%Name%", "%Number%"
/// and "%Reason%" for its detail. Add values, never change one; they all lie in 5000 to 5179 and
/// in 5500 to 5519.
enum class Reason {
  // Files and folders.
  CannotOpen = 5000,
  CannotCreate = 5001,
  CannotRead = 5002,
  CannotWrite = 5003,
  CannotReplace = 5004,
  CannotDelete = 5005,
  CannotExamine = 5006,
  CannotResize = 5007,
  CannotLock = 5008,
  CannotMap = 5009,
  NotAFile = 5010,
  EndsTooEarly = 5011,
  CannotCreateScratch = 5012,
  CannotCreateFolder = 5013,
  CannotMeasureSpace = 5014,
  CannotCreateWorkingFolder = 5015,
  WorkingFolderNotOwn = 5016,
  CannotMakePrivate = 5017,
  CannotConvert = 5018,
  UnknownCodePage = 5019,

  // Programs, plug-ins and the desktop.
  CannotStart = 5020,
  EndedBySignal = 5021,
  PluginNotLoaded = 5022,
  PluginLacksFunction = 5023,
  PluginGaveNoInterface = 5024,
  LoaderFailed = 5025,
  MimeDatabaseFailed = 5026,
  SettingsNotChanged = 5027,

  // ZIP archives.
  NotAZipArchive = 5030,
  ZipNotWritten = 5031,
  ZipEntryDamaged = 5032,

  // Tables, memo files and indexes.
  NotATable = 5040,
  TableCutShort = 5041,
  FieldListDamaged = 5042,
  TooManyRecords = 5043,
  TableInUse = 5044,
  NoSuchField = 5045,
  TableFull = 5046,
  TableReadOnly = 5047,
  NoSuchRecord = 5048,
  ValueDoesNotFit = 5049,
  NoSuchTag = 5050,
  NotAMemoFile = 5051,
  MemoOutsideFile = 5052,
  MemoFileFull = 5053,
  BitmapTag = 5054,
  IndexDamaged = 5055,  ///< With how, one of the five that follow.
  IndexTooLarge = 5056,
  TagHeaderNotValid = 5060,
  PageOutsideFile = 5061,
  WrongKeyCount = 5062,
  PagesInCircle = 5063,
  LeavesLinkedWrongly = 5064,
  LeafNotValid = 5065,
  KeyNotValid = 5066,

  // The files of the program.
  WrongColumnCount = 5070,

  // Profiles.
  TreeLinksDamaged = 5080,
  ArchiveDamaged = 5081,  ///< With how, one of the five that follow.
  PiecesWrongSize = 5086,
  ArchiveLacks = 5087,
  StoredCutShort = 5088,
  StoredEntryNotValid = 5089,
  StoredWrongSize = 5090,

  // XML documents.
  DtdNotAllowed = 5100,
  NotValidXml = 5101,
  XmlNotValidAt = 5102,
  SchemaRefersToAnother = 5103,
  NameOfSchema = 5104,
  AttributeNotValid = 5105,
  SectionOutOfPlace = 5106,
  SchemaOfAnotherNamespace = 5107,

  // Printing and mail.
  PrintNotBegun = 5110,
  PrintNotFinished = 5111,
  PrinterNotInstalled = 5112,
  ReportFieldUnreadable = 5113,
  NotAPicture = 5114,
  PictureDamaged = 5115,
  OpenerNotStarted = 5116,
  OpenerFailed = 5117,  ///< The number is its exit code.
  NoOpenerSetUp = 5118,
  MailLibraryFailed = 5120,
  CannotAttach = 5121,
  MailServerUnknown = 5122,
  MailServerUnreachable = 5123,
  MailServerSilent = 5124,
  MailLoginDenied = 5125,
  MailServerNotVerified = 5126,
  MailNotTaken = 5127,
  MailProgramNotStarted = 5128,
  MailRecipientRefused = 5130,  ///< The file is the address, the name what the server answered.
  MailProgramFailed = 5500,     ///< The number is its exit code.
  MailProgramNotSetUp = 5501,

  // What a file is taken for.
  NotAProfile = 5140,
};

/// The English words of a reason, with the placeholders of its detail; empty for a number that
/// is no reason. For tools without a language library, and for the developer.
std::string_view EnglishOf(Reason reason);

}  // namespace zol
