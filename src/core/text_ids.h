#pragma once

namespace zol {

/// The strings of a language library. Each "strings.tsv" under program/Lang lists the wording by
/// these numbers, which libraries made by others rely on: add numbers, never change one.
enum class Text {
  // This and the next two are templates for texts that are missing. Texts::Load reads them once
  // per library, with built-in wording where the library has none. Here %StringID% becomes the
  // number, or for a caption the window and the control joined by a dot.
  MissingString = 121,
  // %PadID% takes the number of the pad and %PropID% that of the MenuText, 0 for the prompt and 1
  // for the message.
  MissingPad = 122,
  MissingBar = 123,

  PackInterfaceMissing = 155,
  PackProgramMissing = 156,
  PackInterfaceFailed = 157,

  LinesByTime = 220,
  LinesByHits = 221,
  MethodsByTime = 222,
  MethodsByRuns = 223,
  IntervalBelow = 224,
  IntervalAbove = 225,
  IntervalBetween = 226,
  OrderAscending = 227,
  OrderDescending = 228,

  // Any long operation.
  XXLog_msg_CancelProcess = 1000,
  XXLog_msgFileNotExist = 1001,
  XXF000_msgNotDiskSpace = 1002,
  TableInUse = 1003,
  // Written out although it only follows 1003: a counted value would shift as soon as a name were
  // put in above it.
  OutOfMemory = 1004,

  // The command line.
  Usage = 1020,
  UnknownAction = 1021,
  UnknownInputKind = 1022,
  UnknownSaveKind = 1023,
  OutputNameMissing = 1024,

  // The tables of a profile.
  XXLog_LogRows = 1100,
  XXLog_Sources = 1101,
  XXLog_Methods = 1102,
  XXLog_SourceLines = 1103,
  XXLog_SourceTree = 1104,
  XXLog_CallTree = 1105,
  XXLog_Open_CreateIndex = 1110,
  XXLog_msgCreateIndexFailed = 1111,
  XXLog_UpdateMethods = 1112,
  XXLog_UpdateSourceLines = 1113,
  XXLog_UpdateCallTree = 1114,
  XXF000_valDtl_GenSourceTree = 1115,
  XXF000_valDtl_GenCallTree = 1116,
  CallTreeNotRepaired = 1117,

  // The nodes of the source tree.
  TypeObj_Source_V_C = 1150,
  TypeObj_Source_S_C = 1151,
  TypeObj_Source_P_C = 1152,
  TypeObj_Source_D_C = 1153,
  TypeObj_Source_R_C = 1154,
  TypeObj_Source_L_C = 1155,
  TypeObj_Source_TSQL_C = 1156,
  TypeObj_Source_SE_C = 1157,
  TypeObj_Source_U_C = 1158,
  TypeObj_LostFiles_C = 1159,
  TypeObj_Classes_C = 1160,
  TypeObj_Owners_C = 1161,
  TypeObj_ProcFuncs_C = 1162,

  // Reading a log.
  XXF000_msgNotOpenLogFile = 1200,
  XXF000_msgMissingIndFile = 1201,
  XXF000_msgFatalErrorArReadingLog = 1202,
  NotACoverageLog = 1203,
  // With a library that has neither 1204 nor 121, ReadString gives "Unknown flying string (UFS)
  // 1204".
  DamagedLogLines = 1204,
  LogNotImported = 1205,
  XXF000_valDtl_PrepData = 1210,
  XXF000_valDtl_WorkData = 1211,
  XXLog_valDtl_RL_RepairLOG = 1212,
  XXLog_Val_RepairObject = 1213,
  XXLog_Val_RepairSource = 1214,
  XXLog_ReadLogS = 1220,
  XXLog_ReadLogS_LogRows = 1221,
  XXLog_ReadLogS_Sources = 1222,
  XXLog_ReadLogS_Methods = 1223,
  XXLog_ReadLogS_SourceLines = 1224,
  XXLog_ReadLogS_SourceTree = 1225,
  XXLog_ReadLogS_CallTree = 1226,

  // Finding and reading its sources.
  XXLog_ProjectNotDefined = 1250,
  XXLog_FindMainInProject = 1251,
  XXLog_FindFileInProject = 1252,
  XXLog_NotOpenProject = 1253,
  XXLog_FileSourceNotDefined = 1254,
  XXF000_valDtl_ReadSource = 1260,
  XXLog_FTProcess = 1261,
  XXLog_UnknownFileSource = 1262,
  XXLog_FileSourceNotCopy = 1263,
  XXLog_FileSourceNotOpen = 1264,
  XXLog_NotFindObjectInLibrary = 1265,
  XXLog_NotFindObjectInForm = 1266,
  XXLog_MethInObjectNotFound = 1267,
  XXLog_NotFindSPInDBC = 1268,
  XXLog_ProcInDBCNotFound = 1269,
  XXF000_LogRowIsNotInSourceCode = 1270,

  // Writing a log.
  XXLog_valCreateLogFile = 1300,
  XXLog_valNotCreateLogFile = 1301,

  // Saving a profile.
  XXF000_valDtl_SaveData = 1400,
  XXLog_SaveUN = 1401,
  XXLog_SF_NCXXTY00 = 1402,
  XXLog_SavePack = 1403,
  XXLog_SavePFile = 1404,
  XXLog_SaveOFile = 1405,
  XXLog_OpenCRFile = 1406,
  XXLog_valExportFile = 1410,
  XXLog_msgExportFileF = 1411,
  ExportIsOpen = 1412,
  ExportDiffersInCase = 1413,

  // Opening a profile.
  XXLog_Open_ReadZOLFile = 1420,
  XXLog_OpenUN = 1421,
  XXLog_msgInvalidFormatZOLFile = 1422,
  XXLog_msgHigherZOLFile = 1423,
  XXLog_PackUtilNotExist = 1424,
  XXLog_PackUtilNotFound = 1425,
  XXLog_OpenUnPack = 1426,
  XXLog_OpenUPFile = 1427,
  XXLog_SF_ROXXTY00 = 1428,
  // The lookup needs no unbroken run of numbers; here 1430 follows 1428. But no two names may
  // share one: the compiler accepts that, and both would show the same text.
  XXLog_UpgradeLogRows = 1430,
  XXLog_UpgradeSources = 1431,
  XXLog_UpgradeMethods = 1432,
  XXLog_UpgradeSourceLines = 1433,
  XXLog_UpgradeSourceTree = 1434,
  XXLog_UpgradeCallTree = 1435,
  XXLog_msgAddColumnFailed = 1436,
  XXLog_UpdateSourceTree = 1437,
};

}  // namespace zol
