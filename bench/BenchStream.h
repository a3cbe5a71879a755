#pragma once

#include <QByteArray>

// Byte i of an endless stream of 78-character lines ending in CR LF.
char lineByte(qsizetype i);

// Byte i of an endless stream of printable bytes, Latin and Cyrillic, never a
// line break.
char printableByte(qsizetype i);

// Bytes from..from+count of the stream byteAt describes.
QByteArray streamBytes(char (*byteAt)(qsizetype), qsizetype from, qsizetype count);
