/*
 * Computes SHA-1 digests and makes random identities, names and bytes with Qt's generators.
 */
#include "platform/identity.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <vector>

namespace zol::platform {

Digest Sha1(std::string_view bytes) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(QByteArrayView(bytes.data(), std::ssize(bytes)));
  Digest digest;
  std::ranges::copy(hash.resultView(), digest.begin());
  return digest;
}

std::string GetGuid() { return QUuid::createUuid().toString().toUpper().toStdString(); }

std::string UniqueName() {
  const quint64 number = QRandomGenerator::system()->generate64();
  // Small numbers have fewer digits, so zeros on the left keep the length at 16.
  return QByteArray::number(number, 16).rightJustified(16, '0').toStdString();
}

std::string RandomBytes(size_t count) {
  // Rounds up to whole words: 5 bytes take 2 words, of which the last 3 bytes are dropped.
  std::vector<quint32> words((count + 3) / 4);
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  std::string bytes(count, '\0');
  std::memcpy(bytes.data(), words.data(), count);
  return bytes;
}

}  // namespace zol::platform
