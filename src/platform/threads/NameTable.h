// Internal: the process's table of named kernel objects (events and mutexes).
#pragma once

#include "KernelObject.h"

#include <functional>
#include <string>

namespace platform::detail {

class NameTable {
public:
    // The object named `name` with a new reference; when there is none, the one
    // that `create` makes (nullptr from create: failure, error in `error`).
    // `existed` tells whether the name was known before, in this process or, as
    // `create` reports it, in another. An object of another kind under the name
    // fails with ERROR_INVALID_HANDLE, as Windows' shared namespace does.
    // `create` runs under the table's lock.
    static KernelObject* FindOrCreate(const std::u16string& name, ObjectKind kind,
                                      const std::function<KernelObject*(bool& existed)>& create,
                                      bool& existed, DWORD& error);
    // The object named `name` with a new reference, or nullptr.
    static KernelObject* Find(const std::u16string& name, ObjectKind kind);
    // Drops one reference of a named object and frees it with the last. Dropping,
    // freeing and finding share the lock, so a name is never found on an object
    // that is going away, and its cross-process lock is gone before the name can
    // be made again.
    static void ReleaseNamed(KernelObject* object);
};

} // namespace platform::detail
