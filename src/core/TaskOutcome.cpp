#include "core/TaskOutcome.h"

#include <array>
#include <cstdio>

namespace dt {

namespace {

// Each outcome's words; a code, where the outcome has one, stands between
// Before and After (in decimal, or as ExceptionCodeText).
enum class CodeForm { None, Decimal, Hex };

// A tool that could not start, or ended, for want of an administrator's
// rights: the start refused for elevation (740), or an exit code that can
// mean nothing else (elevation required, or access denied as an HRESULT). A
// bare 5 is left as a number: many tools end with 5 for reasons of their own.
bool ElevationRequired(uint32_t code) { return code == 740; }
bool AccessDeniedExit(uint32_t code) { return code == 740 || code == 0x80070005u || code == 0x800702E4u; }

// A row with Fits is for those codes only, and comes before the row of
// its kind for any code.
struct OutcomeWords {
    TaskOutcome::Kind What;
    const char* Before;
    CodeForm Code;
    const char* After;
    bool (*Fits)(uint32_t) = nullptr;
};
const std::array<OutcomeWords, 10> kWords{{
    {TaskOutcome::StartFailed, "起動できませんでした(管理者の権限が必要です、エラー", CodeForm::Decimal, ")",
     ElevationRequired},
    {TaskOutcome::ErrorExit, "エラー終了(管理者の権限が必要です、終了コード", CodeForm::Decimal, ")",
     AccessDeniedExit},
    {TaskOutcome::Success, "正常終了", CodeForm::None, ""},
    {TaskOutcome::ErrorExit, "エラー終了(終了コード", CodeForm::Decimal, ")"},
    {TaskOutcome::StartFailed, "起動できませんでした(エラー", CodeForm::Decimal, ")"},
    {TaskOutcome::Exception, "異常終了(例外", CodeForm::Hex, ")"},
    {TaskOutcome::TimeLimit, "時間制限で終了", CodeForm::None, ""},
    {TaskOutcome::InternalError, "異常終了(内部エラー)", CodeForm::None, ""},
    {TaskOutcome::Cancelled, "中止", CodeForm::None, ""},
    {TaskOutcome::Ended, "終了", CodeForm::None, ""},
}};

std::string CodeText(CodeForm form, uint32_t code) {
    if (form == CodeForm::Hex) return ExceptionCodeText(code);
    return form == CodeForm::Decimal ? std::to_string(code) : std::string();
}

// The code exactly as CodeText writes it, nothing else.
std::optional<uint32_t> ReadCode(CodeForm form, const std::string& text) {
    const bool hex = form == CodeForm::Hex;
    if (hex && (text.size() != 10 || text.compare(0, 2, "0x") != 0)) return std::nullopt;
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    }
    if (value > 0xFFFFFFFFu || CodeText(form, static_cast<uint32_t>(value)) != text) return std::nullopt;
    return static_cast<uint32_t>(value);
}

}  // namespace

TaskOutcome HeavierOutcome(const TaskOutcome& sofar, const TaskOutcome& later) {
    return later.What >= sofar.What ? later : sofar;
}

std::string ExceptionCodeText(uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

std::string TaskOutcomeText(const TaskOutcome& outcome) {
    for (const OutcomeWords& words : kWords)
        if (words.What == outcome.What && (!words.Fits || words.Fits(outcome.Code)))
            return words.Before + CodeText(words.Code, outcome.Code) + words.After;
    return "終了";
}

std::optional<TaskOutcome> ReadTaskOutcomeText(const std::string& text) {
    for (const OutcomeWords& words : kWords) {
        const std::string before = words.Before, after = words.After;
        if (text.size() < before.size() + after.size() || text.compare(0, before.size(), before) != 0 ||
            text.compare(text.size() - after.size(), after.size(), after) != 0)
            continue;
        const std::string code = text.substr(before.size(), text.size() - before.size() - after.size());
        if (words.Code == CodeForm::None) {
            if (code.empty()) return TaskOutcome{words.What, 0};
            continue;
        }
        if (const auto value = ReadCode(words.Code, code); value && (!words.Fits || words.Fits(*value)))
            return TaskOutcome{words.What, *value};
    }
    return std::nullopt;
}

}  // namespace dt
