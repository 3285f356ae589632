// The library's dialog templates.
#include <Widgetry/MessageBox.h>

#include <platform/afxwin.h>

namespace {

// The message box. Its buttons are placed again at run time; their ids,
// styles and default texts are what counts.
platform::DialogTemplate MessageBoxTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 180;
    dialog.cy = 80;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kButton = WS_TABSTOP | WS_VISIBLE;
    dialog.items = {
        {IDOK, u"BUTTON", u"确定", BS_DEFPUSHBUTTON | kButton, 0, 92, 58, 38, 14},
        {IDCANCEL, u"BUTTON", u"取消", BS_PUSHBUTTON | kButton, 0, 135, 58, 38, 14},
        {CVTMessageBox::IDC_CLOSE_BUTTON, u"BUTTON", u"", BS_PUSHBUTTON | kButton, 0, 154, 0, 19, 14},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_messageBox(CVTMessageBox::IDD, MessageBoxTemplate());

} // namespace
