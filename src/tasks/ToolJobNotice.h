#pragma once
// A tool that cannot be put in a job of its own (the program itself runs in
// a job that allows neither breaking away nor a second job, as Task
// Scheduler's before Windows 8): said in the log once per run, since every
// tool of the run starts the same way.
#include <cstdint>
#include <string>

namespace dt {

// "ツールを専用のジョブに入れられません(エラーN):時間制限ではツールとそれが起動したプロセスを個別に終了します".
std::string ToolWithoutJobLogLine(uint32_t error);
// True the first time it is asked since the last reset.
bool FirstToolWithoutJob();
// A run's start (and a test) begins afresh.
void ResetToolWithoutJobNotice();

}  // namespace dt
