#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QThread>
#include <filesystem>

#include "reports/mail.h"
#include "support/sandbox.h"

namespace zol::reports {
namespace {

using testing::HasSubstr;

/// A mail server on the loopback, which keeps what it takes as files of a mail folder.
class MailTest : public test::WithServices {
 protected:
  MailTest() : port_(FreePort()) {
    server_.start("/usr/bin/python3",
                  {"-m", "aiosmtpd", "-n", "-l", QString("127.0.0.1:%1").arg(port_), "-c",
                   "aiosmtpd.handlers.Mailbox", QString::fromStdString(In("mail").string())});
    EXPECT_TRUE(server_.waitForStarted());
    for (int tries = 0; tries < 100 && !Listening(); ++tries) QThread::msleep(50);
    email_.host = "127.0.0.1";
    email_.port = port_;
    email_.timeout = 10;
    email_.subject = "The statistics";
    email_.body = "Attached.";
    attachment_ = Write("report.pdf", "%PDF-1.4 a report");
  }
  ~MailTest() override {
    server_.kill();
    server_.waitForFinished();
  }

  static int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
  }

  bool Listening() const {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(uint16_t(port_)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const bool connected =
        connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
  }

  /// The messages that arrived, whole.
  std::vector<std::string> Mails() const {
    std::vector<std::string> mails;
    const Path folder = In("mail/new");
    if (!std::filesystem::exists(folder)) return mails;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      mails.push_back(Read(entry.path()));
    }
    return mails;
  }

  const int port_;
  QProcess server_;
  Email email_;
  Path attachment_;
};

TEST_F(MailTest, OneMailGoesToTheAddressesGivenWithTheReportAttached) {
  email_.recipients = {{"", "", RecipientKind::To},
                       {"a@example.org", " a@example.org ", RecipientKind::To},
                       {"b@example.org", "b@example.org", RecipientKind::Copy}};
  SendMail(email_, attachment_, services.texts);
  const auto mails = Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(mails[0], HasSubstr("To: <a@example.org>"));
  EXPECT_THAT(mails[0], HasSubstr("Cc: <b@example.org>"));
  EXPECT_THAT(mails[0], HasSubstr("Subject: The statistics"));
  EXPECT_THAT(mails[0], HasSubstr("application/pdf"));
  EXPECT_THAT(mails[0], HasSubstr("filename=\"report.pdf\""));
  EXPECT_THAT(mails[0], HasSubstr("JVBERi0xLjQgYSByZXBvcnQ="));  // The file, in base 64.
}

TEST_F(MailTest, NothingIsSentThatMustNotBe) {
  const auto refused = [&](const Email& email, const std::string& why) {
    EXPECT_THAT([&] { SendMail(email, attachment_, services.texts); },
                testing::ThrowsMessage<core::Refusal>(HasSubstr(why)));
  };
  Email email = email_;
  refused(email, "no recipient");
  email.recipients = {{"x", "x@example.org", RecipientKind::To}};
  email.subject = "Two\r\nBcc: victim@example.org";
  refused(email, "line break");
  email.subject = "fine";
  email.recipients[0].address = "x@example.org>\r\nRCPT TO:<y@example.org";
  refused(email, "line break");
  email.recipients[0].address = "not an address";
  refused(email, "is not valid");

  // The server offers no encryption, so the password stays with us.
  email = email_;
  email.recipients = {{"x", "x@example.org", RecipientKind::To}};
  email.authorization = Authorization::Login;
  email.login_host = "127.0.0.1";
  email.login_port = port_;
  email.user = "me";
  email.password = "secret";
  refused(email, "offers no verified encryption");
  EXPECT_THAT(Mails(), testing::IsEmpty());
}

}  // namespace
}  // namespace zol::reports
