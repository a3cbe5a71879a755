/*
 * Computes every stream byte from its index alone, so any stretch can be produced again for
 * feeding or comparing.
 */
#include "BenchStream.h"

#include <QString>

char LineByte(qsizetype i)
{
    const qsizetype column = i % 80;
    if (column == 78)
        return '\r';
    if (column == 79)
        return '\n';
    // Each line starts one letter further on: byte 0 is 'A', byte 80 is 'B', and byte 9 is a
    // space.
    return static_cast<char>(column % 10 == 9 ? ' ' : 'A' + (i / 80 + column) % 26);
}

char PrintableByte(qsizetype i)
{
    static const QByteArray alphabet = [] {
        QByteArray bytes;
        for (int b = 0x20; b < 0x7F; ++b)
            bytes += char(b);
        for (int b = 0xC0; b <= 0xFF; ++b)
            bytes += char(b);
        return bytes;
    }();
    // The alphabet has 95 + 64 = 159 bytes, so byte 159 is a space again.
    return alphabet[i % alphabet.size()];
}

char PrintableUtf8Byte(qsizetype i)
{
    static const QByteArray alphabet = [] {
        QString characters;
        for (int c = 0x20; c < 0x7F; ++c)
            characters += QChar(c);
        for (int c = u'А'; c <= u'я'; ++c)
            characters += QChar(c);
        return characters.toUtf8();
    }();
    // The index counts bytes, not characters, so a stretch may begin or end inside a Cyrillic
    // letter.
    return alphabet[i % alphabet.size()];
}

QByteArray StreamBytes(char (*byteAt)(qsizetype), qsizetype from, qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = byteAt(from + i);
    return bytes;
}
