/*
 * Sends the run's events to the Windows Application log and registers the source that lets Event
 * Viewer show their texts. NightEventLog's trail yields the events, and Write hands each one to
 * the writer EventLogWriterSeam supplies, in its own RanWithoutException call. By default
 * SystemEventLog opens the source, reports the event with its strings as insertion texts and
 * deregisters it.
 */
#include "app/NightEventLog.h"

#include <windows.h>

#include <vector>

#include "platform/CallbackBoundary.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

const char* const EventSourceName = "Dusktender";

namespace {

const wchar_t* const kSourceKey = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Dusktender";
// The registered TypesSupported must equal this mask for the registration to count as current.
const DWORD kTypesSupported = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;

// Any value not listed, in or out of the enumeration, reads as information.
WORD TypeOf(NightEventType type) {
    switch (type) {
    case NightEventType::Warning: return EVENTLOG_WARNING_TYPE;
    case NightEventType::Error: return EVENTLOG_ERROR_TYPE;
    case NightEventType::Information: break;
    }
    return EVENTLOG_INFORMATION_TYPE;
}

struct EventSourceTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE h) { DeregisterEventSource(h); }
};

class SystemEventLog : public EventLogWriter {
public:
    void Report(const NightLogEvent& event) override {
        // Opened for each event: a night writes a handful, and a source
        // registered meanwhile (the schedule's elevated start) is taken up.
        UniqueOwner<HANDLE, EventSourceTraits> source(RegisterEventSourceW(nullptr, Widen(EventSourceName).c_str()));
        if (!source) return;
        std::vector<std::wstring> texts;
        for (const std::string& text : event.Strings) texts.push_back(Widen(text));
        // texts owns the wide strings, so these pointers stay valid through ReportEventW.
        std::vector<LPCWSTR> strings;
        for (const std::wstring& text : texts) strings.push_back(text.c_str());
        // Category 0, the event's id as its message id, no user SID and no raw data; the array is
        // null when there are no strings.
        ReportEventW(source.get(), TypeOf(event.Type), 0, event.Id, nullptr, static_cast<WORD>(strings.size()), 0,
                     strings.empty() ? nullptr : strings.data(), nullptr);
    }
};

std::wstring ReadText(HKEY key, const wchar_t* name) {
    wchar_t buffer[1024] = L"";
    // One character is held back so the buffer stays terminated even when the stored value lacks
    // its terminator.
    DWORD type = 0, size = sizeof buffer - sizeof(wchar_t);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    // The text is cut at the first terminator within the bytes read, so a stored trailing null is
    // dropped.
    return std::wstring(buffer, wcsnlen(buffer, size / sizeof(wchar_t)));
}

// A missing or non-DWORD value reads as 0, which never matches the types mask.
DWORD ReadNumber(HKEY key, const wchar_t* name) {
    DWORD value = 0, type = 0, size = sizeof value;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    return value;
}

}  // namespace

Seam<EventLogWriter> EventLogWriterSeam([]() -> std::shared_ptr<EventLogWriter> {
    return std::make_shared<SystemEventLog>();
});

void NightEventLog::Write(const std::vector<NightLogEvent>& events) {
    for (const NightLogEvent& event : events) RanWithoutException([&event] { EventLogWriterSeam.Get().Report(event); });
}

void RegisterEventLogSource() {
    const std::wstring program = ProgramFile();
    if (program.empty()) return;
    {
        UniqueKey key;
        // If the key already names this program, compared without case, with the same types,
        // nothing is written, so a start without HKLM write access ends here.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSourceKey, 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS &&
            lstrcmpiW(ReadText(key.get(), L"EventMessageFile").c_str(), program.c_str()) == 0 &&
            ReadNumber(key.get(), L"TypesSupported") == kTypesSupported)
            return;
    }
    UniqueKey key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSourceKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS)
        return;  // not elevated: the events are still written, shown without their texts
    RegSetValueExW(key.get(), L"EventMessageFile", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(program.c_str()),
                   static_cast<DWORD>((program.size() + 1) * sizeof(wchar_t)));
    RegSetValueExW(key.get(), L"TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kTypesSupported),
                   sizeof kTypesSupported);
}

}  // namespace dt
