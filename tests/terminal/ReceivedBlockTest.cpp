/*
 * Checks that FormReceivedBlock keeps the bytes of a read in order, drops the zeros among them and
 * stops at the given count.
 */
#include "terminal/port/ReceivedBlock.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(ReceivedBlock, ShowsEveryByteOfTheCountButZeros)
{
    // The s suffix keeps the zeros inside the literals, where a plain C string would end at the
    // first.
    struct Case {
        std::string read;
        std::string shown;
    } const cases[] = {
        {""s, ""s},       {"AB"s, "AB"s},       {"AB\0CD"s, "ABCD"s},
        {"\0AB"s, "AB"s}, {"AB\0"s, "AB"s},     {"\0"s, ""s},
        {"\0\0\0"s, ""s}, {"A\0\0B\0"s, "AB"s}, {"\r\n\xC0\xFF\x01"s, "\r\n\xC0\xFF\x01"s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormReceivedBlock(c.read.data(), c.read.size()), c.shown) << testing::PrintToString(c.read);
}

TEST(ReceivedBlock, IgnoresBytesBeyondTheCount)
{
    const std::string buffer = "ABCD";
    EXPECT_EQ(FormReceivedBlock(buffer.data(), 2), "AB");
}

TEST(ReceivedBlock, FullRead)
{
    std::string read(65535, '\0');
    // The values cycle from 1 to 255, so the first block has no zeros and must come back
    // unchanged.
    for (std::size_t i = 0; i < read.size(); ++i)
        read[i] = static_cast<char>(1 + i % 255);
    EXPECT_EQ(FormReceivedBlock(read.data(), read.size()), read);

    std::string withZeros = read;
    std::string expected;
    for (std::size_t i = 0; i < withZeros.size(); ++i) {
        // Zeros at 0, 1000 and so on up to 65000 make 66 bytes to drop.
        if (i % 1000 == 0)
            withZeros[i] = '\0';
        else
            expected += withZeros[i];
    }
    EXPECT_EQ(FormReceivedBlock(withZeros.data(), withZeros.size()), expected);
}
