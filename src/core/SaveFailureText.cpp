#include "core/SaveFailureText.h"

namespace dt {

std::string SaveFailedLogLine(const std::string& place, uint32_t error) {
    return "設定を保存できませんでした:" + place + "(エラー" + std::to_string(error) + ")";
}

std::string SaveFailedMessage(const std::string& path, const std::string& reason) {
    return "設定を保存できませんでした。\n" + path + "\n" + reason;
}

std::string LogSaveFailedMessage(const std::string& path, const std::string& reason) {
    return "ログを保存できませんでした。\n" + path + "\n" + reason;
}

std::string LogFileFailedLine(const std::string& path, uint32_t error) {
    return "ログファイルに書き込めませんでした(エラー" + std::to_string(error) + "):" + path;
}

std::string LogFileResumedLine(const std::string& path) { return "ログファイルへの書き込みを再開しました:" + path; }

}  // namespace dt
