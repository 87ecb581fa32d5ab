#include "PeImage.h"

#include <windows.h>

#include <cstring>

#include "platform/WinHandles.h"

namespace dtcheck {

namespace {

constexpr size_t kNowhere = static_cast<size_t>(-1);
constexpr DWORD kLargestFile = 256u << 20;  // no plug-in is near this
constexpr size_t kLongestName = 512;

std::vector<uint8_t> FileBytes(const std::wstring& path) {
    std::vector<uint8_t> bytes;
    const dt::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return bytes;
    DWORD high = 0;
    const DWORD size = GetFileSize(file.get(), &high);
    if (size == INVALID_FILE_SIZE || high || size > kLargestFile) return bytes;
    bytes.resize(size);
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), size, &read, nullptr)) read = 0;
    bytes.resize(read);
    return bytes;
}

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    template <class T>
    bool At(size_t offset, T& out) const {
        if (offset == kNowhere || offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return false;
        std::memcpy(&out, bytes_.data() + offset, sizeof(T));
        return true;
    }
    // The NUL-terminated name at offset (empty when it runs off the file).
    std::string NameAt(size_t offset) const {
        std::string name;
        for (size_t i = offset; offset != kNowhere && i < bytes_.size() && name.size() < kLongestName; ++i) {
            if (!bytes_[i]) return name;
            name += static_cast<char>(bytes_[i]);
        }
        return {};
    }
    // The file offset of an address relative to the image, through the sections.
    size_t Offset(DWORD rva) const {
        for (const IMAGE_SECTION_HEADER& section : sections_) {
            const DWORD size = section.Misc.VirtualSize ? section.Misc.VirtualSize : section.SizeOfRawData;
            if (rva < section.VirtualAddress || rva - section.VirtualAddress >= size) continue;
            const DWORD delta = rva - section.VirtualAddress;
            return delta < section.SizeOfRawData ? size_t{section.PointerToRawData} + delta : kNowhere;
        }
        return kNowhere;
    }
    void AddSection(const IMAGE_SECTION_HEADER& section) { sections_.push_back(section); }

private:
    const std::vector<uint8_t>& bytes_;
    std::vector<IMAGE_SECTION_HEADER> sections_;
};

void ReadExports(const Reader& reader, const IMAGE_DATA_DIRECTORY& directory, PeImage& image) {
    IMAGE_EXPORT_DIRECTORY exports{};
    if (!directory.VirtualAddress || !reader.At(reader.Offset(directory.VirtualAddress), exports)) return;
    const size_t names = reader.Offset(exports.AddressOfNames);
    for (DWORD i = 0; i < exports.NumberOfNames && i < 65536; ++i) {
        DWORD nameRva = 0;
        if (!reader.At(names == kNowhere ? kNowhere : names + 4 * size_t{i}, nameRva)) break;
        image.Exports.push_back(reader.NameAt(reader.Offset(nameRva)));
    }
}

void ReadImports(const Reader& reader, const IMAGE_DATA_DIRECTORY& directory, PeImage& image) {
    const size_t first = directory.VirtualAddress ? reader.Offset(directory.VirtualAddress) : kNowhere;
    for (size_t i = 0; first != kNowhere && i < 4096; ++i) {
        IMAGE_IMPORT_DESCRIPTOR entry{};
        if (!reader.At(first + i * sizeof entry, entry) || !entry.Name) break;
        image.Imports.push_back(reader.NameAt(reader.Offset(entry.Name)));
    }
}

template <class OptionalHeader>
bool ReadDirectories(const Reader& reader, size_t at, IMAGE_DATA_DIRECTORY& exports, IMAGE_DATA_DIRECTORY& imports) {
    OptionalHeader header{};
    if (!reader.At(at, header)) return false;
    if (header.NumberOfRvaAndSizes > IMAGE_DIRECTORY_ENTRY_EXPORT) exports = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (header.NumberOfRvaAndSizes > IMAGE_DIRECTORY_ENTRY_IMPORT) imports = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    return true;
}

}  // namespace

PeImage ReadPeImage(const std::wstring& path) {
    PeImage image;
    const std::vector<uint8_t> bytes = FileBytes(path);
    Reader reader(bytes);
    IMAGE_DOS_HEADER dos{};
    DWORD signature = 0;
    IMAGE_FILE_HEADER file{};
    if (!reader.At(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return image;
    const size_t nt = static_cast<size_t>(static_cast<DWORD>(dos.e_lfanew));
    if (!reader.At(nt, signature) || signature != IMAGE_NT_SIGNATURE || !reader.At(nt + 4, file)) return image;
    const size_t optional = nt + 4 + sizeof file;
    WORD magic = 0;
    IMAGE_DATA_DIRECTORY exports{}, imports{};
    if (!reader.At(optional, magic)) return image;
    const bool read = magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC
                          ? ReadDirectories<IMAGE_OPTIONAL_HEADER32>(reader, optional, exports, imports)
                      : magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC
                          ? ReadDirectories<IMAGE_OPTIONAL_HEADER64>(reader, optional, exports, imports)
                          : false;
    if (!read) return image;
    image.Valid = true;
    image.Machine = file.Machine;
    const size_t sections = optional + file.SizeOfOptionalHeader;
    for (WORD i = 0; i < file.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER section{};
        if (!reader.At(sections + i * sizeof section, section)) break;
        reader.AddSection(section);
    }
    ReadExports(reader, exports, image);
    ReadImports(reader, imports, image);
    return image;
}

uint16_t OwnMachine() {
    const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->FileHeader.Machine;
}

std::string MachineName(uint16_t machine) {
    switch (machine) {
    case IMAGE_FILE_MACHINE_I386:
        return "32 ビット (x86)";
    case IMAGE_FILE_MACHINE_AMD64:
        return "64 ビット (x64)";
    case 0xAA64:
        return "64 ビット (ARM64)";
    default: {
        char text[32];
        wsprintfA(text, "マシン 0x%04X", machine);
        return text;
    }
    }
}

}  // namespace dtcheck
