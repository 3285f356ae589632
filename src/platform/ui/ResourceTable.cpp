// The numbered resources: registered menu templates and toolbar tables, and
// bitmap files, handed out as blocks that stay for the process.
#include "ResourceBlocks.h"

#include <platform/CString.h>
#include <platform/LastError.h>
#include <platform/Paths.h>
#include <platform/ui/NumberedResources.h>
#include <platform/ui/Resources.h>

#include <QFile>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace {

// FindResourceW answers for these three types alone: bitmaps are read from their files at each
// find, menus and toolbars come from what was registered.
constexpr UINT kBitmap = 2;
constexpr UINT kMenu = 4;
constexpr UINT kToolBar = 241;
constexpr std::size_t kFileHeader = 14; // "BM", size, two reserved words, offset

// One resource's content. Its address serves as both the HRSRC and the HGLOBAL, and LockResource
// returns the address of its bytes, so the bytes must not change once the block is handed out.
struct Block {
    std::vector<BYTE> bytes;
};

// lock guards all three containers. registered holds the current menu and toolbar bytes; blocks
// owns what callers were given and only grows; known holds the same blocks by address, to check
// handles.
struct Table {
    std::mutex lock;
    std::map<std::pair<UINT, UINT>, std::vector<BYTE>> registered;
    // Every distinct content handed out, kept so that a pointer from LockResource stays good.
    std::map<std::pair<UINT, UINT>, std::vector<std::unique_ptr<Block>>> blocks;
    std::set<const Block*> known;
};

Table& TheTable()
{
    static Table table;
    return table;
}

// A number from MAKEINTRESOURCE or "#n"; nothing for other names.
std::optional<UINT> NumberOf(LPCWSTR name)
{
    if (!name)
        return std::nullopt;
    if (IS_INTRESOURCE(name))
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    if (name[0] != u'#' || !name[1])
        return std::nullopt;
    UINT value = 0;
    for (const char16_t* at = name + 1; *at; ++at) {
        // Testing value before the multiplication keeps it at 655359 or less, so it cannot
        // overflow. "#241" goes 2, 24, 241; "#65536" gets through the loop and fails the last
        // test.
        if (*at < u'0' || *at > u'9' || value > 0xFFFF)
            return std::nullopt;
        value = value * 10 + static_cast<UINT>(*at - u'0');
    }
    return value <= 0xFFFF ? std::optional<UINT>(value) : std::nullopt;
}

std::optional<std::vector<BYTE>> BitmapBytes(UINT id)
{
    const CString path = platform::NumberedResourceFile(id, u"bmp");
    if (path.IsEmpty())
        return std::nullopt;
    QFile file(QString::fromStdString(platform::NativePath(path)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    // An 18-byte file is refused and a 19-byte one passes, so the two signature bytes exist and at
    // least five bytes follow the file header.
    if (data.size() <= static_cast<qsizetype>(kFileHeader + 4) || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    // The file header is cut off because a bitmap resource starts at its info header: a 1014-byte
    // file gives a 1000-byte block.
    return std::vector<BYTE>(data.begin() + kFileHeader, data.end());
}

// Returns the block already kept under this key with equal bytes, or keeps a new one, so repeated
// finds of unchanged content give the same handle. The caller holds the lock. Blocks sit behind
// unique_ptr so that a growing vector does not move them.
const Block* Intern(Table& table, std::pair<UINT, UINT> key, std::vector<BYTE> bytes)
{
    auto& kept = table.blocks[key];
    for (const auto& block : kept) {
        if (block->bytes == bytes)
            return block.get();
    }
    kept.push_back(std::make_unique<Block>(Block{std::move(bytes)}));
    table.known.insert(kept.back().get());
    return kept.back().get();
}

// Compares addresses and does not read through handle, so a foreign or null pointer just gives
// null. The caller holds the lock.
const Block* KnownBlock(Table& table, const void* handle)
{
    const auto* block = static_cast<const Block*>(handle);
    return table.known.count(block) ? block : nullptr;
}

// Registering an id again replaces the bytes for later finds; blocks already handed out keep the
// old content.
void Register(UINT type, UINT id, std::vector<BYTE> bytes)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.lock);
    table.registered[{type, id}] = std::move(bytes);
}

} // namespace

namespace platform::ui {

std::optional<std::size_t> ResourceBlockSize(const void* data)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.lock);
    for (const Block* block : table.known) {
        if (!block->bytes.empty() && block->bytes.data() == data)
            return block->bytes.size();
    }
    return std::nullopt;
}

} // namespace platform::ui

namespace platform {

void RegisterToolBarTable(UINT id, const ToolBarTable& toolBar)
{
    // The layout is little-endian words: 1, width, height, count, then the ids. Three ids make 8 +
    // 6 = 14 bytes, and the word 0x0123 is stored as 23 01.
    std::vector<BYTE> bytes;
    auto word = [&bytes](WORD value) {
        bytes.push_back(static_cast<BYTE>(value & 0xFF));
        bytes.push_back(static_cast<BYTE>(value >> 8));
    };
    word(1);
    word(toolBar.width);
    word(toolBar.height);
    word(static_cast<WORD>(toolBar.ids.size()));
    for (WORD command : toolBar.ids)
        word(command);
    Register(kToolBar, id, std::move(bytes));
}

void RegisterMenuTemplate(UINT id, const MenuTemplate& menu)
{
    Register(kMenu, id, MenuTemplateBytes(menu));
}

} // namespace platform

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type)
{
    const std::optional<UINT> typeNumber = NumberOf(type);
    const std::optional<UINT> number = NumberOf(name);
    if (!typeNumber || (*typeNumber != kBitmap && *typeNumber != kMenu && *typeNumber != kToolBar)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    if (!number) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const std::pair<UINT, UINT> key{*typeNumber, *number};
    // The file is read outside the lock; it may be replaced between two finds.
    std::optional<std::vector<BYTE>> bytes = *typeNumber == kBitmap ? BitmapBytes(*number) : std::nullopt;
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.lock);
    if (*typeNumber != kBitmap) {
        const auto found = table.registered.find(key);
        if (found != table.registered.end())
            bytes = found->second;
    }
    if (!bytes) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<Block*>(Intern(table, key, std::move(*bytes))));
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD)
{
    return FindResourceW(module, name, type);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.lock);
    if (!KnownBlock(table, resource)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The same pointer goes on as the HGLOBAL, so LockResource can look it up in known; nothing is
    // copied.
    return resource;
}

LPVOID LockResource(HGLOBAL data)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.lock);
    const Block* block = KnownBlock(table, data);
    return block && !block->bytes.empty() ? const_cast<BYTE*>(block->bytes.data()) : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.lock);
    const Block* block = KnownBlock(table, resource);
    return block ? static_cast<DWORD>(block->bytes.size()) : 0;
}

BOOL FreeResource(HGLOBAL)
{
    // Blocks stay for the process, so there is nothing to free; FALSE is also what Windows returns
    // for success here.
    return FALSE;
}
