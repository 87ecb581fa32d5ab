/*
 * Builds the lines and the question shown when ticked tasks need an administrator. It also
 * decides, from the rights, whether a user is there and the list of such tasks, whether to ask,
 * only log, or do nothing.
 */
#include "app/RightsRules.h"

namespace dt {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    // No separator goes before the first name: {"A","B","C"} gives A、B、C, and an empty list gives
    // an empty string.
    for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
    return text;
}

}  // namespace

bool NeedsAdministrator(TaskKind kind) {
    // Only these four kinds need the check; every other kind runs without it.
    return kind == KindChkdsk || kind == KindDefrag || kind == KindDefragXP || kind == KindDefragMMC;
}

std::string WithoutRightsLine(const std::vector<std::string>& taskNames) {
    return "管理者の権限がないまま実行します:" + Joined(taskNames);
}

std::string WithoutRightsQuestion(const std::vector<std::string>& taskNames) {
    return "次のタスクには管理者の権限が必要です:" + Joined(taskNames) +
           "\n\nDusktender は管理者の権限なしで動いています。このまま実行すると、これらのタスクは"
           "エラーで終了します。\n管理者として再起動すると、同じ実行を管理者の権限で始めます。";
}

RightsStep RightsStepFor(bool administrator, bool attended, const std::vector<std::string>& needing) {
    // Having the rights decides before anything else, and an empty list needs no step even when
    // nobody is there.
    if (administrator || needing.empty()) return RightsStep::None;
    return attended ? RightsStep::Ask : RightsStep::LogOnly;
}

std::string ElevatedRestartLine() { return "管理者として再起動します"; }

std::string ElevatedRestartFailedLine(uint32_t error) {
    return "管理者として再起動できませんでした(エラー" + std::to_string(error) + ")";
}

// With 3 this gives "/AUTORUN /SAGE:3".
std::string ElevatedRestartOptions(int sageNo) { return "/AUTORUN /SAGE:" + std::to_string(sageNo); }

}  // namespace dt
