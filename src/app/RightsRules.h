#pragma once
// Before a run without an administrator's rights: which ticked tasks need
// them (CHKDSK, the defragmenters), and what the run does about it. No
// Windows calls.
#include <cstdint>
#include <string>
#include <vector>

#include "core/clsApps.h"

namespace dt {

// The built-in tasks whose tools refuse to work without an administrator.
bool NeedsAdministrator(TaskKind kind);

// "管理者の権限がないまま実行します:<task>、<task>".
std::string WithoutRightsLine(const std::vector<std::string>& taskNames);
// The question before an attended run, naming the tasks.
std::string WithoutRightsQuestion(const std::vector<std::string>& taskNames);

// What the run does before it starts.
enum class RightsStep {
    None,     // nothing to say: the rights are there, or no ticked task needs them
    Ask,      // the user is there: ask (restart elevated, run as it is, or not at all)
    LogOnly,  // nobody is there (/AUTORUN, a handed-over night): the line, then the run
};
RightsStep RightsStepFor(bool administrator, bool attended, const std::vector<std::string>& needing);

// The user's answer to the question.
enum class RightsAnswer { RestartElevated, RunAsItIs, Cancel };

// "管理者として再起動します": the elevated start takes the run over.
std::string ElevatedRestartLine();
// "管理者として再起動できませんでした(エラー<N>)": refused (1223) or failed; no run.
std::string ElevatedRestartFailedLine(uint32_t error);

// The options the program is started again with to run the same night
// elevated: the run starts at once, with the same /SAGE number.
std::string ElevatedRestartOptions(int sageNo);

}  // namespace dt
