#include "tasks/ToolJobNotice.h"

namespace dt {

namespace {
bool said = false;
}

std::string ToolWithoutJobLogLine(uint32_t error) {
    return "ツールを専用のジョブに入れられません(エラー" + std::to_string(error) +
           "):時間制限ではツールとそれが起動したプロセスを個別に終了します";
}

bool FirstToolWithoutJob() {
    if (said) return false;
    said = true;
    return true;
}

void ResetToolWithoutJobNotice() { said = false; }

}  // namespace dt
