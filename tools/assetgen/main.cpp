// assetgen OUTDIR: draws the game's images, sprite atlas and sound effects into OUTDIR.
#include <cstdio>
#include <string>

#include "generate.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: assetgen OUTDIR\n  writes OUTDIR/res (images, atlas) and OUTDIR/sound (effects)\n");
        return 2;
    }
    std::string error;
    if (!assetgen::generateAll(argv[1], &error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
