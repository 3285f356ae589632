// Qt's own texts in Chinese: the dialogs Qt draws itself (the file dialog, the
// print and page set-up dialogs, the standard buttons) speak the program's
// language. The application's start (AfxStartLibraryApps, so AfxWinMain too)
// loads them; nothing else needs to.
#pragma once

namespace platform::ui {

// Installs Qt's Chinese translations (qtbase_zh_CN, else qt_zh_CN, from Qt's
// translations folder) into the running application, once. False when there is
// no application or no translation file could be read; the English texts stay then.
bool LoadQtChinese();

} // namespace platform::ui
