#include "reports/mail_headers.h"

#include <QByteArray>
#include <algorithm>
#include <cctype>

#include "platform/strings.h"

namespace zol::reports {
namespace {

constexpr size_t kLineLimit = 78;
/// RFC 2047 allows no longer encoded word, and this one takes UTF-8 in base 64.
constexpr size_t kLongestWord = 75;
constexpr std::string_view kWordStart = "=?UTF-8?B?";
constexpr std::string_view kWordEnd = "?=";
/// The shortest encoded word that holds any one character: four bytes in eight digits.
constexpr size_t kShortestWord = kWordStart.size() + 8 + kWordEnd.size();

/// A header made of pieces with a blank before each, folded only between them.
class Folded {
 public:
  explicit Folded(std::string_view name) : text_(std::string(name) + ":"), column_(text_.size()) {}

  /// What a piece may take after its blank and stay on this line.
  size_t room() const { return column_ + 1 < kLineLimit ? kLineLimit - column_ - 1 : 0; }

  /// The first piece of a line stays after the name even when it is too long to fit.
  void Add(std::string_view piece) {
    if (piece.size() > room() && pieces_on_line_ > 0) {
      text_ += "\r\n";
      column_ = 0;
      pieces_on_line_ = 0;
    }
    text_ += ' ';
    text_ += piece;
    column_ += 1 + piece.size();
    ++pieces_on_line_;
  }

  std::string text() && { return std::move(text_); }

 private:
  std::string text_;
  size_t column_;
  int pieces_on_line_ = 0;
};

bool IsPrintableAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; });
}

/// What a reader shows as it stands: printable ASCII that no reader could take for an encoded
/// word.
bool IsPlain(std::string_view text) {
  return IsPrintableAscii(text) && !platform::Contains(text, "=?");
}

/// Adds `text` as encoded words of whole characters, each as long as its line lets it be.
void AddEncoded(Folded& header, std::string_view text) {
  while (!text.empty()) {
    size_t room = std::min(header.room(), kLongestWord);
    // What fits in one word goes whole on the next line rather than in two: some readers take the
    // blank between two encoded words of a name for a blank of the name.
    const size_t whole = kWordStart.size() + (text.size() + 2) / 3 * 4 + kWordEnd.size();
    if (room < kShortestWord || (whole > room && whole <= kLongestWord)) room = kLongestWord;
    size_t bytes = std::min(text.size(), (room - kWordStart.size() - kWordEnd.size()) / 4 * 3);
    // A character's bytes stay together.
    const size_t most = bytes;
    while (bytes > 0 && bytes < text.size() &&
           (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
      --bytes;
    }
    if (bytes == 0) bytes = most;  // Not UTF-8: the bytes go as they come.
    const QByteArray digits = QByteArray(text.data(), qsizetype(bytes)).toBase64();
    header.Add(std::string(kWordStart) + digits.toStdString() + std::string(kWordEnd));
    text.remove_prefix(bytes);
  }
}

/// A word of a name that needs no quotes.
bool IsAtom(std::string_view word) {
  return !word.empty() && std::ranges::all_of(word, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
  });
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

void AddName(Folded& header, std::string_view name) {
  if (!IsPlain(name)) return AddEncoded(header, name);
  const std::vector<std::string_view> words = platform::Split(name, ' ');
  if (!std::ranges::all_of(words,
                           [](std::string_view word) { return word.empty() || IsAtom(word); })) {
    return header.Add(Quoted(name));
  }
  for (const std::string_view word : words) {
    if (!word.empty()) header.Add(word);
  }
}

}  // namespace

std::string TextHeader(std::string_view name, std::string_view text) {
  Folded header(name);
  if (IsPlain(text)) {
    for (const std::string_view word : platform::Split(text, ' ')) header.Add(word);
  } else {
    AddEncoded(header, text);
  }
  return std::move(header).text();
}

std::string AddressHeader(std::string_view name, const std::vector<Mailbox>& mailboxes) {
  Folded header(name);
  for (size_t i = 0; i < mailboxes.size(); ++i) {
    const std::string_view shown = platform::Trim(mailboxes[i].name);
    const std::string_view address = platform::Trim(mailboxes[i].address);
    if (!shown.empty() && shown != address) AddName(header, shown);
    header.Add("<" + std::string(address) + ">" + (i + 1 < mailboxes.size() ? "," : ""));
  }
  return std::move(header).text();
}

std::string AttachmentHeader(std::string_view file_name) {
  Folded header("Content-Disposition");
  header.Add("attachment;");
  if (IsPrintableAscii(file_name)) {
    header.Add("filename=" + Quoted(file_name));
    return std::move(header).text();
  }
  // Letters, digits and "-._~" stand as they are, every other byte as "%" and two digits.
  const std::string value =
      QByteArray(file_name.data(), qsizetype(file_name.size())).toPercentEncoding().toStdString();
  constexpr std::string_view kCharset = "UTF-8''";
  constexpr size_t kPiece = 56;  // With its parameter's name the piece keeps within its line.
  if (value.size() <= kPiece) {
    header.Add("filename*=" + std::string(kCharset) + value);
    return std::move(header).text();
  }
  size_t start = 0;
  for (int number = 0; start < value.size(); ++number) {
    size_t end = std::min(value.size(), start + kPiece);
    // "%" and its two digits stay together.
    if (end < value.size() && value[end - 1] == '%') end -= 1;
    if (end < value.size() && end >= 2 && value[end - 2] == '%') end -= 2;
    header.Add("filename*" + std::to_string(number) +
               "*=" + (number == 0 ? std::string(kCharset) : std::string()) +
               value.substr(start, end - start) + (end < value.size() ? ";" : ""));
    start = end;
  }
  return std::move(header).text();
}

}  // namespace zol::reports
