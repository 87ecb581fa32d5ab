# Logic that needs no Windows call: compiled into the program and natively
# into the logic tests. None of these files may include a Windows header.
set(DT_PURE_SOURCES
    src/about/AboutRules.cpp
    src/app/AppLog.cpp
    src/app/AppSettings.cpp
    src/app/CommandLineRules.cpp
    src/app/FinishActionRules.cpp
    src/app/LogRules.cpp
    src/app/RunSequence.cpp
    src/app/SettingsStore.cpp
    src/app/TaskListOrder.cpp
    src/app/ValueText.cpp
    src/app/WindowPlacement.cpp
    src/app/basApps.cpp
    src/app/clsTaskList.cpp
    src/platform/DialogFilter.cpp
    src/platform/FolderText.cpp
    src/platform/TextRules.cpp
    src/tasks/BuiltinTask.cpp
    src/tasks/DriveSelectionRules.cpp
    src/tasks/OsVersionRules.cpp
    src/tasks/ToolCommandLines.cpp
    src/mmcdefrag/DefragMMCRules.cpp
    src/usertasks/CustomTaskRules.cpp
    src/usertasks/PluginRules.cpp
)
