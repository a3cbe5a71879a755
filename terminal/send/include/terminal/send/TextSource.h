#pragma once
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/SendOptions.h"
#include "terminal/send/SendSource.h"

#include <memory>

// A text read as UTF-8 and sent in the chosen encoding, its line breaks (CR LF,
// a lone LF, a lone CR) made what lineEnding says. A byte that starts no
// well-formed UTF-8 character goes as it is, so a text already in the
// encoding reaches the device unchanged.
class TextSource : public SendSource {
public:
    TextSource(std::unique_ptr<SendSource> raw, LineEnding lineEnding, TextEncoding encoding);

    bool next(Chunk &chunk) override;
    DWORD error() const override { return raw_->error(); }
    std::uint64_t size() const override { return raw_->size(); }

private:
    void convert(const std::string &in, bool last, std::string &out);

    std::unique_ptr<SendSource> raw_;
    LineEnding lineEnding_;
    TextEncoding encoding_;
    // The start of a character or a CR LF that the next chunk may finish.
    std::string carried_;
    bool ended_ = false;
};
