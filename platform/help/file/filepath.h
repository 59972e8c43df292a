// File names as the viewer carries them. A name is bytes to the system and
// need not be UTF-8; as text, each byte that is not part of a UTF-8 sequence
// stands as the code unit U+DC80 + its value (a lone surrogate, which no
// decoded text holds), so that the text gives back the very bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace plmr::help {

QString pathFromBytes(const QByteArray& bytes);
QByteArray pathToBytes(const QString& path);
// The current directory as the system's bytes; empty when it cannot be had.
QByteArray currentFolder();

} // namespace plmr::help
