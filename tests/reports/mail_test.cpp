/*
 * Sends reports by mail to a test server on this machine, and through a script that takes the
 * place of the desktop's mail program, then looks at what arrived. The fixture gives each test a
 * running server, an email that points at it and a small attachment; tests change that email and
 * call SendMail. Where encoding matters, the mails go through Python's mail parser, so the headers
 * are judged by a reader that shares no code with their writer. The other tests check who the
 * sender is, how refusals are worded and that a refused mail never reaches the server.
 */
#include "reports/mail.h"
#include "core/explain.h"
#include "platform/environment.h"
#include "platform/strings.h"
#include "reports/mail_headers.h"
#include "support/mail_server.h"
#include "support/sandbox.h"

namespace zol::reports {
namespace {

using testing::HasSubstr;

class MailTest : public test::WithServices {
 protected:
  // The members are initialised before this body runs, so the server already has its port when the
  // email is pointed at it.
  MailTest() {
    email_.host = "127.0.0.1";
    email_.port = server_.port();
    email_.timeout = 10;
    email_.subject = "The statistics";
    email_.body = "Attached.";
    attachment_ = Write("report.pdf", "%PDF-1.4 a report");
  }

  std::vector<std::string> Mails() const { return server_.Mails(); }

  /// What the mail parser of Python reads in each of `mails`: a line for each of its senders,
  /// recipients and subject, decoded, and for each fault that it finds; the names of the files
  /// attached; the text.
  test::Strings AsPythonReadsThem(const std::vector<std::string>& mails) const {
    // The script prints the fields in its own fixed order and skips absent ones, so expected lists
    // must follow that order. Faults come out as lines too, so an exact comparison also proves
    // that there are none. The text is printed only for a multipart mail, which lets bare headers
    // be read as well.
    test::Strings arguments{"-c", R"(
import email, email.policy, sys
out = []
for name in sys.argv[1:]:
    m = email.message_from_binary_file(open(name, 'rb'), policy=email.policy.default)
    for field in ('From', 'X-MailFrom', 'X-RcptTo', 'To', 'Cc', 'Subject'):
        h = m[field]
        if h is None:
            continue
        if hasattr(h, 'addresses'):
            value = ', '.join((a.display_name + ' ' if a.display_name else '') +
                              '<' + a.addr_spec + '>' for a in h.addresses)
        else:
            value = str(h)
        out.append(field + ': ' + value)
        out += ['fault: ' + type(d).__name__ for d in h.defects]
    out += ['fault: ' + type(d).__name__ for d in m.defects]
    out += ['file: ' + part.get_filename() for part in m.iter_attachments()]
    if m.is_multipart():
        out.append('text: ' + m.get_body(('plain',)).get_content())
sys.stdout.buffer.write('\n'.join(out).encode())
)"};
    for (size_t i = 0; i < mails.size(); ++i) {
      // Python gets the mails as files, since a mail can hold line breaks and bytes that do not
      // suit an argument.
      arguments.push_back(Write("mail" + std::to_string(i) + ".eml", mails[i]).string());
    }
    const std::string output = OutputOf("/usr/bin/python3", arguments);
    test::Strings lines;
    // The pieces are views into the output, which ends with this function, so they are copied into
    // strings.
    for (const std::string_view line : platform::SplitLines(output)) lines.emplace_back(line);
    return lines;
  }

  test::MailServer server_{In("mail")};
  Email email_;
  Path attachment_;
};

TEST_F(MailTest, OneMailGoesToTheAddressesGivenWithTheReportAttached) {
  // An entry without an address is passed over, blanks around an address are trimmed, and a name
  // that only repeats the address is not shown as a name.
  email_.recipients = {{"", "", RecipientKind::To},
                       {"a@example.org", " a@example.org ", RecipientKind::To},
                       {"b@example.org", "b@example.org", RecipientKind::Copy}};
  SendMail(email_, attachment_, services.texts);
  const auto mails = Mails();
  // All recipients share one mail; there is no copy sent for each.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(mails[0], HasSubstr("To: <a@example.org>"));
  EXPECT_THAT(mails[0], HasSubstr("Cc: <b@example.org>"));
  EXPECT_THAT(mails[0], HasSubstr("Subject: The statistics"));
  EXPECT_THAT(mails[0], HasSubstr("application/pdf"));
  EXPECT_THAT(mails[0], HasSubstr("filename=\"report.pdf\""));
  EXPECT_THAT(mails[0], HasSubstr("JVBERi0xLjQgYSByZXBvcnQ="));  // The file, in base 64.
}

TEST_F(MailTest, ServersAndReadersTakeTheSenderTheNamesAndTheCzechTextAsTheyWereWritten) {
  email_.subject = "Přehled průběhu – žluťoučký kůň úpěl ďábelské ódy nad statistikou řádků";
  // The blanks at the start and a word of 120 letters, longer than a line should be, must both
  // come through the encoding of the text unchanged.
  email_.body = std::string(3, ' ') + "Posílám přehled, " + std::string(120, 'x') + " – díky.";
  // The comma in the second name would part it into two addresses if it were written bare. The
  // last recipient may be known to the envelope only.
  email_.recipients = {{"Jan Novák", "jan@example.org", RecipientKind::To},
                       {"Dvořák, Antonín", "antonin@example.org", RecipientKind::To},
                       {"eva@example.org", "eva@example.org", RecipientKind::Copy},
                       {"Skrytý", "skryty@example.org", RecipientKind::BlindCopy}};
  const Path attachment = Write("přehled průběhu.pdf", "%PDF-1.4 a report");
  SendMail(email_, attachment, services.texts);
  const auto mails = Mails();
  ASSERT_EQ(mails.size(), 1u);
  // This email has no login, so the sender is the present user at this host.
  const std::string sender = platform::UserName() + "@" + platform::HostName();
  // The envelope, which the server notes as X-MailFrom and X-RcptTo, names all four recipients,
  // while To and Cc together show three.
  EXPECT_THAT(
      AsPythonReadsThem(mails),
      testing::ElementsAre(
          "From: <" + sender + ">", "X-MailFrom: " + sender,
          "X-RcptTo: jan@example.org, antonin@example.org, eva@example.org, skryty@example.org",
          "To: Jan Novák <jan@example.org>, Dvořák, Antonín <antonin@example.org>",
          "Cc: <eva@example.org>", "Subject: " + email_.subject, "file: přehled průběhu.pdf",
          "text: " + email_.body));
  EXPECT_THAT(mails[0], testing::Not(HasSubstr("Skryt")));  // A blind copy shows no name.
}

// The subjects range from plain text that only needs folding to one that looks like an encoded
// word, which must be encoded itself or a reader would decode it. The emoji take four bytes each
// in UTF-8, so a long row of them must be split between characters, not inside one.
TEST_F(MailTest, HeadersReadBackExactlyAndKeepTheirLinesShort) {
  const struct {
    const char* subject;
    std::vector<Recipient> to;
  } cases[] = {
      {"Statistics", {{"", "a@example.org"}}},
      {"The statistics of the nightly run of the order import, with the slowest lines first and "
       "the analysis",
       {{"Eva Lang", "eva@example.org"},
        {"", "b@example.org"},
        {"c@example.org", "c@example.org"}}},
      {"Čas", {{"Čeněk Šťastný", "cenek@example.org"}}},
      {"Nejpomalejší řádky: ~ 40 % času v proceduře calc() – ověřte prosím, zda je to očekávané "
       "chování",
       {{"Řehoř \"Ř\" Žďárský (vedoucí)", "rehor@example.org"},
        {"O'Brien, Seán", "s@example.org"}}},
      {"=?UTF-8?B?eA==?= is not a word of ours", {{"a \"quoted\" \\ name", "q@example.org"}}},
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", {{"😀", "e@example.org"}}},
  };
  std::vector<std::string> mails;
  test::Strings expected;
  for (const auto& [subject, to] : cases) {
    std::vector<Mailbox> mailboxes;
    std::string shown;
    for (const Recipient& recipient : to) {
      mailboxes.push_back({recipient.name, recipient.address});
      // Mirrors the rule of the headers: a name that is empty or equal to the address is left out.
      const bool named = !recipient.name.empty() && recipient.name != recipient.address;
      if (!shown.empty()) shown += ", ";
      shown += (named ? recipient.name + " " : "") + "<" + recipient.address + ">";
    }
    // The second line break leaves an empty line, which ends the headers for the parser.
    mails.push_back(AddressHeader("To", mailboxes) + "\r\n" + TextHeader("Subject", subject) +
                    "\r\n\r\n");
    for (const std::string_view line : platform::SplitLines(mails.back())) {
      // Mail's customary limit of 78 characters to a line, without its line break.
      EXPECT_LE(line.size(), 78u) << line;
      EXPECT_FALSE(line.starts_with("  ")) << line;  // Folded once, at a blank.
    }
    expected.push_back("To: " + shown);
    expected.push_back(std::string("Subject: ") + subject);
  }
  EXPECT_EQ(AsPythonReadsThem(mails), expected);
}

// Only a login that is a bare address, after trimming, can serve as the sender. A plain name, an
// address with a name before it, or any user without Authorization::Login falls back to this user
// at this host.
TEST_F(MailTest, TheSenderIsTheLoginWhereThatIsAnAddressAndElseThisUserHere) {
  const std::string here = platform::UserName() + "@" + platform::HostName();
  const struct {
    Authorization authorization;
    const char* user;
    std::string sender;
  } cases[] = {
      {Authorization::Login, " me@example.org ", "me@example.org"},
      {Authorization::Login, "me", here},
      {Authorization::Login, "me <me@example.org>", here},
      {Authorization::Normal, "me@example.org", here},
  };
  for (const auto& [authorization, user, sender] : cases) {
    Email email;
    email.authorization = authorization;
    email.user = user;
    EXPECT_EQ(SenderAddress(email), sender) << user;
  }
  // The fallback must itself have the form of an address: one @ with something on both sides and
  // no blanks.
  EXPECT_THAT(here, testing::MatchesRegex("[^@ ]+@[^@ ]+"));
}

TEST_F(MailTest, ARefusalIsToldInTheUsersLanguageWithTheServersOwnReply) {
  const core::Texts czech = core::Texts::Load(ZOL_PROGRAM_FOLDER "/Lang/Czech/ZOL.app");
  const std::string nobody = "550 5.1.1 <nobody@example.org>: no such mailbox here";
  const std::string nothing = "554 5.6.0 no message is taken today";
  const struct {
    bool takes_nothing;
    const core::Texts* texts;
    std::string said;
  } cases[] = {
      {false, &services.texts,
       "The mail server refused the recipient nobody@example.org and answered: " + nobody},
      {false, &czech, "Poštovní server odmítl adresáta nobody@example.org a odpověděl: " + nobody},
      {true, &services.texts, "did not take the message: " + nothing},
      {true, &czech, "zprávu nepřijal: " + nothing},
  };
  for (const auto& [takes_nothing, texts, said] : cases) {
    const test::MailServer server(In("refusing"), {"nobody@example.org"}, takes_nothing);
    email_.port = server.port();
    // When the message is to be refused, the second recipient must be one that the server accepts,
    // or the exchange would end before the message is offered.
    email_.recipients = {
        {"", "a@example.org", RecipientKind::To},
        {"Nobody", takes_nothing ? "b@example.org" : "nobody@example.org", RecipientKind::Copy}};
    try {
      SendMail(email_, attachment_, *texts);
      ADD_FAILURE() << "sent: " << said;
    } catch (const Error& error) {
      // Comparing the end of the text pins the server's reply as the last thing told, word for
      // word and untranslated in both languages.
      EXPECT_THAT(core::Explain(error, *texts), testing::EndsWith(said));
      EXPECT_THAT(core::Explain(error, *texts), testing::Not(HasSubstr("failed")));
    }
    EXPECT_THAT(server.Mails(), testing::IsEmpty()) << said;
  }
}

TEST_F(MailTest, NothingIsSentThatMustNotBe) {
  const auto refused = [&](const Email& email, const std::string& why) {
    EXPECT_THAT([&] { SendMail(email, attachment_, services.texts); },
                testing::ThrowsMessage<core::Refusal>(HasSubstr(why)));
  };
  // Works on a copy and mends each fault before making the next, so that every refusal can only
  // come from the fault just put in.
  Email email = email_;
  refused(email, "no recipient");
  email.recipients = {{"x", "x@example.org", RecipientKind::To}};
  // A line break inside the subject would end that header and let the rest stand as a header of
  // its own.
  email.subject = "Two\r\nBcc: victim@example.org";
  refused(email, "line break");
  email.subject = "fine";
  // In an address the line break would end the command to the server and begin another one.
  email.recipients[0].address = "x@example.org>\r\nRCPT TO:<y@example.org";
  refused(email, "line break");
  email.recipients[0].address = "not an address";
  refused(email, "is not valid");

  // The server offers no encryption, so the password stays with us.
  email = email_;
  email.recipients = {{"x", "x@example.org", RecipientKind::To}};
  email.authorization = Authorization::Login;
  email.login_host = "127.0.0.1";
  email.login_port = server_.port();
  email.user = "me";
  email.password = "secret";
  refused(email, "offers no verified encryption");
  // None of the calls above may have delivered anything, including the last, where the address and
  // text were in order.
  EXPECT_THAT(Mails(), testing::IsEmpty());
}

// The desktop's program, here a script in its place that notes its arguments and ends as told.
TEST_F(MailTest, TheDesktopsMailProgramGetsNoEmptyOptionAndSaysWhenItDidNotTakeTheMail) {
  const Path tools = In("tools");
  std::filesystem::create_directories(tools);
  // The path now holds nothing but this folder, so the script can use only what the shell has
  // built in, and sleep is called by its full path.
  SetEnvironment("PATH", tools.native());
  const Path program = tools / "xdg-email";
  const Path noted = In("arguments");
  const auto install = [&](const std::string& then) {
    // The shell's printf repeats its format for each argument, so every argument lands in brackets
    // of its own and an empty one would show as [].
    Write(program, "#!/bin/sh\nprintf '[%s]' \"$@\" >" + noted.native() + "\n" + then + "\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  };
  email_.transport = MailTransport::Desktop;
  email_.recipients = {{"", "a@example.org", RecipientKind::To},
                       {"", "b@example.org", RecipientKind::Copy}};
  // The attachment comes before the recipients; the To address stands bare and the copy follows
  // its own option.
  const std::string address_and_file =
      "[--attach][" + attachment_.native() + "][a@example.org][--cc][b@example.org]";
  const struct {
    std::string subject;
    std::string body;
    std::string then;
    std::string arguments;
    std::string failure;  ///< What the user reads; empty where the mail was taken.
  } cases[] = {
      {"", "", "exit 0", "[--utf8]" + address_and_file, ""},
      {"The statistics", "", "exit 0", "[--utf8][--subject][The statistics]" + address_and_file,
       ""},
      {"", "Attached.", "exit 0", "[--utf8][--body][Attached.]" + address_and_file, ""},
      {"S", "", "exit 3", "", "xdg-email found no mail program set up on this desktop."},
      {"S", "", "exit 4", "", "The mail program xdg-email ended with the code 4."},
      // One that stays open has the message.
      {"S", "", "exec /bin/sleep 6 </dev/null >/dev/null 2>&1", "", ""},
  };
  int waits = 0;
  // Gives the text that the user would read, or nothing when the mail was taken, so both outcomes
  // compare with one field. The callback counts how often SendMail lets events run while it waits.
  const auto failure = [&] {
    try {
      SendMail(email_, attachment_, services.texts, [&] { ++waits; });
      return std::string();
    } catch (const Error& error) {
      return core::Explain(error, services.texts);
    }
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.then + " " + test.subject);
    install(test.then);
    email_.subject = test.subject;
    email_.body = test.body;
    waits = 0;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(failure(), test.failure);
    // Only the cases that are about the options name the expected arguments.
    if (!test.arguments.empty()) {
      EXPECT_EQ(Read(noted), test.arguments);
    }
    // The last script sleeps for 6 seconds, so staying under 5 shows that SendMail stops waiting
    // for a program that remains open and counts the mail as taken.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    if (test.then.starts_with("exec")) {
      EXPECT_GT(waits, 10);  // Events went on meanwhile.
    }
  }
  // With the script gone the path holds no such program, and the failure to start is told with the
  // system's reason.
  std::filesystem::remove(program);
  EXPECT_EQ(failure(),
            "The mail program xdg-email cannot be started. There is no such file or folder.");
}

}  // namespace
}  // namespace zol::reports
