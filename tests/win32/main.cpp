#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>
#include <windows.h>

int main(int argc, char** argv) {
    // Message boxes of the program must never wait for a person in a test.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    doctest::Context context(argc, argv);
    return context.run();
}
