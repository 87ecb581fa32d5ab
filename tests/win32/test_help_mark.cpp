#include <doctest/doctest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "ModalScript.h"
#include "platform/DownloadMark.h"
#include "platform/TextConv.h"
#include "platform/WindowBase.h"

using namespace dttest;

namespace {

// A file system whose help file may carry the internet's mark, in a folder
// that may or may not be written.
struct FakeMarks : dt::DownloadMarks {
    bool Marked = false, Writable = true;
    bool Has(const std::wstring&) override { return Marked; }
    bool Remove(const std::wstring&) override {
        if (!Writable) return false;
        Marked = false;
        return true;
    }
};

}  // namespace

TEST_CASE("help file from the internet: its mark removed where the folder may be written, else one message how to unblock it") {
    struct Case {
        const char* Name;
        bool Marked, Writable;
        bool ClearAfter, MessageShown;
    };
    const Case cases[] = {
        {"no mark", false, false, true, false},
        {"marked, folder writable", true, true, true, false},
        {"marked, folder read-only", true, false, false, true},
    };
    const std::wstring file = L"C:\\Program Files\\Dusktender\\dusktender.chm";
    for (const Case& c : cases) {
        CAPTURE(c.Name);
        auto marks = std::make_shared<FakeMarks>();
        marks->Marked = c.Marked;
        marks->Writable = c.Writable;
        auto seam = dt::DownloadMarksSeam.Override(marks);
        std::string message;
        int boxes = 0;
        {
            ModalScript script({ActIn(L"#32770", "Dusktender", [&](HWND box) {
                ++boxes;
                message = dt::GetWindowTextUtf8(GetDlgItem(box, 0xFFFF));
                PostClick(box, IDOK);
            })});
            CHECK(dt::ClearHelpFileMark(nullptr, file) == c.ClearAfter);
        }
        CHECK(marks->Marked == !c.ClearAfter);
        CHECK(boxes == (c.MessageShown ? 1 : 0));
        if (c.MessageShown) {
            CHECK(message == dt::BlockedHelpMessage(dt::Narrow(file)));
            CHECK(message.find("C:\\Program Files\\Dusktender\\dusktender.chm") != std::string::npos);
            CHECK(message.find("「ブロックの解除」") != std::string::npos);
        }
    }
}
