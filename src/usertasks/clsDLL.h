#pragma once
// A plug-in task: a plug-in DLL kept by the scan, reached through the bridge.
// Its questions (names, availability, copyright) are asked once, as the
// scan takes it (a rescan asks again): during a run nothing calls into the
// plug-in inside the program, so a question that hangs at 3 a.m. or faults
// cannot hold or end the night (its Run goes to the plug-in host). The
// program keeps the tick and the place, in a section named after the DLL's
// file name.
#include <cstdint>
#include <memory>
#include <string>

#include "core/clsApps.h"
#include "usertasks/PluginBridge.h"
#include "usertasks/PluginFaultRules.h"

namespace dt {

class clsDLL : public TaskMembers {
public:
    clsDLL();
    // Saves the two settings, then unloads the plug-in; never throws.
    ~clsDLL() override;
    clsDLL(const clsDLL&) = delete;
    clsDLL& operator=(const clsDLL&) = delete;

    PluginHandle hDLL() const { return hDLL_; }
    // Takes the plug-in, asks its questions and reads its settings: set
    // FileName and FileStamp first.
    void hDLL(PluginHandle handle);
    const std::string& FileName() const { return fileName_; }
    void FileName(const std::string& name) { fileName_ = name; }
    // The plug-in's full path, for its run in the plug-in host.
    const std::string& FilePath() const { return filePath_; }
    void FilePath(const std::string& path) { filePath_ = path; }
    // How the file looked when it was loaded: every call into the plug-in
    // is marked with it (PluginCallMarker).
    void FileStamp(const PluginFileStamp& stamp) { stamp_ = stamp; }
    // The name for index 0 (the software it serves) or 1 (the task); empty otherwise.
    std::string SupportedSoftName(int16_t index) const;
    std::string Copyright() const { return copyright_; }
    bool Exist() override { return supported_; }
    int16_t ListIndex() override { return listIndex_; }
    void ListIndex(int16_t value) override { listIndex_ = value; }
    void PrivateReadSetting() override;
    void PrivateSaveSetting() override;
    bool RunEnabled() override { return runEnabled_; }
    void RunEnabled(bool value) override { runEnabled_ = value; }
    TaskOutcome Run(RunContext& run) override;
    void ShowSetting() override;
    std::string TaskName() override { return SupportedSoftName(1); }
    TaskKind Kind() const override { return KindPlugin; }

private:
    // The bridge that loaded the plug-in stays loaded while the task lives.
    std::shared_ptr<PluginBridge> bridge_;
    PluginHandle hDLL_ = 0;
    std::string fileName_;
    std::string filePath_;
    PluginFileStamp stamp_;
    bool runEnabled_ = false;
    int16_t listIndex_ = -1;
    std::string names_[2];  // the software it serves, the task
    std::string copyright_;
    bool supported_ = false;
};

}  // namespace dt
