#pragma once
// The system calls our timer procedures, window enumerations and subclassed
// window procedures from its own code, which an exception must never unwind
// (the window procedures have the same rule in WindowBase). Each such
// procedure runs its work through one of these and decides what a failed
// piece of work leaves behind.

namespace dt {

// Runs work(); false when it threw.
template <class Work>
bool RanWithoutException(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        return false;
    }
}

// work()'s result, or fallback when it threw.
template <class Result, class Work>
Result ResultOrFallback(Result fallback, Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        return fallback;
    }
}

}  // namespace dt
