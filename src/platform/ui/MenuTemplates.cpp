// Menu templates: the standard template's bytes, and menus built from them.
#include "ResourceBlocks.h"

#include <platform/LastError.h>
#include <platform/ui/Menus.h>
#include <platform/ui/Resources.h>

#include <limits>

namespace {

// A template is a run of 16-bit words: a two-word header, then for each item its flags, an id
// unless it is a popup, and its text ended by a zero word. A popup's own level follows at once,
// before its next sibling. No counts are stored, so kEnd alone closes a level: PutLevel sets it on
// the last item and ReadLevel returns on it. LoadMenuW locates the bytes and LoadMenuIndirectW
// checks the header and builds the menu from them.
constexpr WORD kEnd = 0x0080; // MF_END: the last item of its level
constexpr int kDeepest = 32;  // sub-menus nested deeper make a template that does not read

void PutWord(std::vector<BYTE>& bytes, WORD value)
{
    // Low byte first, as TemplateReader::Word puts them together: 0x0110 becomes 10 01.
    bytes.push_back(static_cast<BYTE>(value & 0xFF));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

void PutLevel(std::vector<BYTE>& bytes, const std::vector<platform::MenuTemplateItem>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const platform::MenuTemplateItem& item = items[i];
        // Children make an item a popup even when its flags lack MF_POPUP.
        const bool popup = !item.items.empty() || (item.flags & MF_POPUP);
        const bool separator = (item.flags & MF_SEPARATOR) != 0;
        // A separator is written as the resource compiler writes it: no flags, id 0, no text.
        WORD flags = separator ? 0 : static_cast<WORD>(item.flags & ~(MF_POPUP | MF_SEPARATOR | kEnd));
        if (popup && !separator)
            flags |= MF_POPUP;
        if (i + 1 == items.size())
            flags |= kEnd;
        PutWord(bytes, flags);
        // A popup has no id word, and ReadLevel relies on that to find where the text begins.
        if (!(flags & MF_POPUP))
            PutWord(bytes, separator ? 0 : static_cast<WORD>(item.id));
        // A separator's text is dropped but its closing zero is kept, so it takes three words:
        // flags, 0, 0.
        if (!separator) {
            for (char16_t ch : item.text)
                PutWord(bytes, ch);
        }
        PutWord(bytes, 0);
        if (flags & MF_POPUP)
            PutLevel(bytes, separator ? std::vector<platform::MenuTemplateItem>{} : item.items);
    }
}

// Reads words from a template, no further than its end when the end is known.
class TemplateReader {
  public:
    TemplateReader(const BYTE* at, std::size_t size) : m_at(at), m_left(size) {}
    bool Word(WORD& value)
    {
        // A failed read moves nothing, and a single byte left at the end does not count as a word.
        if (m_left < 2)
            return false;
        value = static_cast<WORD>(m_at[0] | (m_at[1] << 8));
        m_at += 2;
        m_left -= 2;
        return true;
    }
    bool Skip(std::size_t count)
    {
        if (m_left < count)
            return false;
        m_at += count;
        m_left -= count;
        return true;
    }

  private:
    const BYTE* m_at;
    std::size_t m_left;
};

// On failure the items read so far stay in the menu; the caller that created it destroys it.
bool ReadLevel(TemplateReader& reader, HMENU menu, int depth)
{
    // The top level is depth 0, so 32 nested levels below it still read.
    if (depth > kDeepest)
        return false;
    for (;;) {
        WORD flags = 0;
        WORD id = 0;
        if (!reader.Word(flags))
            return false;
        const bool popup = (flags & MF_POPUP) != 0;
        if (!popup && !reader.Word(id))
            return false;
        std::u16string text;
        for (WORD ch = 0;;) {
            if (!reader.Word(ch))
                return false;
            if (!ch)
                break;
            text.push_back(static_cast<char16_t>(ch));
        }
        const UINT itemFlags = flags & ~(kEnd | MF_POPUP);
        if (popup) {
            HMENU sub = CreatePopupMenu();
            // The submenu is filled before it is attached. Until AppendMenuW succeeds it belongs
            // to this function, which must destroy it on failure; afterwards it goes with its
            // parent.
            if (!sub || !ReadLevel(reader, sub, depth + 1) ||
                !AppendMenuW(menu, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str())) {
                if (sub)
                    DestroyMenu(sub);
                return false;
            }
        } else if (id == 0 && text.empty() && !(flags & (MF_OWNERDRAW | MF_BITMAP))) {
            // Only the column breaks survive from the flags, so a separator can still start a new
            // column.
            if (!AppendMenuW(menu, MF_SEPARATOR | (itemFlags & (MF_MENUBREAK | MF_MENUBARBREAK)), 0, nullptr))
                return false;
        } else if (!AppendMenuW(menu, itemFlags, id, text.c_str())) {
            return false;
        }
        // These are this item's own flags, tested after its submenu was read, so the end of a
        // nested level does not end this one.
        if (flags & kEnd)
            return true;
    }
}

} // namespace

namespace platform {

std::vector<BYTE> MenuTemplateBytes(const MenuTemplate& menu)
{
    std::vector<BYTE> bytes;
    PutWord(bytes, 0); // version
    PutWord(bytes, 0); // offset of the items after the header
    PutLevel(bytes, menu.items);
    return bytes;
}

} // namespace platform

HMENU LoadMenuIndirectW(const void* menuTemplate)
{
    if (!menuTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // When the size is not known the limit is the largest size_t, and only the zero words and kEnd
    // stop the reader, so the caller must pass a complete template.
    const std::optional<std::size_t> size = platform::ui::ResourceBlockSize(menuTemplate);
    TemplateReader reader(static_cast<const BYTE*>(menuTemplate),
                          size ? *size : std::numeric_limits<std::size_t>::max());
    WORD version = 0;
    WORD offset = 0;
    // The offset counts from the end of the four header bytes: with 4, the items begin at byte 8.
    if (!reader.Word(version) || !reader.Word(offset) || version != 0 || !reader.Skip(offset)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HMENU menu = CreateMenu();
    if (!menu)
        return nullptr;
    // An empty template (header only) gives an empty menu.
    if (size && *size == 4u + offset)
        return menu;
    if (!ReadLevel(reader, menu, 0)) {
        // The error is set after DestroyMenu, so that call cannot replace the code the caller
        // sees.
        DestroyMenu(menu);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return menu;
}

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name)
{
    // Each step runs only if the one before gave something; a resource that is not found ends in
    // null, with no error set here.
    HRSRC resource = FindResourceW(instance, name, RT_MENU);
    HGLOBAL data = resource ? LoadResource(instance, resource) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    return bytes ? LoadMenuIndirectW(bytes) : nullptr;
}
