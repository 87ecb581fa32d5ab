#include "app/RunSequence.h"

#include <vector>

#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "platform/ValueText.h"
#include "core/basApps.h"

namespace dt {

namespace {

void LogScreenSaverOption(RunHost& host, bool starting) {
    const bool ticked = host.ScreenSaverOffTicked();
    AddLog("スクリーンセーバーの起動抑止オプション:" + BoolText(ticked));
    if (!ticked) return;
    AddLog(starting ? "スクリーンセーバーの起動抑止" : "スクリーンセーバーの起動抑止解除");
    host.SetScreenSaveActive(!starting);
}

// The tasks shown at row p that can run now, in list order. The wrappers
// are copies, so a task stays alive while it runs even if the list is
// released under it (the window closed during the run).
std::vector<clsTaskList> TasksAtRow(int row) {
    std::vector<clsTaskList> tasks;
    for (const clsTaskList& task : TaskLists)
        if (task.ListIndex() == row && task.Exist()) tasks.push_back(task);
    return tasks;
}

}  // namespace

void RunTaskSequence(RunHost& host) {
    AddLog("実行");
    host.SetEditMode(false);
    host.SaveMainSettings();
    host.DoEvents();
    LogScreenSaverOption(host, true);

    const int rows = host.RowCount();
    for (int p = 0; p <= rows - 2; ++p) {
        for (const clsTaskList& task : TasksAtRow(p)) {
            const std::string name = task.TaskName();
            const bool ticked = host.RowTicked(p);
            AddLog(name + "実行:" + BoolText(ticked));
            AddLog("キャンセル:" + BoolText(host.CancelRequested()));
            if (ticked && !host.CancelRequested()) {
                AddLog(name + "実行");
                host.SetCaption(name + "の実行中");
                host.DoEvents();
                task.Run();
            }
        }
    }

    LogScreenSaverOption(host, false);
    const bool finishTicked = host.RowTicked(rows - 1);
    AddLog("終了タスク実行:" + BoolText(finishTicked));
    AddLog("キャンセル:" + BoolText(host.CancelRequested()));
    if (finishTicked && !host.CancelRequested()) {
        AddLog("終了タスク実行");
        host.RunFinishAction();
    }
    AddLog("全タスク完了");
    const bool autoEnd = host.AutoEndTicked();
    AddLog("自動終了オプション:" + BoolText(autoEnd));
    AddLog("キャンセル:" + BoolText(host.CancelRequested()));
    if (autoEnd && !host.CancelRequested()) {
        AddLog("Dusktenderを終了します");
        host.Unload();
        return;
    }
    host.ClearCancelRequested();
    host.SetCaption(AppTitle);
    host.SetEditMode(true);
    AddLog("終了");
}

}  // namespace dt
