#include "reports/mail.h"
#include "support/mail_server.h"
#include "support/sandbox.h"

namespace zol::reports {
namespace {

using testing::HasSubstr;

class MailTest : public test::WithServices {
 protected:
  MailTest() {
    email_.host = "127.0.0.1";
    email_.port = server_.port();
    email_.timeout = 10;
    email_.subject = "The statistics";
    email_.body = "Attached.";
    attachment_ = Write("report.pdf", "%PDF-1.4 a report");
  }

  std::vector<std::string> Mails() const { return server_.Mails(); }

  test::MailServer server_{In("mail")};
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
  email.login_port = server_.port();
  email.user = "me";
  email.password = "secret";
  refused(email, "offers no verified encryption");
  EXPECT_THAT(Mails(), testing::IsEmpty());
}

}  // namespace
}  // namespace zol::reports
