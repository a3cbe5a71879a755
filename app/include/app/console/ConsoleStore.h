#pragma once
#include "terminal/history/HistoryBytes.h"
#include "terminal/history/LineIndex.h"
#include "terminal/history/ReadStamps.h"
#include "terminal/options/ConsoleOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <utility>

// The console's bytes, the index of their lines and when they were read: the
// one place that holds what was received. Everything else asks it for ranges
// of bytes, so that where they are kept can change without the view knowing.
// The bytes, and all but the latest part of the index and the stamps, are in
// private files while the disk takes them (see HistoryBytes, SpilledArray);
// memory holds the rest and what is being read.
class ConsoleStore {
public:
    // The most a copy takes: a larger one would hold the window for seconds
    // and the clipboard several times its size.
    static constexpr qsizetype kCopyLimit = qsizetype(64) * 1024 * 1024;

    explicit ConsoleStore(const HistoryBytes::FileMaker &makeFile = HistoryFile::Create)
        : bytes_(makeFile), index_(LineIndex::kDefaultSegmentLimit, makeFile), stamps_(makeFile)
    {
    }

    qsizetype size() const { return static_cast<qsizetype>(bytes_.size()); }
    // Where the program's own text at the start ends: the bytes marked so,
    // which read as code page 1251 whatever the encoding, so that they read
    // right in each while the bytes themselves stay as they are.
    qsizetype ownTextEnd() const { return ownTextEnd_; }
    // All bytes held are the program's own text, until the next replace or clear.
    void markOwnText() { ownTextEnd_ = size(); }
    // All bytes, read back: costs their size in memory.
    QByteArray bytes() const;
    // Valid until the next call that is not const.
    QByteArrayView range(qsizetype start, qsizetype length);
    // Whether these are the bytes held, read back only as far as they match.
    bool holds(QByteArrayView bytes) const;
    // Where the word around offset begins and ends, as WordAround finds it
    // within the program's own text or within what follows it.
    std::pair<qsizetype, qsizetype> wordAround(qsizetype offset, TextEncoding encoding) const;
    // The bytes from start to end widened to whole characters.
    std::pair<qsizetype, qsizetype> wholeCharacters(qsizetype start, qsizetype end, TextEncoding encoding) const;

    // Says once, in a message box, when the disk takes no more.
    void append(const QByteArray &bytes);
    // Holds these bytes instead of what it held, with no stamps.
    void replace(const QByteArray &bytes);
    void clear();

    // When the bytes appended next were read; their appending tells where
    // the disk refused the stamps.
    ReadStamps &stamps() { return stamps_; }
    const ReadStamps &stamps() const { return stamps_; }

    qsizetype segmentCount() const { return static_cast<qsizetype>(index_.segmentCount()); }
    qsizetype segmentStart(qsizetype segment) const;
    // The segment holding the byte at offset: the last for the end and beyond.
    qsizetype segmentAt(qsizetype offset) const;
    // Where the segment's text ends and its line break begins.
    qsizetype textEnd(qsizetype segment) const;
    // Whether the segment goes on with the line of the one before, which
    // was cut for its length rather than ended by a line break.
    bool continuesLine(qsizetype segment) const;

    // length bytes from start as copy gives them in the encoding (the program's
    // own text in code page 1251): each line break as "\n".
    QString copied(qsizetype start, qsizetype length, TextEncoding encoding) const;

private:
    HistoryBytes bytes_;
    LineIndex index_;
    ReadStamps stamps_;
    bool toldInMemory_ = false;
    qsizetype ownTextEnd_ = 0;
};
