#pragma once

#include <string>
#include <vector>

#include "platform/path.h"
#include "reports/watermark.h"

namespace zol::reports {

/// The engine code of our own report writer.
inline constexpr std::string_view kBuiltIn = "BUILTIN";

/// What a job does when it runs; the numbers are those of the print dialog's choices.
enum class Output {
  DialogThenRun = -1,
  DialogOnly = 0,
  Preview = 1,
  Printer = 2,
  File = 3,
};

/// The most that a text box of the print dialogs takes: a page list, a file name, an address.
inline constexpr int kLongestEntry = 254;

/// Taken from the layout when a job leaves a setting so.
inline constexpr int kFromLayout = -99;

enum class RecipientKind { To, Copy, BlindCopy };

struct Recipient {
  std::string name;
  std::string address;
  RecipientKind kind = RecipientKind::To;

  bool operator==(const Recipient&) const = default;
};

enum class MailTransport { Smtp = 0, Desktop = 1 };
enum class Authorization { Normal = 0, Login = 1 };

/// The message that carries an exported report, and the server that takes it.
struct Email {
  std::string subject;
  std::string body;
  MailTransport transport = MailTransport::Smtp;
  std::vector<Recipient> recipients;
  Authorization authorization = Authorization::Normal;
  std::string host;
  int port = 25;
  int timeout = 30;  ///< Seconds.
  std::string login_host;
  int login_port = 587;
  int login_timeout = 30;
  std::string login_method = "md5";  ///< "md5", "auth" or "plain".
  std::string user;
  std::string password;  ///< Held in memory only, and never written anywhere.
};

/// One print: what is printed, where to, and how.
struct PrintJob {
  std::string report;        ///< The layout's name, such as "XXR000".
  bool merge_layout = true;  ///< Our layout with the translation of the language; else that alone.
  std::string language;      ///< Such as "ENGLISH".
  std::string caption;       ///< Begins the title of the preview.
  int start_page = 1;
  int end_page = 9999;
  std::string page_list;  ///< Such as "1-3,5", for an engine that takes lists; then both are 0.
  int copies = kFromLayout;
  int orientation = kFromLayout;  ///< 0 portrait, 1 landscape.
  int collate = kFromLayout;
  std::string engine{kBuiltIn};
  Output output = Output::DialogThenRun;
  std::string printer_name;  ///< Or the export target of an engine.
  std::string file;
  bool auto_open = false;
  bool to_email = false;
  Watermark watermark;
  Email email;

  Path layout_file;  ///< The working copy that the job runs, while it exists.
  bool printed = false;
  bool exported = false;
};

}  // namespace zol::reports
