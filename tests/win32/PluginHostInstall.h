#pragma once
// The plug-in host of this build, installed as the release folder holds it:
// DTHOST.exe with the DTPLUG.dll it loads beside it, in a folder of the
// test's, and the program pointed at it for the test's scope.
#include <windows.h>

#include <memory>
#include <string>

#include "doctest/doctest.h"
#include "usertasks/PluginHost.h"

namespace dttest {

struct InstalledPluginHost {
    std::string Folder;
    std::string Path = Folder + "\\DTHOST.exe";
    dt::Seam<dt::PluginHostProgram>::ScopedOverride seam{
        dt::PluginHostSeam, std::make_shared<dt::PluginHostProgram>(dt::PluginHostProgram{Path})};

    explicit InstalledPluginHost(std::string folder) : Folder(std::move(folder)) {
        REQUIRE(CopyFileA(DT_DIST_DTHOST, Path.c_str(), FALSE));
        REQUIRE(CopyFileA(DT_DIST_DTPLUG, (Folder + "\\DTPLUG.dll").c_str(), FALSE));
    }
};

}  // namespace dttest
