/*
 * Sends a message with a PDF attached, either over SMTP through libcurl or by opening it in the
 * desktop's mail program through xdg-email. SendMail collects the recipients that have an address
 * and checks the message before either way starts. The collected list holds pointers into the
 * Email, whose recipients must stay unchanged until the call ends. During an SMTP transfer libcurl
 * calls Record, which notes the server's last refusal in an Exchange; SendBySmtp reads it
 * afterwards to choose the error to throw.
 */
#include "reports/mail.h"

#include <curl/curl.h>

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

#include "core/long_operation.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "platform/identity.h"
#include "platform/strings.h"
#include "reports/desktop_programs.h"
#include "reports/mail_headers.h"

namespace zol::reports {
namespace {

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

// Blanks, commas and angle brackets are barred because the address is later put between "<" and
// ">" or listed with others after commas.
bool IsAddress(std::string_view address) {
  return address.find_first_of("<>, \t") == std::string_view::npos &&
         platform::Contains(address, "@");
}

std::vector<const Recipient*> Addressed(const Email& email) {
  std::vector<const Recipient*> recipients;
  for (const Recipient& recipient : email.recipients) {
    if (!platform::Trim(recipient.address).empty()) recipients.push_back(&recipient);
  }
  return recipients;
}

/// Header lines and addresses may carry nothing that would begin another line of the message.
void CheckMessage(const Email& email, const std::vector<const Recipient*>& recipients,
                  const core::Texts& texts) {
  if (recipients.empty()) throw core::Refusal(texts.ReadString(Text::MailNoRecipient));
  if (HasLineBreak(email.subject)) throw core::Refusal(texts.ReadString(Text::MailLineBreak));
  for (const Recipient* recipient : recipients) {
    // Tested before trimming, so even a line break at the end of an address is refused.
    if (HasLineBreak(recipient->address) || HasLineBreak(recipient->name)) {
      throw core::Refusal(texts.ReadString(Text::MailLineBreak));
    }
    const std::string_view address = platform::Trim(recipient->address);
    if (!IsAddress(address)) {
      throw core::Refusal(texts.ReadString(Text::MailBadAddress, {{"%Address%", address}}));
    }
  }
}

std::string Angled(std::string_view address) {
  return "<" + std::string(platform::Trim(address)) + ">";
}

std::string AddressList(std::string_view header, const std::vector<const Recipient*>& recipients,
                        RecipientKind kind) {
  std::vector<Mailbox> mailboxes;
  for (const Recipient* recipient : recipients) {
    if (recipient->kind == kind) mailboxes.push_back({recipient->name, recipient->address});
  }
  // Empty when nobody is of this kind, which add_header takes as a sign to leave the header out.
  return mailboxes.empty() ? std::string() : AddressHeader(header, mailboxes);
}

/// What the commonest failures of a delivery mean; none for the others.
std::optional<Reason> MailReasonOf(CURLcode result) {
  switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return Reason::MailServerUnknown;
    case CURLE_COULDNT_CONNECT:
      return Reason::MailServerUnreachable;
    case CURLE_OPERATION_TIMEDOUT:
      return Reason::MailServerSilent;
    case CURLE_LOGIN_DENIED:
      return Reason::MailLoginDenied;
    case CURLE_PEER_FAILED_VERIFICATION:
      return Reason::MailServerNotVerified;
    default:
      return std::nullopt;
  }
}

/// What a message box shows of a server's answer, which may run over many lines.
constexpr size_t kLongestReply = 500;

/// What the server last said no to, in its own words: the library gives only "RCPT failed: 550".
struct Exchange {
  std::string command;    ///< The last one sent.
  std::string reply;      ///< The last answer, its lines joined.
  bool answered = false;  ///< The last line of that answer has come.
  std::string refused_command;
  std::string refusal;

  /// The address of a recipient that was refused; empty where something else was.
  std::string_view refused_recipient() const {
    if (!platform::StartsWithIgnoringCase(refused_command, "RCPT TO:")) return {};
    // Skips the 8 characters of "RCPT TO:" and stops at ">", so parameters after the address fall
    // away.
    const std::string_view address = std::string_view(refused_command).substr(8);
    return platform::Trim(address.substr(0, address.find('>')), "< ");
  }
};

// Called by libcurl for each piece of its debug output; the data has no terminating zero, hence
// the size. Commands and answers are kept, other kinds ignored. The lines "550-No such" and "550
// user" become "550-No such 550 user", and the refusal is rewritten after each line. The return
// value must be 0.
int Record(CURL*, curl_infotype type, char* data, size_t size, void* exchange) {
  auto& last = *static_cast<Exchange*>(exchange);
  const std::string_view line = platform::TrimRight(std::string_view(data, size), "\r\n");
  if (type == CURLINFO_HEADER_OUT) {
    last.command = line;
    last.reply.clear();
    last.answered = false;
  } else if (type == CURLINFO_HEADER_IN) {
    // A message has two answers, to "DATA" and to its end; "550-" goes on in another line.
    if (last.answered) last.reply.clear();
    // A line shorter than four characters, such as a bare "250", also ends an answer.
    last.answered = line.size() < 4 || line[3] != '-';
    if (last.reply.size() >= kLongestReply) return 0;
    if (!last.reply.empty()) last.reply += ' ';
    last.reply += line.substr(0, kLongestReply);
    if (last.reply.starts_with('4') || last.reply.starts_with('5')) {
      // The command is kept with the refusal, because the next one sent overwrites last.command.
      last.refused_command = last.command;
      last.refusal = last.reply;
    }
  }
  return 0;
}

// The overloads let one deleter serve the handle, the lists and the MIME structure.
struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

void SendBySmtp(const Email& email, const std::vector<const Recipient*>& recipients,
                const Path& attachment, const core::Texts& texts) {
  const bool login = email.authorization == Authorization::Login;
  // A login has its own host, port and timeout; the other set serves a server without one.
  const std::string host(platform::Trim(login ? email.login_host : email.host));
  const int port = login ? email.login_port : email.port;
  const int timeout = login ? email.login_timeout : email.timeout;
  const Path server(host + ":" + std::to_string(port));
  if (host.empty()) throw core::Refusal(texts.ReadString(Text::MailNoServer));

  // The static makes the global set-up run once per process, on the first send. Its result is
  // kept, so after a failure each later send fails here too.
  static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialized != CURLE_OK) throw Error(server, Reason::MailLibraryFailed);
  const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) throw Error(server, Reason::MailLibraryFailed);
  CURL* c = curl.get();

  // Port 465 speaks TLS from the first byte; any other starts plain and is asked for STARTTLS.
  const std::string scheme = port == 465 ? "smtps://" : "smtp://";
  const std::string url = scheme + host + ":" + std::to_string(port);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // To libcurl a timeout of 0 means no limit, so at least one second is set.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, long(std::max(1, timeout)));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (login) {
    // A password goes only where the server has proved who it is over an encrypted line.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_USERNAME, email.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, email.password.c_str());
    // Any value but "plain" and "auth" selects CRAM-MD5.
    const char* method = email.login_method == "plain"  ? "AUTH=PLAIN"
                         : email.login_method == "auth" ? "AUTH=LOGIN"
                                                        : "AUTH=CRAM-MD5";
    curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, method);
  } else {
    // TRY goes on unencrypted where the server has no STARTTLS, whereas ALL above makes the
    // transfer fail, which is reported as MailNotEncrypted.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  }
  const std::string sender = SenderAddress(email);
  const std::string envelope_sender = Angled(sender);
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, envelope_sender.c_str());

  std::unique_ptr<curl_slist, CurlDeleter> to;
  for (const Recipient* recipient : recipients) {
    // Appending returns the head of the list, so ownership is released for the call and taken back
    // from the result. libcurl does not copy the list, so it must live until the transfer ends.
    to.reset(curl_slist_append(to.release(), Angled(recipient->address).c_str()));
  }
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, to.get());

  std::unique_ptr<curl_slist, CurlDeleter> headers;
  const auto add_header = [&](const std::string& line) {
    if (!line.empty()) headers.reset(curl_slist_append(headers.release(), line.c_str()));
  };
  add_header(AddressHeader("From", {{"", sender}}));
  // Blind copies get no header: they stand only in the envelope list built above, so the other
  // recipients do not see them.
  add_header(AddressList("To", recipients, RecipientKind::To));
  add_header(AddressList("Cc", recipients, RecipientKind::Copy));
  add_header(TextHeader("Subject", email.subject));
  add_header("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString());
  add_header("Message-ID: <" + platform::UniqueName() + "@" + platform::HostName() + ">");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  // Declared after the handle it was made from, so it is freed before the handle.
  const std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
  curl_mimepart* body = curl_mime_addpart(mime.get());
  curl_mime_data(body, email.body.c_str(), CURL_ZERO_TERMINATED);
  curl_mime_type(body, "text/plain; charset=UTF-8");
  // Seven bits and short lines, whatever the text holds and whatever the server takes.
  curl_mime_encoder(body, "quoted-printable");
  curl_mimepart* file = curl_mime_addpart(mime.get());
  // An unreadable file is reported here, before any connection is made.
  if (curl_mime_filedata(file, attachment.c_str()) != CURLE_OK) {
    throw Error(attachment, Reason::CannotAttach);
  }
  curl_mime_encoder(file, "base64");
  curl_mime_type(file, "application/pdf");
  // The 1 hands the header list to the part, which frees it with the message, so no deleter may
  // hold it.
  curl_mime_headers(
      file, curl_slist_append(nullptr, AttachmentHeader(attachment.filename().string()).c_str()),
      1);
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

  std::array<char, CURL_ERROR_SIZE> reason{};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason.data());
  Exchange last;
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Record);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &last);
  // libcurl calls the debug function only when verbose output is on.
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  const CURLcode result = curl_easy_perform(c);
  if (result == CURLE_USE_SSL_FAILED) {
    throw core::Refusal(texts.ReadString(Text::MailNotEncrypted, {{"%Server%", server.string()}}));
  }
  if (result != CURLE_OK) {
    // The causes are tried in order: a result code with a reason of its own, a refused recipient,
    // another refusal by the server, then libcurl's own text.
    const auto refused = MailReasonOf(result);
    if (refused) throw Error(server, *refused);
    const std::string_view recipient = last.refused_recipient();
    if (!recipient.empty()) {
      throw Error(Path(std::string(recipient)), Reason::MailRecipientRefused,
                  {.name = last.refusal});
    }
    if (!last.refusal.empty()) throw Error(server, Reason::MailNotTaken, {.name = last.refusal});
    // The library's own words, which it has in English alone.
    throw Error(server, Reason::MailNotTaken,
                {.name = reason[0] != 0 ? reason.data() : curl_easy_strerror(result)});
  }
}

/// The desktop's mail program opens a message for the user to check and send.
void SendByDesktop(const Email& email, const std::vector<const Recipient*>& recipients,
                   const Path& attachment, const std::function<void()>& while_waiting) {
  // It takes no empty text for an option.
  std::vector<std::string> arguments{"--utf8"};
  if (!email.subject.empty()) arguments.insert(arguments.end(), {"--subject", email.subject});
  if (!email.body.empty()) arguments.insert(arguments.end(), {"--body", email.body});
  arguments.insert(arguments.end(), {"--attach", attachment.string()});
  for (const Recipient* recipient : recipients) {
    // An address without an option before it is a main recipient, so the option must come directly
    // before its address.
    if (recipient->kind == RecipientKind::Copy) arguments.emplace_back("--cc");
    if (recipient->kind == RecipientKind::BlindCopy) arguments.emplace_back("--bcc");
    arguments.emplace_back(platform::Trim(recipient->address));
  }
  RunDesktopProgram(
      {"xdg-email", arguments},
      {Reason::MailProgramNotStarted, Reason::MailProgramNotSetUp, Reason::MailProgramFailed},
      while_waiting);
}

}  // namespace

// The login name serves as sender when it is an address. Otherwise it is the local user at this
// host, with a fixed name when the user's is empty.
std::string SenderAddress(const Email& email) {
  const std::string_view user = platform::Trim(email.user);
  if (email.authorization == Authorization::Login && IsAddress(user)) return std::string(user);
  const std::string name = platform::UserName();
  return (name.empty() ? std::string("quorvel") : name) + "@" + platform::HostName();
}

// Only the desktop way is given while_waiting; the SMTP transfer blocks until it ends or times
// out.
void SendMail(const Email& email, const Path& attachment, const core::Texts& texts,
              const std::function<void()>& while_waiting) {
  const std::vector<const Recipient*> recipients = Addressed(email);
  CheckMessage(email, recipients, texts);
  if (email.transport == MailTransport::Desktop) {
    return SendByDesktop(email, recipients, attachment, while_waiting);
  }
  SendBySmtp(email, recipients, attachment, texts);
}

// Includes blind copies and skips recipients without an address; empty when nobody is left.
std::string RecipientList(const Email& email) {
  std::string list;
  for (const Recipient* recipient : Addressed(email)) {
    list.append(list.empty() ? "" : ", ").append(platform::Trim(recipient->address));
  }
  return list;
}

}  // namespace zol::reports
