#pragma once

#include "core/texts.h"
#include "reports/print_job.h"

namespace zol::reports {

/// Sends `attachment` with the message of `email`, by SMTP or through the desktop's mail program.
/// Empty recipients are passed over. Throws `Error` naming the server or the program, or
/// `core::Refusal` for what must not be sent: no recipient, a line break in a subject or an
/// address, and a login that the server would not take over a verified encrypted connection.
void SendMail(const Email& email, const Path& attachment, const core::Texts& texts);

/// Whom a message of `email` comes from, for the server and for its readers: the login, where the
/// server is logged in to with an address, otherwise this user at this machine.
std::string SenderAddress(const Email& email);

}  // namespace zol::reports
