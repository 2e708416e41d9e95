/*
 * Notes each damaged row at once and keeps just the count and the first row for the closing
 * warning, so `Tell` belongs after the last `Add`.
 */
#include "import/damaged_lines.h"

namespace zol::import {

void DamagedLines::Add(std::uint64_t row) {
  // The count is compared before it grows, so only the first call sets `first_`.
  if (count_++ == 0) first_ = row;
  services_.log.Note(services_.texts.ReadString(
                         note_, {{"%File%", file_.native()}, {"%LINENO%", std::to_string(row)}}) +
                     "\r\n");
}

void DamagedLines::Tell(std::uint64_t lines, const std::string& more) const {
  if (count_ == 0) return;
  // No line is said to have been read where none was.
  const Text text = count_ < lines ? Text::DamagedLogLines : Text::AllLinesDamaged;
  const std::string told = services_.texts.ReadString(text, {{"%File%", file_.native()},
                                                             {"%Count%", std::to_string(count_)},
                                                             {"%LINENO%", std::to_string(first_)}});
  services_.log.Warn(more.empty() ? told : told + " " + more);
}

}  // namespace zol::import
