/*
 * Keeps one process-wide table of dialog templates, filled by RegisterDialogTemplate and read by
 * FindDialogTemplate, under a number or a name. A name pointer may carry a number instead of text,
 * and the name overloads then hand over to the number ones. One lock guards both maps, and a
 * lookup returns a copy, so later registrations don't disturb it.
 */
#include <platform/mfc/DialogTemplate.h>

#include <map>
#include <mutex>

namespace platform {
namespace {

struct TemplateTable {
    std::mutex lock;
    std::map<UINT, DialogTemplate> byNumber;
    std::map<std::u16string, DialogTemplate> byName;
};

TemplateTable& Table()
{
    static TemplateTable* table = new TemplateTable;  // filled by static registrars of any library
    return *table;
}

bool IsNumber(const char16_t* name)
{
    // True when only the low 16 bits are set, as MAKEINTRESOURCE makes them: 0x0065 is number 101.
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

} // namespace

void RegisterDialogTemplate(UINT id, DialogTemplate dialog)
{
    TemplateTable& table = Table();
    std::lock_guard guard(table.lock);
    table.byNumber[id] = std::move(dialog);
}

void RegisterDialogTemplate(const char16_t* name, DialogTemplate dialog)
{
    // Decided before locking: the number overload takes the same non-recursive mutex.
    if (IsNumber(name)) {
        RegisterDialogTemplate(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)), std::move(dialog));
        return;
    }
    TemplateTable& table = Table();
    std::lock_guard guard(table.lock);
    table.byName[name] = std::move(dialog);
}

std::optional<DialogTemplate> FindDialogTemplate(UINT id)
{
    TemplateTable& table = Table();
    std::lock_guard guard(table.lock);
    auto it = table.byNumber.find(id);
    if (it == table.byNumber.end())
        return std::nullopt;
    return it->second;
}

std::optional<DialogTemplate> FindDialogTemplate(const char16_t* name)
{
    if (IsNumber(name))
        return name == nullptr ? std::nullopt
                               : FindDialogTemplate(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
    TemplateTable& table = Table();
    std::lock_guard guard(table.lock);
    auto it = table.byName.find(name);
    if (it == table.byName.end())
        return std::nullopt;
    return it->second;
}

} // namespace platform
