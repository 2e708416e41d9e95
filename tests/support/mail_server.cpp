/*
 * Runs a Python mail server as a child process on a loopback port and reads back what it stored.
 * The constructor picks a port, writes the handler module to disk, starts the interpreter and
 * returns only once a connection succeeds, so a test can send mail at once. Mails are then read
 * straight from the folder, without asking the process.
 */
#include "support/mail_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zol::test {
namespace {

sockaddr_in Loopback(int port) {
  return {.sin_family = AF_INET,
          .sin_port = htons(uint16_t(port)),
          .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// Binding to port 0 lets the kernel choose a port, which getsockname then tells. The probe is
// closed so that the server can bind that number itself.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  const bool found = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  close(probe);
  if (!found) throw std::runtime_error("no port is free on the loopback");
  return ntohs(address.sin_port);
}

/// The server's handler: a mail folder that turns some recipients away.
constexpr std::string_view kHandler = R"(from aiosmtpd.handlers import Mailbox

class Refusing(Mailbox):
    @classmethod
    def from_cli(cls, parser, folder, takes, *refused):
        handler = cls(folder)
        handler.takes = takes == 'takes'
        handler.refused = set(refused)
        return handler

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return '550 5.1.1 <%s>: no such mailbox here' % address
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        if not self.takes:
            return '554 5.6.0 no message is taken today'
        return await super().handle_DATA(server, session, envelope)
)";

}  // namespace

MailServer::MailServer(Path folder, const std::vector<std::string>& refused, bool takes_nothing)
    : folder_(std::move(folder)), port_(FreePort()) {
  // Beside the mail folder, which the server makes only where there is none.
  const Path handler = Path(folder_).concat(".handler");
  std::filesystem::create_directories(handler);
  // The temporary stream is closed at the end of this statement, so the module is complete on disk
  // before Python imports it.
  std::ofstream(handler / "refusing.py") << kHandler;
  QStringList arguments{"-m",
                        "aiosmtpd",
                        "-n",
                        "-l",
                        QString("127.0.0.1:%1").arg(port_),
                        "-c",
                        "refusing.Refusing",
                        QString::fromStdString(folder_.string()),
                        takes_nothing ? "refuses" : "takes"};
  // The words after the class name reach from_cli in order: folder, "takes" or "refuses", then the
  // refused addresses, which must come last because *refused collects the rest.
  for (const std::string& address : refused) arguments << QString::fromStdString(address);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PYTHONPATH", QString::fromStdString(handler.string()));
  process_.setProcessEnvironment(environment);
  // Debian's interpreter, which has the server's module, whatever else the path offers.
  process_.start("/usr/bin/python3", arguments);
  if (!process_.waitForStarted()) throw std::runtime_error("the mail server does not start");
  // A started process does not listen yet, hence the polling: 200 tries with pauses of 25 ms give
  // it about five seconds.
  for (int tries = 0; tries < 200 && !Listening(); ++tries) QThread::msleep(25);
  if (!Listening()) throw std::runtime_error("the mail server does not listen");
}

MailServer::~MailServer() {
  process_.kill();
  // Waiting after the kill ensures that nothing writes to the folder once the object is gone.
  process_.waitForFinished();
}

bool MailServer::Listening() const {
  // Each call takes a new socket, since one whose connect failed is not to be used again.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port_);
  const bool connected =
      connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return connected;
}

std::vector<std::string> MailServer::Mails() const {
  std::vector<std::string> mails;
  const Path arrived = folder_ / "new";
  // Without a "new" folder the result is empty. Otherwise the order is that of the directory,
  // which is unspecified.
  if (!std::filesystem::exists(arrived)) return mails;
  for (const auto& entry : std::filesystem::directory_iterator(arrived)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    mails.push_back(text.str());
  }
  return mails;
}

}  // namespace zol::test
