/*
 * Stores appended bytes in a randomly named file that goes when its handle closes, and reads them
 * back from any offset. Create tries the cache folder, then the temporary one, and the object owns
 * the handle it gets. The end of the data is tracked in size_ alone: append writes there and
 * advances it by what was taken, and shrink sets it once the file is cut.
 */
#include "terminal/history/HistoryFile.h"

#include "platform/WindowsCacheFolder.h"

#include <random>
#include <string>

namespace {

constexpr int kNameTries = 16;

std::wstring RandomName()
{
    static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::wstring name = L"morvik-";
    // The subtraction leaves out the literal's closing null: 37 elements give indices 0 to 35.
    for (int i = 0; i < 12; ++i)
        name += kLetters[source() % (sizeof(kLetters) / sizeof(kLetters[0]) - 1)];
    return name + L".tmp";
}

// No sharing, so no one else opens it, and gone with the last handle however
// the program ends.
HANDLE CreateIn(const std::wstring &folder)
{
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const HANDLE file =
            ::CreateFileW((folder + L"\\" + RandomName()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        // Only a taken name is worth another try; any other error goes straight back as an invalid
        // handle.
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

HANDLE CreateInCacheFolder()
{
    const std::wstring folder = OwnCacheFolder();
    return folder.empty() ? INVALID_HANDLE_VALUE : CreateIn(folder);
}

HANDLE CreateInTemporaryFolder()
{
    wchar_t path[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, path);
    // For a path that does not fit, the call returns the size needed, and the buffer holds no
    // usable path.
    if (length == 0 || length > MAX_PATH)
        return INVALID_HANDLE_VALUE;
    std::wstring folder(path, length);
    // CreateIn adds its own separator.
    if (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    return CreateIn(folder);
}

OVERLAPPED At(std::size_t offset)
{
    OVERLAPPED at{};
    // The cast keeps the low 32 bits: offset 0x100000010 gives Offset 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
    return at;
}

} // namespace

std::unique_ptr<HistoryFile> HistoryFile::Create()
{
    HANDLE file = CreateInCacheFolder();
    if (file == INVALID_HANDLE_VALUE)
        file = CreateInTemporaryFolder();
    return file == INVALID_HANDLE_VALUE ? nullptr : std::make_unique<HistoryFile>(file);
}

HistoryFile::HistoryFile(NativeFile descriptor) : descriptor_(descriptor) {}

HistoryFile::~HistoryFile()
{
    ::CloseHandle(descriptor_);
}

// Explicit offsets throughout: a read at an offset moves the file pointer.
std::size_t HistoryFile::append(const char *bytes, std::size_t count)
{
    std::size_t written = 0;
    while (written < count) {
        OVERLAPPED at = At(size_ + written);
        DWORD step = 0;
        // One call takes a 32-bit length, so 2.5 GiB goes as pieces of 1, 1 and 0.5 GiB.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(count - written, 1u << 30));
        if (!::WriteFile(descriptor_, bytes + written, piece, &step, &at) || step == 0)
            break;
        written += step;
    }
    size_ += written;
    return written;
}

bool HistoryFile::read(std::size_t offset, std::size_t count, char *out) const
{
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED at = At(offset + done);
        DWORD step = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        if (!::ReadFile(descriptor_, out + done, piece, &step, &at) || step == 0)
            return false;
        done += step;
    }
    return true;
}

bool HistoryFile::shrink(std::size_t size)
{
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    // Windows refuses to cut away a part that is still mapped, so FileWindows::clear() has to come
    // first.
    if (!::SetFileInformationByHandle(descriptor_, FileEndOfFileInfo, &end, sizeof end))
        return false;
    size_ = size;
    return true;
}
