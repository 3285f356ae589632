// Dialogs from template tables: modal runs and their results, data exchange,
// the dialog keys through the pre-translate walk, layout in dialog units, and
// dialogs used from worker threads while the GUI thread waits.
#include "MfcTestSupport.h"
#include "../CoreTestSupport.h"

#include <platform/Sync.h>
#include <platform/Threads.h>
#include <platform/Time.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <functional>

namespace {

constexpr UINT kFormTemplate = 9001;
constexpr UINT kBrokenTemplate = 9002;
constexpr UINT kPageTemplate = 9003;
constexpr int kName = 1001;
constexpr int kCount = 1002;
constexpr int kSwitch = 1003;
constexpr int kFirstRadio = 1004;
constexpr int kLastRadio = 1006;
constexpr int kPick = 1007;
constexpr int kPrice = 1008;
constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;

const platform::DialogTemplateRegistrar g_form(
    kFormTemplate,
    {WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 200, 96, u"资料", u"宋体", 9,
     {
         {kName, u"EDIT", u"", ES_AUTOHSCROLL | kVisibleTab, 0, 8, 8, 100, 12},
         {kCount, u"EDIT", u"", ES_AUTOHSCROLL | kVisibleTab, 0, 8, 24, 60, 12},
         {kSwitch, u"BUTTON", u"开关", BS_AUTOCHECKBOX | kVisibleTab, 0, 8, 40, 60, 10},
         {kFirstRadio, u"BUTTON", u"甲", BS_AUTORADIOBUTTON | WS_GROUP | kVisibleTab, 0, 8, 54, 30, 10},
         {1005, u"BUTTON", u"乙", BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 40, 54, 30, 10},
         {kLastRadio, u"BUTTON", u"丙", BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 72, 54, 30, 10},
         {kPick, u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_GROUP | kVisibleTab, 0, 116, 8, 76, 60},
         {kPrice, u"EDIT", u"", ES_AUTOHSCROLL | kVisibleTab, 0, 116, 24, 60, 12},
         {IDOK, u"BUTTON", u"确定", BS_DEFPUSHBUTTON | kVisibleTab, 0, 92, 76, 40, 14},
         {IDCANCEL, u"BUTTON", u"取消", BS_PUSHBUTTON | kVisibleTab, 0, 140, 76, 40, 14},
     }});

const platform::DialogTemplateRegistrar g_broken(
    kBrokenTemplate, {WS_POPUP, 0, 0, 0, 100, 50, u"", u"", 0,
                      {{IDOK, u"BUTTON", u"确定", kVisibleTab, 0, 4, 4, 40, 14},
                       {1, u"NoSuchClass", u"", WS_VISIBLE, 0, 4, 24, 40, 14}}});

const platform::DialogTemplateRegistrar g_page(
    kPageTemplate, {WS_CHILD | WS_VISIBLE, 0, 10, 8, 200, 96, u"", u"", 0,
                    {{kName, u"EDIT", u"", kVisibleTab, 0, 4, 8, 40, 16}}});

class CountingButton : public CButton {
public:
    int preSubclassCalls = 0;

protected:
    void PreSubclassWindow() override { ++preSubclassCalls; }
};

class FormDialog : public CDialog {
public:
    explicit FormDialog(CWnd* parent = nullptr) : CDialog(kFormTemplate, parent) {}

    CString m_strName = u"张三";
    int m_nCount = 5;
    int m_nCheck = BST_CHECKED;
    int m_nRadio = 2;
    int m_nPick = 1;
    double m_dPrice = 2.5;
    CountingButton m_btnOK;

    std::function<void(FormDialog&)> onInit;
    std::function<void(FormDialog&, UINT_PTR)> onTimer;
    bool enterOnOkOnly = false;  // takes Enter out of dialog processing unless it is on OK

    int initCalls = 0;
    int endings = 0;  // OnOK and OnCancel calls
    int focusAfterOk = 0;  // the id of the control with the focus when OnOK is done
    int oksDone = 0;       // OnOK calls that have returned
    bool visibleDuringInit = true;
    int shows = 0;
    int nameChanges = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDOK, m_btnOK);
        DDX_Text(pDX, kName, m_strName);
        DDV_MaxChars(pDX, m_strName, 10);
        DDX_Text(pDX, kCount, m_nCount);
        DDX_Check(pDX, kSwitch, m_nCheck);
        DDX_Radio(pDX, kFirstRadio, m_nRadio);
        DDX_CBIndex(pDX, kPick, m_nPick);
        DDX_Text(pDX, kPrice, m_dPrice);
    }

    BOOL OnInitDialog() override
    {
        for (const char16_t* item : {u"零", u"一", u"二"})
            SendDlgItemMessage(kPick, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        CDialog::OnInitDialog();
        ++initCalls;
        visibleDuringInit = IsWindowVisible() != FALSE;
        if (onInit)
            onInit(*this);
        return TRUE;
    }

    void OnOK() override
    {
        ++endings;
        CDialog::OnOK();
        focusAfterOk = ::GetDlgCtrlID(::GetFocus());
        ++oksDone;
    }

    void OnCancel() override
    {
        ++endings;
        CDialog::OnCancel();
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (enterOnOkOnly && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
            if (pMsg->hwnd == m_btnOK.m_hWnd)
                OnOK();
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

    afx_msg void OnTimer(UINT_PTR id)
    {
        if (onTimer)
            onTimer(*this, id);
    }
    afx_msg void OnShowWindow(BOOL show, UINT status)
    {
        if (show)
            ++shows;
        CDialog::OnShowWindow(show, status);
    }
    afx_msg void OnNameChange() { ++nameChanges; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FormDialog, CDialog)
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
    ON_EN_CHANGE(kName, &FormDialog::OnNameChange)
END_MESSAGE_MAP()

// Ends the dialog with result from a timer started during its initialisation.
void EndFromTimer(FormDialog& dialog, int result)
{
    dialog.onInit = [](FormDialog& d) { d.SetTimer(1, 10); };
    dialog.onTimer = [result](FormDialog& d, UINT_PTR id) {
        d.KillTimer(id);
        d.EndDialog(result);
    };
}

CString ItemText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

TEST(DialogTest, DoModalAnswersTheResultOfEndDialog)
{
    FormDialog dialog;
    HWND during = nullptr;
    EndFromTimer(dialog, 77);
    auto start = dialog.onInit;
    dialog.onInit = [&](FormDialog& d) {
        during = d.m_hWnd;
        start(d);
    };
    EXPECT_EQ(dialog.DoModal(), 77);
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_FALSE(dialog.visibleDuringInit);  // initialised before it is shown
    EXPECT_GE(dialog.shows, 1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(during));
}

TEST(DialogTest, DialogEndedDuringItsInitialisationIsNeverShown)
{
    FormDialog dialog;
    dialog.onInit = [](FormDialog& d) { d.EndDialog(5); };
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_EQ(dialog.shows, 0);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DialogTest, DoModalFailsWithoutAUsableTemplate)
{
    CDialog unknown(4242);
    EXPECT_EQ(unknown.DoModal(), -1);
    FormDialog broken;
    broken.m_lpszTemplateName = MAKEINTRESOURCE(kBrokenTemplate);
    EXPECT_EQ(broken.DoModal(), -1);
    EXPECT_EQ(broken.initCalls, 0);
    EXPECT_EQ(broken.m_hWnd, nullptr);
}

TEST(DialogTest, DataExchangeFillsTheControlsAndReadsThemBackOnOk)
{
    FormDialog dialog;
    struct Seen {
        CString name, count, price;
        UINT check = 0;
        int radio = 0;
        LRESULT pick = -1;
        LRESULT nameLimit = 0;
        bool okBound = false;
        int namesChangedByExchange = -1;
    } seen;
    dialog.onInit = [&](FormDialog& d) {
        seen.name = ItemText(d, kName);
        seen.count = ItemText(d, kCount);
        seen.price = ItemText(d, kPrice);
        seen.check = d.IsDlgButtonChecked(kSwitch);
        seen.radio = d.GetCheckedRadioButton(kFirstRadio, kLastRadio);
        seen.pick = d.SendDlgItemMessage(kPick, CB_GETCURSEL);
        seen.nameLimit = d.SendDlgItemMessage(kName, EM_GETLIMITTEXT);
        seen.okBound = CWnd::FromHandlePermanent(::GetDlgItem(d.m_hWnd, IDOK)) == &d.m_btnOK;
        d.UpdateData(FALSE);  // binding happens once
        seen.namesChangedByExchange = d.nameChanges;

        // The operator's changes, then OK.
        d.SetDlgItemText(kName, u"李四");
        d.SetDlgItemText(kCount, u" -12 ");
        d.CheckDlgButton(kSwitch, BST_UNCHECKED);
        d.CheckRadioButton(kFirstRadio, kLastRadio, kFirstRadio);
        d.SendDlgItemMessage(kPick, CB_SETCURSEL, 2);
        d.SetDlgItemText(kPrice, u"3.75");
        d.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(d.m_btnOK.m_hWnd));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);

    EXPECT_EQ(seen.name, u"张三");
    EXPECT_EQ(seen.count, u"5");
    EXPECT_EQ(seen.price, u"2.5");
    EXPECT_EQ(seen.check, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(seen.radio, kLastRadio);
    EXPECT_EQ(seen.pick, 1);
    EXPECT_EQ(seen.nameLimit, 10);
    EXPECT_TRUE(seen.okBound);
    EXPECT_EQ(dialog.m_btnOK.preSubclassCalls, 1);
    // Writing the members into the controls sends no change notifications;
    // the operator's change does.
    EXPECT_EQ(seen.namesChangedByExchange, 0);
    EXPECT_EQ(dialog.nameChanges, 1);

    EXPECT_EQ(dialog.m_strName, u"李四");
    EXPECT_EQ(dialog.m_nCount, -12);
    EXPECT_EQ(dialog.m_nCheck, BST_UNCHECKED);
    EXPECT_EQ(dialog.m_nRadio, 0);
    EXPECT_EQ(dialog.m_nPick, 2);
    EXPECT_DOUBLE_EQ(dialog.m_dPrice, 3.75);
}

// Presses the given button of the first message box that shows up, then runs
// after() once the box is gone and ready() holds (or the guard time ran out).
struct BoxPresser {
    int button = IDOK;
    bool pressed = false;
    std::function<bool()> ready;
    std::function<void()> after;
    ULONGLONG guardUntil = 0;
};
BoxPresser* g_presser = nullptr;

void PressBoxButton(HWND timerWindow, UINT, UINT_PTR id, DWORD)
{
    BoxPresser& p = *g_presser;
    if (!p.pressed) {
        HWND box = mfctest::FindDialog(AfxGetAppName());
        if (box == nullptr)
            return;
        p.pressed = true;
        p.guardUntil = GetTickCount64() + 10000;
        ::SendMessageW(::GetDlgItem(box, p.button), BM_CLICK, 0, 0);
        return;
    }
    // On a loaded machine the box may take a few ticks to go away, and the code
    // that showed it a few more to go on.
    const bool guardOver = GetTickCount64() > p.guardUntil;
    if (!guardOver && mfctest::FindDialog(AfxGetAppName()) != nullptr)
        return;
    if (!guardOver && p.ready && !p.ready())
        return;
    ::KillTimer(timerWindow, id);
    if (p.after)
        p.after();
}

TEST(DialogTest, TextThatIsNoNumberFailsOkAndKeepsTheDialogOpen)
{
    struct Case {
        const char* name;
        int control;
        const char16_t* text;
    };
    const Case cases[] = {
        {"letters after the digits", kCount, u"12a"},
        {"empty", kCount, u""},
        {"beyond int", kCount, u"99999999999"},
        {"two points", kPrice, u"1.2.3"},
        {"too long a name", kName, u"一二三四五六七八九十零"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormDialog dialog;
        BoxPresser presser;
        g_presser = &presser;
        DWORD selectionAfter = 0;
        bool openAfter = false;
        // The failed exchange selects the text after the box has closed: read it once OnOK is over.
        // On a loaded machine the selection may show a little after OnOK: wait for it, bounded by the guard.
        presser.ready = [&] {
            if (dialog.oksDone == 0)
                return false;
            const DWORD sel = static_cast<DWORD>(dialog.SendDlgItemMessage(c.control, EM_GETSEL));
            return LOWORD(sel) == 0 && HIWORD(sel) == std::char_traits<char16_t>::length(c.text);
        };
        presser.after = [&] {
            selectionAfter = static_cast<DWORD>(dialog.SendDlgItemMessage(c.control, EM_GETSEL));
            openAfter = ::IsWindow(dialog.m_hWnd) && mfctest::FindDialog(AfxGetAppName()) == nullptr;
            dialog.EndDialog(IDCANCEL);
        };
        dialog.onInit = [&](FormDialog& d) {
            d.SendDlgItemMessage(c.control, EM_LIMITTEXT, 0);  // the edit would cut the long name
            d.SetDlgItemText(c.control, c.text);
            d.PostMessage(WM_COMMAND, IDOK);
            ::SetTimer(d.m_hWnd, 99, 10, &PressBoxButton);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(presser.pressed);
        EXPECT_TRUE(openAfter);
        // The failing control has the focus and its text is selected.
        EXPECT_EQ(dialog.focusAfterOk, c.control);
        EXPECT_EQ(LOWORD(selectionAfter), 0);
        EXPECT_EQ(HIWORD(selectionAfter), std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(dialog.m_nCount, 5);  // a text that is no number leaves its member alone
        g_presser = nullptr;
    }
}

// Ends the message box as it is being shown, before Qt has delivered the box's activation:
// that activation, and Qt's focus leaving for it, then arrive after the box is gone.
HHOOK g_boxHook = nullptr;

LRESULT EndBoxAsItShows(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && cwp->message == WM_SHOWWINDOW && cwp->wParam &&
        cwp->hwnd == mfctest::FindDialog(AfxGetAppName()))
        ::EndDialog(cwp->hwnd, IDOK);
    return CallNextHookEx(g_boxHook, code, wParam, lParam);
}

TEST(DialogTest, ASelectionMadeAfterAMessageBoxOutlastsTheBoxsLateEvents)
{
    struct Case {
        const char* name;
        bool boxEndsAsItShows;  // its activation is still on the way when it is gone
    };
    const Case cases[] = {
        {"a box pressed once shown", false},
        {"a box ended as it shows", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormDialog dialog;
        BoxPresser presser;
        g_presser = &presser;
        if (c.boxEndsAsItShows)
            g_boxHook = SetWindowsHookExW(WH_CALLWNDPROC, EndBoxAsItShows, nullptr, GetCurrentThreadId());
        bool held = false;
        DWORD selection = 0;
        HWND focus = nullptr;
        HWND count = nullptr;
        dialog.onInit = [&](FormDialog& d) {
            d.SetDlgItemText(kCount, u"12a");
            d.SetTimer(1, 10);
        };
        dialog.onTimer = [&](FormDialog& d, UINT_PTR id) {
            d.KillTimer(id);
            if (!c.boxEndsAsItShows)
                ::SetTimer(d.m_hWnd, 99, 10, &PressBoxButton);
            ::MessageBoxW(d.m_hWnd, u"数量不对", AfxGetAppName(), MB_OK);
            ::SetFocus(d.GetDlgItem(kCount)->m_hWnd);
            d.SendDlgItemMessage(kCount, EM_SETSEL, 0, -1);
            // Everything the box's closing left queued is delivered, several times over,
            // with more messages posted in between.
            for (int round = 0; round < 200; ++round) {
                d.PostMessage(WM_NULL);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            }
            selection = static_cast<DWORD>(d.SendDlgItemMessage(kCount, EM_GETSEL));
            focus = ::GetFocus();
            count = ::GetDlgItem(d.m_hWnd, kCount);
            held = true;
            d.EndDialog(IDCANCEL);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        if (g_boxHook) {
            UnhookWindowsHookEx(g_boxHook);
            g_boxHook = nullptr;
        }
        ASSERT_TRUE(held);
        EXPECT_EQ(focus, count) << "the focus went with the box";
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), 3);
        g_presser = nullptr;
    }
}

TEST(DialogTest, DialogKeysArriveThroughThePreTranslateWalk)
{
    struct Case {
        const char* name;
        bool enterOnOkOnly;
        int target;  // the control the key is aimed at
        WPARAM key;
        INT_PTR result;  // -2: the key leaves the dialog open
    };
    const Case cases[] = {
        {"Enter presses the default button", false, kName, VK_RETURN, IDOK},
        {"Escape cancels", false, kName, VK_ESCAPE, IDCANCEL},
        {"Enter taken out: aimed at OK it is OK", true, IDOK, VK_RETURN, IDOK},
        {"Enter taken out: elsewhere it does nothing", true, IDCANCEL, VK_RETURN, -2},
        {"Escape still cancels when Enter is taken out", true, kName, VK_ESCAPE, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormDialog dialog;
        dialog.enterOnOkOnly = c.enterOnOkOnly;
        dialog.onInit = [](FormDialog& d) { d.SetTimer(1, 10); };
        dialog.onTimer = [&c](FormDialog& d, UINT_PTR id) {
            d.KillTimer(id);
            MSG msg{::GetDlgItem(d.m_hWnd, c.target), WM_KEYDOWN, c.key, 1, 0, 0, 0};
            CWnd::WalkPreTranslateTree(d.m_hWnd, &msg);
            if (d.endings == 0)
                d.EndDialog(-2);
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST(DialogTest, TemplatesAreLaidOutInDialogUnits)
{
    // x pixels = units * 6 / 4, y pixels = units * 13 / 8.
    mfctest::TopWindow parent;
    CDialog page;
    ASSERT_TRUE(page.Create(kPageTemplate, &parent));
    EXPECT_TRUE(page.IsWindowVisible());
    CRect client;
    page.GetClientRect(client);
    EXPECT_EQ(client.Width(), 300);
    EXPECT_EQ(client.Height(), 156);
    CRect inParent;
    page.GetWindowRect(inParent);
    parent.ScreenToClient(inParent);
    EXPECT_EQ(inParent.TopLeft(), CPoint(15, 13));
    CRect edit;
    page.GetDlgItem(kName)->GetWindowRect(edit);
    page.ScreenToClient(edit);
    EXPECT_EQ(edit, CRect(6, 13, 66, 39));
    EXPECT_TRUE(page.DestroyWindow());
}

TEST(DialogTest, ModalDialogIsCentredOverItsOwner)
{
    mfctest::TopWindow owner;
    FormDialog dialog(&owner);
    CRect placed;
    bool ownerDisabled = false;
    dialog.onInit = [](FormDialog& d) { d.SetTimer(1, 10); };
    dialog.onTimer = [&](FormDialog& d, UINT_PTR id) {
        d.KillTimer(id);
        d.GetWindowRect(placed);
        ownerDisabled = !owner.IsWindowEnabled();
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CRect around;
    owner.GetWindowRect(around);
    EXPECT_NEAR(placed.CenterPoint().x, around.CenterPoint().x, 1);
    EXPECT_NEAR(placed.CenterPoint().y, around.CenterPoint().y, 1);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

// Threads: a worker uses a dialog while the GUI thread waits for the worker.

constexpr UINT WM_ASK = WM_APP + 9;

class AnsweringDialog : public CDialog {
public:
    DWORD answeredOn = 0;

protected:
    afx_msg LRESULT OnAsk(WPARAM w, LPARAM)
    {
        answeredOn = GetCurrentThreadId();
        return static_cast<LRESULT>(w) + 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AnsweringDialog, CDialog)
    ON_MESSAGE(WM_ASK, &AnsweringDialog::OnAsk)
END_MESSAGE_MAP()

struct WorkerJob {
    std::function<void()> work;
};

UINT RunJob(LPVOID param)
{
    static_cast<WorkerJob*>(param)->work();
    return 0;
}

// Runs work on a worker and waits for it on the GUI thread; false when the wait fails.
bool RunOnWorkerAndWait(std::function<void()> work)
{
    WorkerJob job{std::move(work)};
    CWinThread* thread = AfxBeginThread(RunJob, &job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread == nullptr)
        return false;
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    const DWORD waited = WaitForSingleObject(thread->m_hThread, 20000);  // a safety net, never reached when it works
    delete thread;
    return waited == WAIT_OBJECT_0;
}

TEST(DialogThreadTest, WorkerSendMessageIsAnsweredWhileTheGuiThreadWaits)
{
    AnsweringDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect({WS_POPUP, 0, 0, 0, 50, 20, u"", u"", 0, {}}, nullptr));
    LRESULT answer = 0;
    ASSERT_TRUE(RunOnWorkerAndWait([&] { answer = dialog.SendMessage(WM_ASK, 2); }));
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(dialog.answeredOn, GetCurrentThreadId());
    dialog.DestroyWindow();
}

TEST(DialogThreadTest, WorkerModalDialogRunsWhileTheGuiThreadWaits)
{
    INT_PTR result = 0;
    DWORD initOn = 0;
    ASSERT_TRUE(RunOnWorkerAndWait([&] {
        FormDialog dialog;
        EndFromTimer(dialog, 33);
        auto start = dialog.onInit;
        dialog.onInit = [&](FormDialog& d) {
            initOn = GetCurrentThreadId();
            start(d);
        };
        result = dialog.DoModal();
    }));
    EXPECT_EQ(result, 33);
    EXPECT_EQ(initOn, GetCurrentThreadId());
}

} // namespace

// A modeless dialog made hidden leaves the keyboard with the window being typed
// in; one whose template shows it takes the focus to its first tab stop.
TEST(DialogTest, HiddenModelessDialogTakesNoFocusFromTheActiveWindow)
{
    struct Row {
        DWORD style;
        bool takesFocus;
    } const rows[] = {{WS_POPUP, false}, {WS_POPUP | WS_VISIBLE, true}};
    for (const Row& row : rows) {
        mfctest::TopWindow owner;
        CEdit typing;
        ASSERT_TRUE(typing.Create(ES_AUTOHSCROLL | WS_VISIBLE, CRect(4, 4, 104, 24), &owner, 50));
        typing.SetFocus();
        ASSERT_EQ(::GetFocus(), typing.GetSafeHwnd());

        CDialog popup;
        ASSERT_TRUE(popup.CreateIndirect(
            {row.style, 0, 0, 0, 100, 40, u"", u"", 0, {{kName, u"EDIT", u"", kVisibleTab, 0, 4, 4, 60, 12}}},
            &owner));
        HWND first = popup.GetDlgItem(kName)->GetSafeHwnd();
        EXPECT_EQ(::GetFocus(), row.takesFocus ? first : typing.GetSafeHwnd()) << "style " << row.style;
        EXPECT_TRUE(popup.DestroyWindow());
    }
}

// A drop-down shown under an edit leaves the keyboard with the edit, whether it is
// shown without activation or shown and the focus put back into the edit at once;
// the activation Qt delivers afterwards does not take it away.
TEST(DialogTest, ADropDownShownUnderAnEditLeavesItTheKeyboard)
{
    enum Show { NoActivate, ShowThenFocusBack };
    for (const Show how : {NoActivate, ShowThenFocusBack}) {
        SCOPED_TRACE(how == NoActivate ? "SWP_NOACTIVATE" : "SW_SHOW, then SetFocus");
        mfctest::TopWindow owner;
        owner.ShowWindow(SW_SHOW);
        CEdit typing;
        ASSERT_TRUE(typing.Create(ES_AUTOHSCROLL | WS_VISIBLE, CRect(4, 4, 104, 24), &owner, 50));
        typing.SetFocus();
        coretest::Pump();
        CDialog popup;
        ASSERT_TRUE(popup.CreateIndirect(
            {WS_POPUP, 0, 0, 0, 100, 40, u"", u"", 0, {{kName, u"EDIT", u"", kVisibleTab, 0, 4, 4, 60, 12}}},
            &owner));
        if (how == NoActivate) {
            popup.SetWindowPos(nullptr, 10, 30, 100, 40, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            popup.ShowWindow(SW_SHOW);
            typing.SetFocus();
        }
        coretest::Pump();
        EXPECT_TRUE(popup.IsWindowVisible());
        EXPECT_EQ(::GetFocus(), typing.GetSafeHwnd());
        // A click into the drop-down later still gives it the keyboard.
        popup.GetDlgItem(kName)->SetFocus();
        coretest::Pump();
        EXPECT_EQ(::GetFocus(), popup.GetDlgItem(kName)->GetSafeHwnd());
        EXPECT_TRUE(popup.DestroyWindow());
    }
}
