// The icons of the apps in "\skin2\FunIcon\": their names come from outside (a
// catalogue's image address, the app store's icon address), so a name is
// checked before anything is written, and a download lands in the folder only
// under a checked name, once it is whole.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <functional>

namespace appicons {

// The icon file of an image address: the text after its last "/", and only a
// plain file name (no separator, no "..") with a picture extension (.png .jpg
// .jpeg .bmp .gif .ico); empty otherwise.
CString IconFileName(const CString& strImage);

// "<work path>\skin2\FunIcon"
CString IconFolder(const CString& strWorkPath);

// One icon: an http(s) address with a good file name is fetched into a
// temporary file of the folder and moved over "<folder>\<name>" only when
// whole. FALSE when the address is refused or the download failed.
using DownloadFunction = std::function<int(const CString& strUrl, const CString& strLocalPath)>;
BOOL DownloadIconInto(const CString& strFolder, const CString& strUrl, const DownloadFunction& download);

// The app store's icons are at most this big.
inline constexpr std::size_t kStoreIconLimit = 1024 * 1024;
// The bounded download the app store uses: an http(s) address fetched whole
// into memory, at most kStoreIconLimit bytes, then written; 1 on success.
int FetchStoreIcon(const CString& strUrl, const CString& strLocalPath);

} // namespace appicons
