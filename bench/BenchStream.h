#pragma once

#include <QByteArray>

// Byte i of an endless stream of 78-character lines ending in CR LF.
char LineByte(qsizetype i);

// Byte i of an endless stream of printable bytes, Latin and Cyrillic, never a
// line break.
char PrintableByte(qsizetype i);

// Byte i of the same characters as PrintableByte's, in UTF-8: a Cyrillic
// letter takes two bytes.
char PrintableUtf8Byte(qsizetype i);

// Bytes from..from+count of the stream byteAt describes.
QByteArray StreamBytes(char (*byteAt)(qsizetype), qsizetype from, qsizetype count);
