#include "tasks/ProcessTree.h"

#include <tlhelp32.h>

#include <map>
#include <vector>

#include "platform/ProcAddress.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

using CreateSnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
using Process32Fn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32W*);
using GetProcessTimesFn = BOOL(WINAPI*)(HANDLE, FILETIME*, FILETIME*, FILETIME*, FILETIME*);

HMODULE Kernel() { return GetModuleHandleW(L"kernel32.dll"); }

struct ProcessEntry {
    DWORD Id;
    DWORD ParentId;
};

// Every process of the system with its parent's id; empty when the system
// cannot say.
std::vector<ProcessEntry> ProcessList() {
    static const auto createSnapshot = ProcAddress<CreateSnapshotFn>(Kernel(), "CreateToolhelp32Snapshot");
    static const auto first = ProcAddress<Process32Fn>(Kernel(), "Process32FirstW");
    static const auto next = ProcAddress<Process32Fn>(Kernel(), "Process32NextW");
    std::vector<ProcessEntry> list;
    if (!createSnapshot || !first || !next) return list;
    const UniqueFile snapshot(createSnapshot(TH32CS_SNAPPROCESS, 0));  // INVALID_HANDLE_VALUE when it fails
    if (!snapshot) return list;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry))
        list.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
    return list;
}

// The creation time of a process, as one number; 0 when it cannot be read.
ULONGLONG CreationTime(HANDLE process) {
    static const auto getTimes = ProcAddress<GetProcessTimesFn>(Kernel(), "GetProcessTimes");
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!getTimes || !getTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

constexpr int kRounds = 4;

}  // namespace

void EndProcessTree(HANDLE process, DWORD id) {
    // The top first, so that it starts no more.
    TerminateProcess(process, 1);
    // Each process of the tree by id with its creation time. The handles stay
    // open until the end, so that no id of the tree is given out again meanwhile.
    std::map<DWORD, ULONGLONG> tree{{id, CreationTime(process)}};
    std::vector<UniqueHandle> ended;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<ProcessEntry> list = ProcessList();
        bool found = false;
        // Again over the same list until it gives no more: a grandchild may be listed before its parent.
        for (bool grew = true; grew;) {
            grew = false;
            for (const ProcessEntry& entry : list) {
                const auto parent = tree.find(entry.ParentId);
                if (parent == tree.end() || entry.Id == entry.ParentId || tree.count(entry.Id)) continue;
                UniqueHandle child(OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, entry.Id));
                if (!child) continue;
                const ULONGLONG created = CreationTime(child.get());
                if (created < parent->second) continue;  // older than its "parent": the id was reused
                TerminateProcess(child.get(), 1);
                tree.emplace(entry.Id, created);
                ended.push_back(std::move(child));
                grew = found = true;
            }
        }
        if (!found) break;
    }
}

}  // namespace dt
