#pragma once
// UTF-8 read byte by byte, as a console receives it: never a byte lost or
// invented. A well-formed sequence is one character; every byte of a
// malformed or cut-off sequence is a character of its own, so that offsets
// stay offsets of bytes.
#include <cstddef>
#include <string>

struct Utf8Character {
    // U+FFFD for a byte that starts no well-formed sequence.
    char32_t character = 0;
    std::size_t length = 1;
    bool wellFormed = true;
};

// The character at bytes, of which count (at least 1) are at hand; a sequence
// that goes on past them counts as cut off.
Utf8Character DecodeUtf8(const char *bytes, std::size_t count);

// Where the character holding the byte at offset begins among the count bytes:
// offset itself unless that byte continues a well-formed sequence begun up to
// three bytes before.
std::size_t Utf8CharacterStart(const char *bytes, std::size_t count, std::size_t offset);

// How many of the count bytes at the end begin a sequence that the bytes still
// to come may complete (0 to 3).
std::size_t Utf8IncompleteTail(const char *bytes, std::size_t count);

void AppendUtf8(std::string &out, char32_t character);
