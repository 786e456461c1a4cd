// A stand-in for the programs the installer starts (the removal program, a program
// that registers itself, the remote registrar): it appends the arguments it was
// started with, one a line, and a line "--" to the file $STANDIN_RECORD.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* path = std::getenv("STANDIN_RECORD");
    if (!path) return 2;
    std::FILE* f = std::fopen(path, "a");
    if (!f) return 2;
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fprintf(f, "--\n");
    std::fclose(f);
    return 0;
}
