// The notification-area icons (Shell_NotifyIconW) over QSystemTrayIcon.
//
// The icons are kept whether or not the desktop has a tray, so that a click can
// be simulated where there is none; only with a tray does each get a Qt icon.
#include "GdiInternal.h"
#include "GuiCall.h"
#include "WindowRecord.h"

#include <platform/ui/Shell.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform::ui {
namespace {

// Keeps a record for each notification icon, found by window and id, and mirrors it to a Qt tray
// icon when there is a tray. Shell_NotifyIconW first drops the records of vanished windows, then
// adds, changes or removes one: Apply copies the fields the caller flagged into the record, SyncQt
// pushes the record to Qt, and ShowBalloon shows any message. Clicks travel the other way, through
// PostClick to the owner window's queue. The entry points do their work on the GUI thread, and the
// helpers take that for granted.
struct TrayIcon {
    HWND hwnd = nullptr;
    UINT id = 0;
    bool hasCallback = false;
    UINT callback = 0;
    HICON icon = nullptr;
    std::u16string tip;
    bool hidden = false;
    // The Qt icon is a child of the application object, so this also turns null if the application
    // deletes it first.
    QPointer<QSystemTrayIcon> qt; // null without a tray
};

std::vector<std::unique_ptr<TrayIcon>>& Icons()
{
    // Allocated once and never freed, so no static destructor runs over the records at exit.
    static auto* icons = new std::vector<std::unique_ptr<TrayIcon>>;
    return *icons;
}

TrayIcon* Find(HWND hwnd, UINT id)
{
    for (auto& icon : Icons())
        if (icon->hwnd == hwnd && icon->id == id)
            return icon.get();
    return nullptr;
}

// Frees the record as well as the Qt icon, so the caller's pointer is dead afterwards. The Qt
// object is hidden at once but deleted from the event loop, as one of its own signals may still be
// running.
void Remove(TrayIcon* icon)
{
    if (icon->qt) {
        icon->qt->hide();
        icon->qt->deleteLater();
    }
    auto& icons = Icons();
    icons.erase(std::remove_if(icons.begin(), icons.end(), [&](const auto& i) { return i.get() == icon; }),
                icons.end());
}

// An icon whose window is gone is dropped (Windows leaves a ghost until the mouse passes).
void DropOrphans()
{
    // Collected first and removed in a second pass, because Remove erases from the vector that the
    // first loop walks.
    std::vector<TrayIcon*> gone;
    for (auto& icon : Icons())
        if (!Record(icon->hwnd))
            gone.push_back(icon.get());
    for (TrayIcon* icon : gone)
        Remove(icon);
}

// A fixed-size text member up to its first zero, never beyond its size.
template <std::size_t N> std::u16string FixedText(const WCHAR (&text)[N])
{
    // The search stops at N, so a member filled to the last character without a zero gives all N
    // characters.
    return std::u16string(text, std::find(text, text + N, u'\0'));
}

// What a click on the icon posts; the real click and the simulated one both come here.
BOOL PostClick(const TrayIcon& icon, UINT mouseMessage)
{
    if (!icon.hasCallback || !Record(icon.hwnd))
        return FALSE;
    // The window gets the icon's id in wParam and the mouse message in lParam.
    return PostMessageW(icon.hwnd, icon.callback, icon.id, static_cast<LPARAM>(mouseMessage));
}

UINT MouseMessageOf(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        return WM_RBUTTONUP;
    case QSystemTrayIcon::DoubleClick:
        return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::MiddleClick:
        return WM_MBUTTONUP;
    default:
        return WM_LBUTTONUP;
    }
}

// Only the fields named in uFlags are taken over; the rest keep their earlier values. For the
// hidden state the mask must name NIS_HIDDEN too: with that mask and a dwState of 0 a hidden icon
// is shown again.
void Apply(TrayIcon& icon, const NOTIFYICONDATAW& data)
{
    if (data.uFlags & NIF_MESSAGE) {
        icon.hasCallback = true;
        icon.callback = data.uCallbackMessage;
    }
    if (data.uFlags & NIF_ICON)
        icon.icon = data.hIcon;
    if (data.uFlags & NIF_TIP)
        icon.tip = FixedText(data.szTip);
    if ((data.uFlags & NIF_STATE) && (data.dwStateMask & NIS_HIDDEN))
        icon.hidden = (data.dwState & NIS_HIDDEN) != 0;
}

QIcon QtIconOf(HICON handle)
{
    const auto picture = IconOf(handle);
    return picture ? QIcon(QPixmap::fromImage(picture->image)) : QIcon();
}

// Writes the whole record each time, whichever fields changed. The picture goes in before the
// visibility, since Qt warns when a tray icon without a picture is made visible.
void SyncQt(TrayIcon& icon)
{
    if (!icon.qt)
        return;
    icon.qt->setIcon(QtIconOf(icon.icon));
    icon.qt->setToolTip(QString::fromStdU16String(icon.tip));
    icon.qt->setVisible(!icon.hidden);
}

void ShowBalloon(const TrayIcon& icon, const NOTIFYICONDATAW& data)
{
    if (!icon.qt || !(data.uFlags & NIF_INFO) || data.szInfo[0] == 0)
        return;
    QSystemTrayIcon::MessageIcon kind = QSystemTrayIcon::NoIcon;
    // The low four bits hold the kind of picture; higher bits are options and are ignored here. A
    // kind not listed leaves the balloon without a picture.
    switch (data.dwInfoFlags & 0x0F) {
    case NIIF_INFO:
        kind = QSystemTrayIcon::Information;
        break;
    case NIIF_WARNING:
        kind = QSystemTrayIcon::Warning;
        break;
    case NIIF_ERROR:
        kind = QSystemTrayIcon::Critical;
        break;
    default:
        break;
    }
    // The shell keeps a balloon between 10 and 30 seconds.
    const int ms = static_cast<int>(std::clamp<UINT>(data.uTimeout, 10000, 30000));
    icon.qt->showMessage(QString::fromStdU16String(FixedText(data.szInfoTitle)),
                         QString::fromStdU16String(FixedText(data.szInfo)), kind, ms);
}

void GiveQtIcon(TrayIcon& icon)
{
    icon.qt = new QSystemTrayIcon(QCoreApplication::instance());
    // The handler captures the key and not the record: the record may be gone by the time of a
    // click, and then Find gives null and nothing is posted.
    const HWND hwnd = icon.hwnd;
    const UINT id = icon.id;
    QObject::connect(icon.qt.data(), &QSystemTrayIcon::activated, [hwnd, id](QSystemTrayIcon::ActivationReason why) {
        if (const TrayIcon* clicked = Find(hwnd, id))
            PostClick(*clicked, MouseMessageOf(why));
    });
}

// QSystemTrayIcon belongs to the widgets module, so a core or GUI-only application object counts
// as having no tray. The cast is tested before the tray is asked about.
bool TrayHere()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

BOOL Add(const NOTIFYICONDATAW& data)
{
    if (!Record(data.hWnd))
        return FALSE;
    const bool tray = TrayHere();
    TrayIcon* icon = Find(data.hWnd, data.uID);
    if (icon && icon->qt)
        return FALSE; // shown already
    if (!icon) {
        auto added = std::make_unique<TrayIcon>();
        added->hwnd = data.hWnd;
        added->id = data.uID;
        icon = added.get();
        // The vector holds pointers, so the record stays where it is when the vector grows and
        // icon remains valid.
        Icons().push_back(std::move(added));
    } else {
        // An earlier add without a tray starts over.
        *icon = TrayIcon();
        icon->hwnd = data.hWnd;
        icon->id = data.uID;
    }
    Apply(*icon, data);
    // The record stays in the list although the caller is told FALSE, which is what lets
    // SimulateTrayClick find it.
    if (!tray)
        return FALSE;
    GiveQtIcon(*icon);
    SyncQt(*icon);
    ShowBalloon(*icon, data);
    return TRUE;
}

} // namespace

bool TrayAvailable()
{
    return OnGuiThread([] { return TrayHere(); });
}

bool HasTrayIcon(HWND hwnd, UINT id)
{
    return OnGuiThread([&] {
        DropOrphans();
        return Find(hwnd, id) != nullptr;
    });
}

CString TrayIconTip(HWND hwnd, UINT id)
{
    return OnGuiThread([&] {
        const TrayIcon* icon = Find(hwnd, id);
        return icon ? CString(icon->tip) : CString();
    });
}

BOOL SimulateTrayClick(HWND hwnd, UINT id, UINT mouseMessage)
{
    return OnGuiThread([&]() -> BOOL {
        DropOrphans();
        const TrayIcon* icon = Find(hwnd, id);
        return icon ? PostClick(*icon, mouseMessage) : FALSE;
    });
}

} // namespace platform::ui

using namespace platform::ui;

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data)
{
    if (!data)
        return FALSE;
    return OnGuiThread([&]() -> BOOL {
        DropOrphans();
        if (message == NIM_ADD)
            return Add(*data);
        TrayIcon* icon = Find(data->hWnd, data->uID);
        if (!icon)
            return FALSE;
        // Read before the switch, because NIM_DELETE frees the record. Without a Qt icon the
        // record is still modified or removed, but the answer is FALSE.
        const BOOL shown = icon->qt ? TRUE : FALSE;
        switch (message) {
        case NIM_MODIFY:
            Apply(*icon, *data);
            SyncQt(*icon);
            ShowBalloon(*icon, *data);
            return shown;
        case NIM_DELETE:
            Remove(icon);
            return shown;
        case NIM_SETFOCUS:
        case NIM_SETVERSION:
            return shown;
        default:
            return FALSE;
        }
    });
}
