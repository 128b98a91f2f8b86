// Writes the manual page zelko(1), made from the same words as --help.
//
//   make_manpage OUTPUT.1
#include <cstdio>
#include <fstream>

#include "script/command_line_help.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_manpage OUTPUT.1\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << zelko::ManualPage();
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
