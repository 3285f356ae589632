// The file-open question of the designer's insert-picture command.
#pragma once

#include <platform/CString.h>

#include <functional>

class CWnd;

namespace print {

// Asks for an existing file (filter in the "name|patterns||" form); false when
// the operator cancels.
bool ChoosePictureFile(CWnd* parent, const CString& title, const CString& filter, const CString& defaultExt,
                       CString& path);
// Tests answer the question instead of showing it: the hook gets the title and
// fills the path. An empty hook shows the question.
void SetPictureFileHook(std::function<bool(const CString& title, CString& path)> hook);

} // namespace print
