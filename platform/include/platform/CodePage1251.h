#pragma once
// Code page 1251, the program's byte encoding for every text it shows and every
// byte it sends, in place of MultiByteToWideChar/WideCharToMultiByte.
#include <string>
#include <string_view>

char16_t Cp1251ToUnicode(unsigned char byte);

// The byte for a character, or -1 where the code page has none.
int UnicodeToCp1251(char32_t ch);

// Characters the code page lacks become '?', as the Windows conversion does.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);
