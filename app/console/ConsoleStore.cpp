#include "app/console/ConsoleStore.h"

#include "platform/HugePages.h"
#include "terminal/EncodedText.h"

QByteArrayView ConsoleStore::range(qsizetype start, qsizetype length) const
{
    return QByteArrayView(bytes_.constData() + start, length);
}

void ConsoleStore::append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    bytes_.append(bytes);
    // A console fed for hours holds hundreds of megabytes: page faults would
    // cost more than the copying.
    if (bytes_.capacity() != advisedCapacity_) {
        advisedCapacity_ = bytes_.capacity();
        AdviseHugePages(bytes_.constData(), static_cast<std::size_t>(advisedCapacity_));
    }
    index_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void ConsoleStore::replace(const QByteArray &bytes)
{
    bytes_ = bytes;
    index_.clear();
    index_.append(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
}

void ConsoleStore::clear()
{
    bytes_ = QByteArray();
    index_.clear();
}

qsizetype ConsoleStore::segmentStart(qsizetype segment) const
{
    return static_cast<qsizetype>(index_.segmentStart(static_cast<std::size_t>(segment)));
}

qsizetype ConsoleStore::textEnd(qsizetype segment) const
{
    return static_cast<qsizetype>(index_.textEnd(static_cast<std::size_t>(segment)));
}

bool ConsoleStore::continuesLine(qsizetype segment) const
{
    return segment > 0 && index_.breakLength(static_cast<std::size_t>(segment - 1)) == 0;
}

QString ConsoleStore::copied(qsizetype start, qsizetype length, TextEncoding encoding) const
{
    QString text(length, Qt::Uninitialized);
    const std::size_t written = ToCopiedText(encoding, bytes_.constData() + start, static_cast<std::size_t>(length),
                                             reinterpret_cast<char16_t *>(text.data()));
    text.truncate(static_cast<qsizetype>(written));
    return text;
}
