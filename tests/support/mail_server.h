#pragma once

#include <QProcess>
#include <string>
#include <vector>

#include "platform/path.h"

namespace zol::test {

/// A mail server on the loopback that keeps what it takes as files of a mail folder. It refuses
/// the recipients `refused` with "550 5.1.1 <address>: no such mailbox here", and with
/// `takes_nothing` every message with "554 5.6.0 no message is taken today". It stops with the
/// object.
class MailServer {
 public:
  explicit MailServer(Path folder, const std::vector<std::string>& refused = {},
                      bool takes_nothing = false);
  ~MailServer();

  int port() const { return port_; }
  /// The messages that arrived, whole.
  std::vector<std::string> Mails() const;

 private:
  bool Listening() const;

  const Path folder_;
  const int port_;
  QProcess process_;
};

}  // namespace zol::test
