#pragma once

#include <functional>

#include "core/texts.h"
#include "reports/print_job.h"

namespace zol::reports {

/// Sends `attachment` with the message of `email`, by SMTP or through the desktop's mail program.
/// Empty recipients are passed over. Throws `Error` naming the server or the program, or
/// `core::Refusal` for what must not be sent: no recipient, a line break in a subject or an
/// address, and a login that the server would not take over a verified encrypted connection.
///
/// The desktop's mail program is given a little while to take the message, with `while_waiting`
/// called meanwhile; one that is still open then has it.
void SendMail(const Email& email, const Path& attachment, const core::Texts& texts,
              const std::function<void()>& while_waiting = {});

/// The addresses that a message of `email` goes to, for the user to read.
std::string RecipientList(const Email& email);

/// Whom a message of `email` comes from, for the server and for its readers: the login, where the
/// server is logged in to with an address, otherwise this user at this machine.
std::string SenderAddress(const Email& email);

}  // namespace zol::reports
