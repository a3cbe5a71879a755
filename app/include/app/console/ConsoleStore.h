#pragma once
#include "terminal/ConsoleOptions.h"
#include "terminal/LineIndex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The console's bytes and the index of their lines: the one place that holds
// what was received. Everything else asks it for ranges of bytes, so that
// where they are kept can change without the view knowing.
class ConsoleStore {
public:
    qsizetype size() const { return bytes_.size(); }
    // All bytes. The copy shares the storage: hold it only briefly, or the
    // next append copies every byte once.
    QByteArray bytes() const { return bytes_; }
    QByteArrayView range(qsizetype start, qsizetype length) const;

    void append(const QByteArray &bytes);
    // Holds these bytes instead of what it held.
    void replace(const QByteArray &bytes);
    void clear();

    qsizetype segmentCount() const { return static_cast<qsizetype>(index_.segmentCount()); }
    qsizetype segmentStart(qsizetype segment) const;
    // Where the segment's text ends and its line break begins.
    qsizetype textEnd(qsizetype segment) const;
    // Whether the segment goes on with the line of the one before, which
    // was cut for its length rather than ended by a line break.
    bool continuesLine(qsizetype segment) const;

    // length bytes from start as copy gives them in the encoding: each line break as "\n".
    QString copied(qsizetype start, qsizetype length, TextEncoding encoding) const;

private:
    QByteArray bytes_;
    qsizetype advisedCapacity_ = 0;
    LineIndex index_;
};
