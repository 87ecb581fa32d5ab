// The task service made at run time (CoCreateInstance, ole32 and oleaut32
// bound at their first use): Windows 2000 and XP have none, and the
// program still starts there.
#include "app/TaskService2.h"

#include <windows.h>
#include <initguid.h>  // the service's GUIDs defined here, not linked in
#include <taskschd.h>

#include "platform/ComApartment.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

constexpr HRESULT kTaskNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

// A BSTR of our own, freed when it goes.
class Bstr {
public:
    explicit Bstr(const std::wstring& text) {
        static const auto allocate = SystemFunction<decltype(&SysAllocString)>(L"oleaut32.dll", "SysAllocString");
        text_ = allocate ? allocate(text.c_str()) : nullptr;
    }
    ~Bstr() { Free(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return text_; }
    bool ok() const { return text_ != nullptr; }

    static void Free(BSTR text) {
        static const auto free = SystemFunction<decltype(&SysFreeString)>(L"oleaut32.dll", "SysFreeString");
        if (text && free) free(text);
    }

private:
    BSTR text_ = nullptr;
};

VARIANT Empty() {
    VARIANT value;
    ZeroMemory(&value, sizeof value);
    value.vt = VT_EMPTY;
    return value;
}

// The root folder of the local computer's scheduler, in the thread's apartment.
HRESULT OpenRoot(const ComApartment& apartment, ComRef<ITaskFolder>& root) {
    ComRef<ITaskService> service;
    HRESULT hr = apartment.Create(CLSID_TaskScheduler, IID_ITaskService, ComOut<void>(service));
    if (FAILED(hr)) return hr;
    if (FAILED(hr = service.get()->Connect(Empty(), Empty(), Empty(), Empty()))) return hr;
    const Bstr path(L"\\");
    if (!path.ok()) return E_OUTOFMEMORY;
    return service.get()->GetFolder(path.get(), root.put());
}

class TaskSchedulerService : public TaskService2 {
public:
    RegisteredTaskRead Read(const std::string& name) override {
        RegisteredTaskRead read;
        ComApartment apartment;
        ComRef<ITaskFolder> root;
        ComRef<IRegisteredTask> task;
        const Bstr path(Widen(name));
        HRESULT hr = OpenRoot(apartment, root);
        if (SUCCEEDED(hr)) hr = path.ok() ? root.get()->GetTask(path.get(), task.put()) : E_OUTOFMEMORY;
        if (hr == kTaskNotFound) return read;
        BSTR xml = nullptr;
        if (SUCCEEDED(hr)) hr = task.get()->get_Xml(&xml);
        if (FAILED(hr)) {
            read.Error = static_cast<uint32_t>(hr);
        } else {
            read.Xml = xml ? Narrow(xml) : std::string();
        }
        Bstr::Free(xml);
        return read;
    }

    std::optional<uint32_t> Register(const std::string& name, const std::string& xml) override {
        ComApartment apartment;
        ComRef<ITaskFolder> root;
        ComRef<IRegisteredTask> task;
        const Bstr path(Widen(name)), text(Widen(xml));
        HRESULT hr = OpenRoot(apartment, root);
        // The user who registers it, on that user's desktop while logged on: no password asked or kept.
        if (SUCCEEDED(hr))
            hr = path.ok() && text.ok() ? root.get()->RegisterTask(path.get(), text.get(), TASK_CREATE_OR_UPDATE,
                                                                   Empty(), Empty(), TASK_LOGON_INTERACTIVE_TOKEN,
                                                                   Empty(), task.put())
                                        : E_OUTOFMEMORY;
        if (FAILED(hr)) return static_cast<uint32_t>(hr);
        return std::nullopt;
    }

    std::optional<uint32_t> Delete(const std::string& name) override {
        ComApartment apartment;
        ComRef<ITaskFolder> root;
        const Bstr path(Widen(name));
        HRESULT hr = OpenRoot(apartment, root);
        if (SUCCEEDED(hr)) hr = path.ok() ? root.get()->DeleteTask(path.get(), 0) : E_OUTOFMEMORY;
        if (FAILED(hr) && hr != kTaskNotFound) return static_cast<uint32_t>(hr);
        return std::nullopt;
    }
};

std::shared_ptr<TaskService2> MakeTaskSchedulerService() { return std::make_shared<TaskSchedulerService>(); }

}  // namespace

constinit Seam<TaskService2> TaskService2Seam(MakeTaskSchedulerService);

}  // namespace dt
