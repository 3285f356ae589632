// The conversion of the products' old pictures that follows a store's takeover
// (the old-ledger import, later the restores). It lives with the products, a
// room above this one, so the shell installs it here.
#pragma once

#include <platform/Types.h>

#include <functional>

namespace oldledger {

using PictureConversion = std::function<BOOL()>;

// Installs (or, with an empty function, removes) the conversion.
void SetLegacyPictureConversion(PictureConversion convert);
// Runs the installed conversion; TRUE when none is installed.
BOOL ConvertLegacyPicturesAfterTakeOver();
// The closing steps of every takeover of a store (import, restore): the old
// pictures converted, then the shop record marked ("shop.u" with "ptype" 1 and
// no other field). FALSE when the mark failed (the client has shown why).
BOOL FinishTakeOver();

} // namespace oldledger
