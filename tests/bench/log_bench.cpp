// How fast the log window takes lines while it is empty and once it holds
// its limit of lines (each new line then also drops the oldest). Prints lines
// per second at both ends; run by scripts/measure-log.sh.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frmLog.h"

namespace {

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Lines per second over `count` lines added now.
double Rate(dt::frmLog& log, int count, int& serial) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < count; ++i) log.AddLog("計測の行 " + std::to_string(++serial));
    QueryPerformanceCounter(&end);
    return count / Seconds(start, end, frequency);
}

}  // namespace

int main(int argc, char** argv) {
    const int sample = argc > 1 ? std::atoi(argv[1]) : 2000;
    dt::frmLog log;
    if (!log.Load() || !log.CreateWindowNow()) return 1;
    int serial = 0;
    const double empty = Rate(log, sample, serial);
    while (log.Lines().Lines().size() < dt::LogBook::MaxLines) log.AddLog("埋める行 " + std::to_string(++serial));
    const double full = Rate(log, sample, serial);
    std::printf("lines shown at the end: %zu\n", log.Lines().Lines().size());
    std::printf("first %d lines: %.0f lines/s; %d lines at the limit: %.0f lines/s; ratio %.2f\n", sample, empty,
                sample, full, full / empty);
    return 0;
}
