// Start-up's task list: built for the life of Main's scope and released on
// every way out of it, so that no task is left to save its settings while
// the program's globals are torn down after Main.
#include <doctest/doctest.h>

#include <stdexcept>

#include "MainWindowFixture.h"
#include "app/TaskListBuild.h"
#include "platform/ProgramFolder.h"
#include "usertasks/basCustom.h"

using namespace dttest;

TEST_CASE("start-up's task list: released when Main's scope is left, by a return or an exception; tasks save then") {
    MainFixture f;
    auto ini = std::make_shared<dt::MemoryIniFile>();
    const auto iniSeam = dt::CustomIniSeam.Override(ini);
    const std::string file = dt::CustomTaskIniPathIn(dt::ProgramFolder());
    ini->WriteIniString("1", "TaskName", "片付け", file);
    ini->WriteIniString("1", "CommandLine", "cmd /c exit", file);
    ini->WriteIniString("1", "Usual", "True", file);
    ini->WriteIniString("1", "RunEnabled", "False", file);
    auto main = [](bool windowMade) {
        const dt::TaskListsScope tasks;
        REQUIRE(!dt::CustomTasks.empty());
        REQUIRE(dt::CustomTasks[0]);
        dt::CustomTasks[0]->RunEnabled(true);  // ticked by the user
        if (!windowMade) throw std::runtime_error("no main window");
    };
    SUBCASE("a return") { main(true); }
    SUBCASE("an exception") { CHECK_THROWS(main(false)); }
    CHECK(dt::TaskLists.empty());
    CHECK_FALSE(dt::CustomTasks[0]);
    CHECK(ini->ReadIniString("1", "RunEnabled", "", file) == "True");  // saved while the file was there
    dt::ResetCustomTasks();
}
