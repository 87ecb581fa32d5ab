#include "usertasks/PluginBridge.h"

#include <windows.h>

#include "platform/ProcAddress.h"
#include "platform/ProgramFolder.h"
#include "platform/QuietLoadScope.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

// The exports, stdcall on i686 (the default elsewhere), looked up once.
using LoadPluginFn = INT_PTR(WINAPI*)(const char*);
using HandleFn = INT_PTR(WINAPI*)(INT_PTR);
using VersionFn = INT_PTR(WINAPI*)(INT_PTR, int32_t*, int32_t*);
using NameFn = INT_PTR(WINAPI*)(INT_PTR, int32_t, int32_t, char*);
using CopyrightFn = INT_PTR(WINAPI*)(INT_PTR, int32_t, char*);
using ShowSettingFn = INT_PTR(WINAPI*)(INT_PTR, INT_PTR, int32_t);
using RunFn = INT_PTR(WINAPI*)(INT_PTR, int32_t);

class LibraryBridge : public PluginBridge {
public:
    explicit LibraryBridge(std::string path) : path_(std::move(path)) {}

    bool Available() override { return Bind(); }
    // The bridge loads the plug-in, and with it whatever the plug-in imports.
    PluginHandle LoadPlugin(const std::string& ansiPath) override {
        if (!Bind() || !load_) return 0;
        const QuietLoadScope quiet;
        return load_(ansiPath.c_str());
    }
    intptr_t FreePlugin(PluginHandle plugin) override { return Bind() && free_ ? free_(plugin) : -1; }
    intptr_t M_GetPluginVersion(PluginHandle plugin, int32_t* major, int32_t* minor) override {
        return Bind() && version_ ? version_(plugin, major, minor) : -1;
    }
    intptr_t M_GetSupportedSoftName(PluginHandle plugin, int32_t index, int32_t size, char* buffer) override {
        return Bind() && name_ ? name_(plugin, index, size, buffer) : -1;
    }
    intptr_t M_GetCopyright(PluginHandle plugin, int32_t size, char* buffer) override {
        return Bind() && copyright_ ? copyright_(plugin, size, buffer) : -1;
    }
    intptr_t M_Supported(PluginHandle plugin) override { return Bind() && supported_ ? supported_(plugin) : -1; }
    intptr_t M_ShowSetting(PluginHandle plugin, intptr_t owner, int32_t number) override {
        return Bind() && showSetting_ ? showSetting_(plugin, owner, number) : -1;
    }
    intptr_t M_Run(PluginHandle plugin, int32_t number) override {
        return Bind() && run_ ? run_(plugin, number) : -1;
    }

private:
    template <class Fn>
    void Find(Fn& fn, const char* name) {
        fn = ProcAddress<Fn>(library_.get(), name);
    }
    bool Bind() {
        if (tried_) return static_cast<bool>(library_);
        tried_ = true;
        {
            const QuietLoadScope quiet;
            library_.reset(LoadLibraryW(Widen(path_).c_str()));
        }
        if (!library_) return false;
        Find(load_, "LoadPlugin");
        Find(free_, "FreePlugin");
        Find(version_, "M_GetPluginVersion");
        Find(name_, "M_GetSupportedSoftName");
        Find(copyright_, "M_GetCopyright");
        Find(supported_, "M_Supported");
        Find(showSetting_, "M_ShowSetting");
        Find(run_, "M_Run");
        return true;
    }

    std::string path_;
    bool tried_ = false;
    UniqueModule library_;
    LoadPluginFn load_ = nullptr;
    HandleFn free_ = nullptr;
    VersionFn version_ = nullptr;
    NameFn name_ = nullptr;
    CopyrightFn copyright_ = nullptr;
    HandleFn supported_ = nullptr;
    ShowSettingFn showSetting_ = nullptr;
    RunFn run_ = nullptr;
};

std::shared_ptr<PluginBridge> MakeProgramFolderBridge() {
    return MakeLibraryBridge(JoinPath(ProgramFolder(), "DTPLUG.dll"));
}

}  // namespace

constinit Seam<PluginBridge> PluginBridgeSeam(MakeProgramFolderBridge);

PluginBridge& Bridge() { return PluginBridgeSeam.Get(); }

std::shared_ptr<PluginBridge> MakeLibraryBridge(const std::string& libraryPath) {
    return std::make_shared<LibraryBridge>(libraryPath);
}

}  // namespace dt
