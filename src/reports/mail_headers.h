#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The header lines of a message as mail servers and readers take them. A text that is not plain
/// ASCII is written in encoded words of UTF-8 (RFC 2047), and a line is folded, with a line break
/// and a blank, before it would grow beyond 78 characters. A line break ends no result: the caller
/// adds the last one.
namespace zol::reports {

/// "Name: text", for a text that is read as it stands, such as a subject.
std::string TextHeader(std::string_view name, std::string_view text);

/// One address of an address header, with the name that a reader shows for it; an empty name, or
/// one that is the address again, shows nothing.
struct Mailbox {
  std::string_view name;
  std::string_view address;
};

/// "Name: Jan Novák <jan@example.org>, <eva@example.org>", the names quoted or encoded as they
/// need.
std::string AddressHeader(std::string_view name, const std::vector<Mailbox>& mailboxes);

/// "Content-Disposition: attachment; filename=..." for a file of that name; a name that is not
/// plain ASCII goes in the parameters of RFC 2231, in pieces that keep the lines short.
std::string AttachmentHeader(std::string_view file_name);

}  // namespace zol::reports
