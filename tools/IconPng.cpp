// Writes the program's icon at one size as a PNG, for the hicolor theme: morvik-icon-png SIZE OUTPUT.png
#include "app/SerialPlugIcon.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size <= 0) {
        std::fprintf(stderr, "usage: %s SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    return SerialPlugImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
