#pragma once
// A key press told as the plain values the core's key rule (TypedKey.h) takes.
#include "terminal/keys/TypedKey.h"

#include <string>

class QKeyEvent;
class QString;

// The key, its layout's character, its place on the keyboard, its text and its
// Shift, Ctrl and Alt.
TypedKey TypedKeyOf(const QKeyEvent &event);

// The characters of a text, such as one an input method commits.
std::u32string CharactersOf(const QString &text);
