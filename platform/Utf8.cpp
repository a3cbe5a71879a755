/*
 * Decodes, scans and encodes UTF-8 by way of one table of lead bytes. LeadOf gives the length and
 * the second byte's range, and FittingBytes measures how far the bytes at hand keep to them.
 * Decoding demands the full length, while the search for an incomplete tail accepts a shorter run
 * that reaches the end of the buffer.
 */
#include "platform/Utf8.h"

namespace {

// The bytes a sequence with this lead byte takes (0: none begins with it),
// and the range its second byte must lie in, so that no sequence is overlong,
// a surrogate or beyond U+10FFFF.
struct Lead {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

Lead LeadOf(unsigned char byte)
{
    if (byte < 0x80)
        return {1, 0, 0};
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only encode characters below
    // U+0080, which take one byte.
    if (byte < 0xC2)
        return {0, 0, 0};
    if (byte < 0xE0)
        return {2, 0x80, 0xBF};
    // E0 80 to E0 9F would encode values below U+0800, which fit two bytes.
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    // ED A0 would begin the surrogates at U+D800.
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte < 0xF0)
        return {3, 0x80, 0xBF};
    // A second byte below 0x90 would give a value under U+10000, which fits three bytes.
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte < 0xF4)
        return {4, 0x80, 0xBF};
    // F4 8F BF BF is U+10FFFF, the last character there is.
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many of the count bytes fit the sequence their first byte begins, up to its length.
std::size_t FittingBytes(const unsigned char *bytes, std::size_t count, const Lead &lead)
{
    // The count is tested before bytes[1] is read. A valid lead whose second byte is absent or out
    // of range still fits by itself, hence 1.
    if (lead.length < 2 || count < 2 || bytes[1] < lead.secondLow || bytes[1] > lead.secondHigh)
        return lead.length == 0 ? 0 : 1;
    std::size_t fitting = 2;
    while (fitting < lead.length && fitting < count && (bytes[fitting] & 0xC0) == 0x80)
        ++fitting;
    return fitting;
}

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

Utf8Character DecodeUtf8(const char *bytes, std::size_t count)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    if (p[0] < 0x80)
        return {p[0], 1, true};
    const Lead lead = LeadOf(p[0]);
    if (lead.length == 0 || FittingBytes(p, count, lead) < lead.length)
        return {0xFFFD, 1, false};
    // The shift leaves just the lead's payload bits: 0x0F for length 3. E2 82 AC gives 2, then
    // 0x82, then 0x20AC.
    char32_t character = p[0] & (0x7F >> lead.length);
    for (std::size_t i = 1; i < lead.length; ++i)
        character = (character << 6) | (p[i] & 0x3F);
    return {character, lead.length, true};
}

std::size_t Utf8CharacterStart(const char *bytes, std::size_t count, std::size_t offset)
{
    if (offset >= count || !IsContinuation(bytes[offset]))
        return offset;
    // A sequence has at most three continuation bytes, so the lead cannot be further back.
    for (std::size_t back = 1; back <= 3 && back <= offset; ++back) {
        if (IsContinuation(bytes[offset - back]))
            continue;
        const std::size_t start = offset - back;
        // The sequence must reach past the byte asked about: for E2 82 AC and offset 2, back is 2
        // and length 3, so the start is 0. After a malformed lead the length is 1 and the byte
        // stands alone.
        return DecodeUtf8(bytes + start, count - start).length > back ? start : offset;
    }
    return offset;
}

std::size_t Utf8IncompleteTail(const char *bytes, std::size_t count)
{
    for (std::size_t back = 1; back <= 3 && back <= count; ++back) {
        if (IsContinuation(bytes[count - back]))
            continue;
        const auto *p = reinterpret_cast<const unsigned char *>(bytes + count - back);
        const Lead lead = LeadOf(*p);
        // The tail counts only if the sequence needs more bytes and all those present fit: E2 82
        // at the end gives 2, whereas E2 28 gives 0 because 0x28 is no continuation.
        return lead.length > back && FittingBytes(p, back, lead) == back ? back : 0;
    }
    return 0;
}

void AppendUtf8(std::string &out, char32_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}
