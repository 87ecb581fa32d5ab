#pragma once
// Shared by the fuzz targets: how an input is cut into the values a target
// needs, and how a broken property stops the run with a readable reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

// A broken property is reported like a crash, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s (%s:%d)\n", what, file, line);
    std::abort();
}

#define FUZZ_REQUIRE(cond) ((cond) ? (void)0 : ::fuzz::Fail(#cond, __FILE__, __LINE__))

// An input read front to back. Text fields end at a line feed, so a seed
// file is written one value a line; the last field takes whatever is left.
class Input {
public:
    Input(const uint8_t* data, size_t size) : text_(reinterpret_cast<const char*>(data), size) {}

    std::string Field() {
        if (at_ >= text_.size()) return {};
        const size_t end = text_.find('\n', at_);
        const size_t stop = end == std::string::npos ? text_.size() : end;
        std::string field = text_.substr(at_, stop - at_);
        at_ = end == std::string::npos ? text_.size() : end + 1;
        return field;
    }
    std::string Rest() {
        std::string rest = at_ < text_.size() ? text_.substr(at_) : std::string();
        at_ = text_.size();
        return rest;
    }
    const std::string& All() const { return text_; }

private:
    std::string text_;
    size_t at_ = 0;
};

// Small numbers and flags from a control field: byte i, or 0 past its end.
inline unsigned ByteAt(const std::string& control, size_t i) {
    return i < control.size() ? static_cast<unsigned char>(control[i]) : 0u;
}

inline bool StartsWith(const std::string& text, const std::string& head) {
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}
inline bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace fuzz
