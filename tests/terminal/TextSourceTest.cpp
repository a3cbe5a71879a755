// A text on its way out: line breaks made what the setting says, characters
// in the chosen encoding, whatever the chunks it is read in.
#include "terminal/send/TextSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Hands over the given pieces one by one, as a file read in chunks.
class Pieces : public SendSource {
public:
    explicit Pieces(std::vector<std::string> pieces) : pieces_(std::move(pieces))
    {
        for (const std::string &piece : pieces_)
            size_ += piece.size();
    }
    bool next(Chunk &chunk) override
    {
        if (at_ == pieces_.size())
            return false;
        chunk = {pieces_[at_], pieces_[at_].size()};
        ++at_;
        return true;
    }
    DWORD error() const override { return 0; }
    std::uint64_t size() const override { return size_; }

private:
    std::vector<std::string> pieces_;
    std::size_t at_ = 0;
    std::uint64_t size_ = 0;
};

std::string SendAll(std::vector<std::string> pieces, LineEnding ending, TextEncoding encoding = TextEncoding::Utf8)
{
    TextSource text(std::make_unique<Pieces>(std::move(pieces)), ending, encoding);
    std::string out;
    std::uint64_t source = 0;
    SendSource::Chunk chunk;
    while (text.next(chunk)) {
        out += chunk.bytes;
        source += chunk.sourceBytes;
    }
    EXPECT_EQ(source, text.size());
    return out;
}

struct EndingCase {
    LineEnding ending;
    std::string expected;
};

TEST(TextSource, EveryKindOfBreakBecomesTheChosenOne)
{
    const std::string text = "a\r\nb\nc\rd\n\re";
    const EndingCase cases[] = {
        {LineEnding::AsFile, text},
        {LineEnding::Cr, "a\rb\rc\rd\r\re"},
        {LineEnding::Lf, "a\nb\nc\nd\n\ne"},
        {LineEnding::CrLf, "a\r\nb\r\nc\r\nd\r\n\r\ne"},
    };
    for (const EndingCase &c : cases) {
        EXPECT_EQ(SendAll({text}, c.ending), c.expected) << int(c.ending);
        // Split between every two bytes, a CR LF and a character still read as one.
        std::vector<std::string> bytes;
        for (const char byte : text)
            bytes.emplace_back(1, byte);
        EXPECT_EQ(SendAll(bytes, c.ending), c.expected) << int(c.ending);
    }
}

TEST(TextSource, ACrAtTheVeryEndIsABreak)
{
    EXPECT_EQ(SendAll({"a\r"}, LineEnding::CrLf), "a\r\n");
    EXPECT_EQ(SendAll({"a", "\r"}, LineEnding::Lf), "a\n");
}

TEST(TextSource, CharactersGoInTheChosenEncodingAndStrayBytesAsTheyAre)
{
    const std::string privet = "\xd0\x9f\xd1\x80\xd0\xb8"; // "При" in UTF-8
    EXPECT_EQ(SendAll({privet}, LineEnding::AsFile, TextEncoding::Cp1251), "\xcf\xf0\xe8");
    EXPECT_EQ(SendAll({privet}, LineEnding::AsFile, TextEncoding::Koi8r), "\xf0\xd2\xc9");
    EXPECT_EQ(SendAll({privet.substr(0, 3), privet.substr(3)}, LineEnding::AsFile, TextEncoding::Cp866),
              "\x8f\xe0\xa8");
    EXPECT_EQ(SendAll({privet}, LineEnding::AsFile, TextEncoding::Utf8), privet);
    // A text already in code page 1251 is no UTF-8: its bytes reach the device unchanged.
    EXPECT_EQ(SendAll({"\xcf\xf0\xe8\n"}, LineEnding::CrLf, TextEncoding::Cp1251), "\xcf\xf0\xe8\r\n");
    // A character cut off at the end of the text.
    EXPECT_EQ(SendAll({"x\xd0"}, LineEnding::AsFile, TextEncoding::Cp1251), "x\xd0");
}

} // namespace
