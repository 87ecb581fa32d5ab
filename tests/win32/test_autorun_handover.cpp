// A second start with /AUTORUN while the window is open: the open window
// takes the night when it is idle, and refuses it while a run is going.
#include <doctest/doctest.h>

#include "MainWindowFixture.h"
#include "app/AutoRunHandOver.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"

using namespace dttest;
using dt::frmMain;

namespace {

LRESULT HandOver(frmMain& main) { return SendMessageW(main.Handle(), dt::AutoRunHandOverMessage(), 0, 0); }
void Tick(frmMain& main) { SendMessageW(main.Handle(), WM_TIMER, frmMain::HandedOverRunTimer, 0); }
bool Logged(MainFixture& f, const char* line) {
    return std::count(f.log.Lines.begin(), f.log.Lines.end(), line) == 1;
}

}  // namespace

TEST_CASE("hand-over: an idle window takes the night and runs it as an automatic start would") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    f.Load();
    REQUIRE_FALSE(dt::HandOverAutoRun().has_value());  // found by its class, as the second process finds it
    CHECK(Logged(f, "別の起動から自動実行を受け付けました"));
    CHECK(a.Runs == 0);  // the second start is not kept waiting for the run
    CHECK(dt::PumpUntil([&] { return a.Runs == 1; }, 50, 10000));
    CHECK(f.Count("exit 25") == 1);
    CHECK(f.system->Messages.empty());
}

TEST_CASE("hand-over: with a form of the window open, the run waits until it is closed") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    frmMain& main = f.Load();
    EnableWindow(main.Handle(), FALSE);  // what a modal form does to its owner
    CHECK(HandOver(main) == dt::HandOverAccepted);
    Tick(main);
    CHECK(a.Runs == 0);
    EnableWindow(main.Handle(), TRUE);
    Tick(main);
    CHECK(a.Runs == 1);
    Tick(main);  // the timer is gone with the run; a stray tick starts nothing
    CHECK(a.Runs == 1);
}

TEST_CASE("hand-over: a form left open past the wait's limit: the night is given up, said in the record") {
    MainFixture f;
    const std::string appData = MakeTempFolder();
    f.system->LocalAppData = appData;
    FakeTask& a = f.Add("A", true, 0, true);
    frmMain& main = f.Load();
    dt::HandOverWaitLimitMs = 0;  // the limit passed at the first look (the form before waits under 30 minutes)
    EnableWindow(main.Handle(), FALSE);
    CHECK(HandOver(main) == dt::HandOverAccepted);
    Tick(main);
    CHECK(Logged(f, "ダイアログが開いていたため、別の起動からの自動実行を行いませんでした"));
    // In the record the morning reads, though no run began one.
    CHECK(dt::FromAnsi(ReadFileBytes(appData + "\\Dusktender\\LastRun.log"))
              .find(" ダイアログが開いていたため、別の起動からの自動実行を行いませんでした\r\n") != std::string::npos);
    EnableWindow(main.Handle(), TRUE);  // the user closes the dialog in the morning
    Tick(main);
    CHECK(a.Runs == 0);
}

TEST_CASE("hand-over: refused while a run is going, which goes on alone") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    frmMain& main = f.Load();
    LRESULT answer = 0;
    a.OnRun = [&] {
        answer = HandOver(main);
        Tick(main);
    };
    f.Click(frmMain::IdCmdRun);
    CHECK(answer == dt::HandOverRefused);
    CHECK(Logged(f, "実行中のため、別の起動からの自動実行は行いません"));
    CHECK_FALSE(Logged(f, "別の起動から自動実行を受け付けました"));
    Tick(main);
    CHECK(a.Runs == 1);
}
