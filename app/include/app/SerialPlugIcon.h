#pragma once
#include <QIcon>
#include <QImage>

// The program's icon, a nine-pin serial plug, rendered from SerialPlugIcon.svg: the same drawing is
// installed as the desktop icon, so the window and the desktop entry cannot show different plugs.
QImage SerialPlugImage(int size);

// The window icon: the drawing at 16 and 32 pixels.
QIcon SerialPlugIcon();
