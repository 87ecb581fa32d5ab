// An in-memory dialog template, so that a stand-in can show dialogs of the
// class "#32770" with its own exact captions (a message box would carry
// Wine's button captions) without a resource script.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace standin {

class DialogTemplate {
public:
    // Size in dialog units; the dialog uses the shell dialog font.
    DialogTemplate(const std::wstring& title, DWORD style, short cx, short cy) {
        Put32(style | DS_SETFONT);
        Put32(0);                   // extended style
        countAt_ = words_.size();
        words_.push_back(0);        // number of controls, counted by Add
        Put16s({0, 0, cx, cy});
        words_.push_back(0);        // no menu
        words_.push_back(0);        // the dialog class
        PutText(title);
        words_.push_back(9);        // point size
        PutText(L"MS Shell Dlg");
    }

    // A control of a predefined class: 0x0080 button, 0x0082 static.
    void Add(WORD classAtom, WORD id, const std::wstring& text, DWORD style, short x, short y, short cx, short cy) {
        if (words_.size() % 2) words_.push_back(0);  // items start on a DWORD boundary
        Put32(style | WS_CHILD | WS_VISIBLE);
        Put32(0);
        Put16s({x, y, cx, cy});
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(classAtom);
        PutText(text);
        words_.push_back(0);  // no creation data
        ++words_[countAt_];
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Put32(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void Put16s(std::initializer_list<short> values) {
        for (short v : values) words_.push_back(static_cast<WORD>(v));
    }
    void PutText(const std::wstring& text) {
        words_.insert(words_.end(), text.begin(), text.end());
        words_.push_back(0);
    }

    std::vector<WORD> words_;  // WORD elements keep the start DWORD-aligned for the allocator
    size_t countAt_ = 0;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

}  // namespace standin
