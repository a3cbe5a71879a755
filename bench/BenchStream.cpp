#include "BenchStream.h"

char LineByte(qsizetype i)
{
    const qsizetype column = i % 80;
    if (column == 78)
        return '\r';
    if (column == 79)
        return '\n';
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
    return alphabet[i % alphabet.size()];
}

QByteArray StreamBytes(char (*byteAt)(qsizetype), qsizetype from, qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = byteAt(from + i);
    return bytes;
}
