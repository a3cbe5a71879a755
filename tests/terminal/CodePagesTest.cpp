#include "terminal/text/CodePages.h"

#include "terminal/keys/KeyBytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <set>
#include <vector>

namespace {

// glibc's own table of a code page, one byte at a time.
class IconvTable {
public:
    explicit IconvTable(const char *codePage) : cd_(iconv_open("UTF-32LE", codePage)) {}
    ~IconvTable()
    {
        if (isOpen())
            iconv_close(cd_);
    }
    IconvTable(const IconvTable &) = delete;
    IconvTable &operator=(const IconvTable &) = delete;

    bool isOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The byte's character, or 0 where the code page has none.
    char32_t character(unsigned char byte) const
    {
        char in = static_cast<char>(byte);
        unsigned char out[4] = {};
        char *inAt = &in;
        char *outAt = reinterpret_cast<char *>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) || outLeft != 0)
            return 0;
        return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
    }

private:
    iconv_t cd_;
};

} // namespace

// Every byte of each table against glibc's; a byte the code page leaves
// unassigned is the C1 control of the same value.
TEST(CodePages, EveryByteIsTheCharacterIconvGivesIt)
{
    const struct {
        TextEncoding encoding;
        const char *codePage;
        std::vector<int> unassigned;
    } pages[] = {
        {TextEncoding::Cp1251, "CP1251", {0x98}},
        {TextEncoding::Koi8r, "KOI8-R", {}},
        {TextEncoding::Cp866, "CP866", {}},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.codePage);
        const IconvTable reference(page.codePage);
        ASSERT_TRUE(reference.isOpen());
        std::vector<int> unassigned;
        for (int b = 0; b < 256; ++b) {
            const char32_t expected = reference.character(static_cast<unsigned char>(b));
            if (expected == 0 && b != 0)
                unassigned.push_back(b);
            EXPECT_EQ(char32_t(CodePageCharacter(page.encoding, static_cast<unsigned char>(b))),
                      expected != 0 ? expected : char32_t(b))
                << std::hex << b;
        }
        EXPECT_EQ(unassigned, page.unassigned);
    }
}

// Every byte is a character of its own, and typing that character sends the byte.
TEST(CodePages, EveryByteRoundTrips)
{
    for (const TextEncoding encoding : {TextEncoding::Cp1251, TextEncoding::Koi8r, TextEncoding::Cp866}) {
        std::set<char16_t> characters;
        for (int b = 0; b < 256; ++b) {
            const char16_t character = CodePageCharacter(encoding, static_cast<unsigned char>(b));
            characters.insert(character);
            EXPECT_EQ(CodePageByte(encoding, character), b) << int(encoding) << " " << b;
            EXPECT_EQ(CharacterBytes(character, encoding), std::string(1, static_cast<char>(b)));
        }
        EXPECT_EQ(characters.size(), 256u);
        EXPECT_TRUE(IsSingleByte(encoding));
    }
    EXPECT_FALSE(IsSingleByte(TextEncoding::Utf8));
}
