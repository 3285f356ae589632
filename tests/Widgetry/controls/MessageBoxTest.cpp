// The skinned message box, driven while it is up: a call queued for the GUI
// thread before the box is shown finds it, reads it and answers it.
#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <platform/GuiThread.h>
#include <platform/Profile.h>
#include <platform/Threads.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

// Opens real message boxes and checks their answers, buttons, titles, drawing and use from a
// worker thread. A Show call blocks until its box closes, so a test first queues a callback with
// WhenBoxUp and then makes the call. The callback runs on the GUI thread while the box is up,
// copies what it sees into the test's locals and closes the box with a click or a key; most checks
// follow once the call has returned. Canvas captures what the box draws and SkinPicture loads a
// picture to compare it with.
constexpr int kCloseButton = CVTMessageBox::IDC_CLOSE_BUTTON;
// Limit in milliseconds for the wait on the worker, so that a deadlock ends as a failed test and
// not as a hang.
constexpr DWORD kGuardMs = 20000;
constexpr COLORREF kPaper = RGB(255, 255, 255);
// Pixels of this colour in a skin picture are left out when the box draws it.
constexpr COLORREF kKey = RGB(255, 0, 255);

std::u16string TextOf(HWND hwnd)
{
    // Holds 255 characters and the terminator; a longer text is cut. Zeroed first, so a window
    // without text gives an empty string.
    char16_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

CString WorkPath()
{
    CVantorWTS wts;
    return wts.GetWorkPath(0);
}

std::u16string ExpectedProductName()
{
    char16_t buffer[256] = {};
    GetPrivateProfileStringW(u"SysSetting", u"ProductName", u"店铺管家", buffer, 256,
                             WorkPath() + u"\\SysCfg\\SysSetting.ini");
    // The default passed above covers a missing file or key. A key that is present but empty
    // leaves the buffer empty, and this line gives it the same default.
    return buffer[0] != 0 ? std::u16string(buffer) : std::u16string(u"店铺管家");
}

// FromHandlePermanent gives null for a handle with no attached CWnd, and dynamic_cast gives null
// for a window of another class, so null means "not one of our boxes".
CVTMessageBox* BoxOf(HWND hwnd) { return dynamic_cast<CVTMessageBox*>(CWnd::FromHandlePermanent(hwnd)); }

HWND FindBox()
{
    // #32770 is the system's class for dialogs, so the window found can be a different dialog; it
    // must also be visible and pass BoxOf. A hidden box counts as not up yet.
    HWND box = FindWindowW(u"#32770", nullptr);
    if (box == nullptr || !IsWindowVisible(box))
        return nullptr;
    return BoxOf(box) != nullptr ? box : nullptr;
}

// Queues act for the GUI thread; it runs once the box is up. Any thread may call it.
void WhenBoxUp(std::function<void(HWND box)> act, int tries = 5000)
{
    // Each try is a queued call of its own, so the GUI thread gets back to its message loop in
    // between and can go on creating the box. The lambda is mutable because act is moved on from
    // try to try.
    platform::PostToGuiThread([act = std::move(act), tries]() mutable {
        if (HWND box = FindBox()) {
            act(box);
            return;
        }
        // 5000 tries with a pause of 1 ms after each give the box at least five seconds before the
        // test is failed.
        if (tries == 0) {
            ADD_FAILURE() << "the message box never came up";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        WhenBoxUp(std::move(act), tries - 1);
    });
}

HWND Item(HWND box, int id) { return GetDlgItem(box, id); }
// SendMessageW is synchronous, so the button has dealt with the click when this returns.
void Click(HWND box, int id) { SendMessageW(Item(box, id), BM_CLICK, 0, 0); }

// A key on its way to a control of the box: the pre-translate walk, then the
// dialog keys when nobody took it. TRUE when the walk took it.
BOOL PressKey(HWND box, HWND target, WPARAM vk)
{
    // The message is built by hand and handed over directly, not posted, so its effect can be
    // checked as soon as PressKey returns.
    MSG msg{target, WM_KEYDOWN, vk, 0, 0, 0, 0};
    const BOOL taken = CWnd::WalkPreTranslateTree(box, &msg);
    // A key the walk has taken must not be handled twice. For the rest, IsDialogMessageW turns
    // Escape into IDCANCEL and Enter into a press of the default button.
    if (!taken)
        IsDialogMessageW(box, &msg);
    return taken;
}

// What the box draws over its frame (WM_SKINPAINT), on white paper of the
// box's client size.
class Canvas {
public:
    explicit Canvas(HWND box)
    {
        GetClientRect(box, &m_rc);
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a
        // bitmap compatible with it would have no colours.
        m_bitmap = CreateCompatibleBitmap(screen, m_rc.right, m_rc.bottom);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_dc, m_bitmap);
        HBRUSH paper = CreateSolidBrush(kPaper);
        FillRect(m_dc, &m_rc, paper);
        DeleteObject(paper);
        SetBkMode(m_dc, TRANSPARENT);
        SetTextColor(m_dc, RGB(89, 89, 89));
        // The box draws before SendMessageW returns, so the canvas is a snapshot from the moment
        // of construction and does not follow later changes.
        m_answer = SendMessageW(box, WM_SKINPAINT, reinterpret_cast<WPARAM>(m_dc), reinterpret_cast<LPARAM>(&m_rc));
    }
    ~Canvas()
    {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // A copy would hold the same GDI handles, and both destructors would delete them.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    // The smallest rectangle holding every drawn pixel within area; empty when none.
    CRect Ink(const CRect& area) const
    {
        // Right and bottom are exclusive: a drawn pixel at (20,5) gives (20,5)-(21,6), and another
        // at (22,7) widens that to (20,5)-(23,8). The area must stay inside the bitmap, because
        // GetPixel returns CLR_INVALID outside it, which differs from kPaper and would count as
        // ink.
        CRect ink(0, 0, 0, 0);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) != kPaper)
                    ink = ink.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : ink | CRect(x, y, x + 1, y + 1);
        return ink;
    }
    CRect Ink() const { return Ink(CRect(m_rc)); }
    const RECT& Client() const { return m_rc; }
    LRESULT Answer() const { return m_answer; }

private:
    RECT m_rc{};
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    LRESULT m_answer = 0;
};

// One of the skin's pictures, for comparing what the box drew.
class SkinPicture {
public:
    explicit SkinPicture(const char16_t* name)
    {
        CVantorWTS wts;
        // name is appended to the work path as it stands, so it has to begin with a backslash.
        m_bitmap = wts.LoadImageFile(WorkPath() + name);
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
        wts.GetBitmapSize(m_bitmap, m_size);
    }
    ~SkinPicture()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    SkinPicture(const SkinPicture&) = delete;
    SkinPicture& operator=(const SkinPicture&) = delete;

    // To be asked before At(): when the file did not load, no picture is selected into the DC and
    // the pixels mean nothing.
    bool Loaded() const { return m_bitmap != nullptr; }
    CSize Size() const { return m_size; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
    CSize m_size{0, 0};
};

// ----------------------------------------------------------------------------
// Results

struct ResultCase {
    const char* name;
    int buttonMode;
    // Runs on the GUI thread with the box up and has to end the box, or ShowMessageBox does not
    // return.
    std::function<void(HWND box)> answer;
    int expected;
};

TEST(MessageBoxResult, EachWayOfClosingAnswersItsCode)
{
    // Mode 0 shows a single button, and it is the one in the cancel slot, so it answers 2 although
    // its label is 确 定. Codes 1 and 2 equal IDOK and IDCANCEL; 8 belongs to the close button.
    const ResultCase cases[] = {
        {"OK-slot button", 1, [](HWND box) { Click(box, IDOK); }, 1},
        {"cancel-slot button", 1, [](HWND box) { Click(box, IDCANCEL); }, 2},
        {"lone button of mode 0", 0, [](HWND box) { Click(box, IDCANCEL); }, 2},
        {"close button", 1, [](HWND box) { Click(box, kCloseButton); }, 8},
        {"close button in mode 0", 0, [](HWND box) { Click(box, kCloseButton); }, 8},
        {"IDOK command", 4, [](HWND box) { SendMessageW(box, WM_COMMAND, IDOK, 0); }, 1},
        {"Escape", 1, [](HWND box) { PressKey(box, Item(box, IDOK), VK_ESCAPE); }, 2},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be queued before the box opens: ShowMessageBox blocks, and a callback queued
        // after it would come too late to answer.
        WhenBoxUp(c.answer);
        EXPECT_EQ(ShowMessageBox(u"标题", u"内容", 32, c.buttonMode, nullptr), c.expected);
    }
}

TEST(MessageBoxResult, EnterActsOnlyOnTheOkSlotButton)
{
    struct EnterCase {
        const char* name;
        int target;  // the control the key is aimed at
        int expected;
    };
    const EnterCase cases[] = {
        {"OK-slot button", IDOK, 1},
        {"cancel-slot button", IDCANCEL, 8},  // nothing happens; the close button ends it
        {"close button", kCloseButton, 8},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool taken = false;
        bool endedByEnter = false;
        // The locals can be captured by reference because ShowMessageBox returns only after this
        // callback has ended the box.
        WhenBoxUp([&, target = c.target](HWND box) {
            taken = PressKey(box, Item(box, target), VK_RETURN);
            // m_nResult is 0 as long as nothing has answered the box. It is read before the click
            // below, which would set it as well.
            endedByEnter = BoxOf(box)->m_nResult != 0;
            if (!endedByEnter)
                Click(box, kCloseButton);
        });
        EXPECT_EQ(ShowMessageBox(u"标题", u"内容", 32, 1, nullptr), c.expected);
        EXPECT_TRUE(taken) << "Enter must not reach the dialog keys";
        // In this table 8 comes from the click on the close button, so a different expected code
        // means that Enter itself ended the box.
        EXPECT_EQ(endedByEnter, c.expected != 8);
    }
}

// ----------------------------------------------------------------------------
// Buttons and titles

TEST(MessageBoxButtons, LabelsFollowTheButtonMode)
{
    struct ModeCase {
        const char* name;
        int mode;
        bool okShown;
        std::u16string okText;  // when shown
        std::u16string cancelText;
    };
    // The space tells who wrote a label: 确 定 and 取 消 are set by the mode, 确定 and 取消 come from the
    // template. In mode 0 the OK slot is hidden and the cancel slot carries 确 定.
    const ModeCase cases[] = {
        {"mode 0: one button", 0, false, u"", u"确 定"},
        {"mode 1", 1, true, u"确 定", u"取 消"},
        {"mode 4", 4, true, u"是", u"否"},
        {"mode 146", 146, true, u"登 录", u"取 消"},
        {"mode 3 keeps the template texts", 3, true, u"确定", u"取消"},
        {"mode 289 keeps the template texts", 289, true, u"确定", u"取消"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool okShown = false;
        std::u16string okText, cancelText;
        bool bothEnabled = false;
        WhenBoxUp([&](HWND box) {
            okShown = IsWindowVisible(Item(box, IDOK)) != FALSE;
            okText = TextOf(Item(box, IDOK));
            cancelText = TextOf(Item(box, IDCANCEL));
            // IsWindowEnabled does not depend on visibility, so mode 0 is held to this check too,
            // with its OK-slot button hidden.
            bothEnabled = IsWindowEnabled(Item(box, IDOK)) && IsWindowEnabled(Item(box, IDCANCEL));
            Click(box, kCloseButton);
        });
        ShowMessageBox(u"标题", u"内容", 96, c.mode, nullptr);
        EXPECT_EQ(okShown, c.okShown);
        if (c.okShown) {
            EXPECT_EQ(okText, c.okText);
        }
        EXPECT_EQ(cancelText, c.cancelText);
        EXPECT_TRUE(bothEnabled);
    }
}

TEST(MessageBoxButtons, LowerButtonsSitAtTheirAnchorsAndTheCloseButtonTopRight)
{
    RECT client{}, ok{}, cancel{}, close{};
    WhenBoxUp([&](HWND box) {
        GetClientRect(box, &client);
        const auto place = [box](int id) {
            RECT r{};
            GetWindowRect(Item(box, id), &r);
            // GetWindowRect gives screen coordinates. Mapping from nullptr treats the RECT as two
            // points and makes them relative to the box's client area.
            MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        ok = place(IDOK);
        cancel = place(IDCANCEL);
        // RDW_UPDATENOW paints before the call returns, so the close button is measured after a
        // complete paint, the lower two before it.
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        close = place(kCloseButton);
        Click(box, IDCANCEL);
    });
    ShowMessageBox(u"标题", u"内容", 32, 1, nullptr);
    // Both lower buttons are 80 wide (95 - 15) and 24 high (34 - 10), with a gap of 110 - 95 = 15
    // between them. Offsets are taken from the right and bottom edges, so the check holds for
    // whatever size the box has.
    EXPECT_EQ(CRect(cancel), CRect(client.right - 95, client.bottom - 34, client.right - 15, client.bottom - 10));
    EXPECT_EQ(CRect(ok), CRect(client.right - 190, client.bottom - 34, client.right - 110, client.bottom - 10));
    EXPECT_EQ(CRect(close), CRect(client.right - 38, 0, client.right, 24));
}

TEST(MessageBoxTitle, IconKindDecidesTitleAndPicture)
{
    const std::u16string product = ExpectedProductName();
    struct IconCase {
        const char* name;
        int kind;
        const char16_t* caption;
        std::u16string title;
        bool picture;
    };
    // Kinds 0, 16, 48, 64 and 96 replace the caption with 信息提示. Kinds 32 and 7 use the caption,
    // and the product name stands in when it is empty or null. Kind 7 brings no picture, so with
    // an empty text the canvas stays blank.
    const IconCase cases[] = {
        {"0 information", 0, u"自己的标题", u"信息提示", true},
        {"96 information", 96, u"自己的标题", u"信息提示", true},
        {"16 passed", 16, u"自己的标题", u"信息提示", true},
        {"48 warning", 48, u"自己的标题", u"信息提示", true},
        {"64 warning", 64, u"自己的标题", u"信息提示", true},
        {"32 question keeps the caption", 32, u"自己的标题", u"自己的标题", true},
        {"32 with an empty caption", 32, u"", product, true},
        {"other kind keeps the caption", 7, u"自己的标题", u"自己的标题", false},
        {"other kind with a null caption", 7, nullptr, product, false},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string title;
        CRect ink;
        WhenBoxUp([&](HWND box) {
            title = TextOf(box);
            ink = Canvas(box).Ink();  // an empty text: only the picture draws
            Click(box, IDCANCEL);
        });
        ShowMessageBox(c.caption, u"", c.kind, 1, nullptr);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(!ink.IsRectEmpty(), c.picture);
    }
}

TEST(MessageBoxTitle, ExKeepsTheProductNameAndShowsThePictureItIsGiven)
{
    struct ExCase {
        const char* name;
        CString path;
        bool picture;
    };
    // The path is used exactly as given. A file that cannot be found costs only the picture: the
    // box still opens and answers 1.
    const ExCase cases[] = {
        {"a picture file", WorkPath() + u"\\Skin2\\warning.bmp", true},
        {"a missing file", WorkPath() + u"\\Skin2\\no-such-picture.bmp", false},
        {"a relative name is not joined to the work path", u"\\Skin2\\warning.bmp", false},
        {"an empty path", u"", false},
    };
    for (const ExCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string title;
        CRect ink;
        WhenBoxUp([&](HWND box) {
            title = TextOf(box);
            ink = Canvas(box).Ink();
            Click(box, IDOK);
        });
        EXPECT_EQ(ShowMessageBoxEx(u"调用者的标题", u"", c.path, 1, nullptr), 1);
        EXPECT_EQ(title, ExpectedProductName());
        EXPECT_EQ(!ink.IsRectEmpty(), c.picture);
    }
}

// ----------------------------------------------------------------------------
// Auto-close

TEST(MessageBoxAutoClose, ClosesItselfWithOneWhileItsButtonsAreDisabled)
{
    // An optional keeps "seen and disabled" apart from "never looked at", which is possible here
    // because the box closes without waiting for the callback.
    std::optional<bool> okEnabled, cancelEnabled, closeEnabled;
    std::u16string title;
    WhenBoxUp([&](HWND box) {
        okEnabled = IsWindowEnabled(Item(box, IDOK)) != FALSE;
        cancelEnabled = IsWindowEnabled(Item(box, IDCANCEL)) != FALSE;
        closeEnabled = IsWindowEnabled(Item(box, kCloseButton)) != FALSE;
        title = TextOf(box);
        Click(box, IDCANCEL);  // disabled: no effect
    });
    // The answer 1 also proves that the click on the disabled button did nothing, since the cancel
    // slot would have answered 2.
    EXPECT_EQ(ShowMessageBoxA(nullptr, u"稍后自动关闭", 200), 1);
    ASSERT_TRUE(okEnabled.has_value()) << "the box closed before it was looked at";
    EXPECT_FALSE(*okEnabled);
    EXPECT_FALSE(*cancelEnabled);
    EXPECT_TRUE(*closeEnabled);
    EXPECT_EQ(title, u"信息提示");
}

TEST(MessageBoxAutoClose, CloseButtonBeforeTheDelayAnswersEight)
{
    WhenBoxUp([](HWND box) { Click(box, kCloseButton); });
    // The delay is long enough for the click to come first, and 8 cannot be mistaken for the 1 of
    // an automatic close.
    EXPECT_EQ(ShowMessageBoxA(u"任意标题", u"很久以后才自动关闭", 600000), 8);
}

// ----------------------------------------------------------------------------
// What the box draws over its frame

TEST(MessageBoxPaint, PictureAtLeftTwentyCentredWithMagentaLeftOut)
{
    const SkinPicture info(u"\\Skin2\\info.bmp");
    ASSERT_TRUE(info.Loaded());
    // Secures the premise: in a picture without magenta, the comparison below could not show that
    // the colour is left out.
    ASSERT_EQ(info.At(0, 0), kKey) << "the skin's picture has magenta corners";
    // Set at the end of the callback, so the last check proves that the pixel comparison really
    // ran.
    bool compared = false;
    WhenBoxUp([&](HWND box) {
        const Canvas canvas(box);
        EXPECT_EQ(canvas.Answer(), 1);
        // The picture sits 10 above the middle: a client 160 high and a picture 48 high would give
        // 80 - 24 - 10 = 46. Both halves round down separately, so merging the divisions could
        // shift the result by a pixel for odd sizes.
        const int top = (canvas.Client().bottom / 2) - info.Size().cy / 2 - 10;
        const CRect picture(CPoint(20, top), info.Size());
        const CRect ink = canvas.Ink();
        // The intersection equals the ink only when the ink lies wholly inside the picture's
        // rectangle.
        EXPECT_EQ(ink & picture, ink) << "nothing is drawn outside the picture's place";
        int mismatches = 0;
        for (int y = 0; y < info.Size().cy; ++y)
            for (int x = 0; x < info.Size().cx; ++x) {
                const COLORREF source = info.At(x, y);
                // Magenta in the source must have left the paper visible, and other pixels must
                // match exactly, so a scaled or blended picture would be counted here. Counting
                // gives one failure instead of one for each pixel.
                mismatches += canvas.At(20 + x, top + y) != (source == kKey ? kPaper : source);
            }
        EXPECT_EQ(mismatches, 0);
        compared = true;
        Click(box, IDCANCEL);
    });
    ShowMessageBox(u"", u"", 0, 1, nullptr);
    EXPECT_TRUE(compared);
}

TEST(MessageBoxPaint, TextStartsRightOfThePictureOrAtTheLeftMargin)
{
    struct MarginCase {
        const char* name;
        int kind;
        int searchFrom;  // right of the picture, which spans 20 to 68
        int textLeft;    // the text box's left edge
    };
    const MarginCase cases[] = {
        {"with a picture", 48, 70, 92},
        {"without a picture", 7, 0, 17},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRect text;
        WhenBoxUp([&](HWND box) {
            const Canvas canvas(box);
            // Starting at column 70 keeps the picture out of the measured ink, so text.left
            // belongs to the text alone.
            text = canvas.Ink(CRect(c.searchFrom, 0, canvas.Client().right, canvas.Client().bottom));
            Click(box, IDCANCEL);
        });
        ShowMessageBox(u"", u"提示内容", c.kind, 1, nullptr);
        ASSERT_FALSE(text.IsRectEmpty());
        EXPECT_GE(text.left, c.textLeft);
        // A glyph may have blank columns on its left, so the ink can begin a little inside the
        // text box. With a picture, 92 to 104 pass; centred text is expected to start further
        // right.
        EXPECT_LT(text.left, c.textLeft + 13) << "left-aligned, not centred";
    }
}

TEST(MessageBoxPaint, ALongTextGrowsTheBoxUntilItsLastLineShows)
{
    // A question under a summary: cut in the template's size, the question was lost.
    const char16_t* text = u"您共处理3条记录,其中：2条成功，1条失败！\r\n\r\n您需要导出不成功的数据吗？";
    RECT plain{};
    WhenBoxUp([&](HWND box) {
        plain = Canvas(box).Client();
        Click(box, IDCANCEL);
    });
    // Same caption, kind and mode as the second box, so a difference in size can only come from
    // the text.
    ShowMessageBox(u"", u"提示", 48, 4, nullptr);
    CRect ink;
    RECT grown{};
    WhenBoxUp([&](HWND box) {
        const Canvas canvas(box);
        grown = canvas.Client();
        // Leaves out the picture and reaches down to 40 above the bottom, eight rows past the
        // limit checked last, so a text that runs too low is still caught.
        ink = canvas.Ink(CRect(70, 30, grown.right - 7, grown.bottom - 40));
        Click(box, IDCANCEL);
    });
    ShowMessageBox(u"", text, 48, 4, nullptr);
    EXPECT_GT(grown.right - grown.left, plain.right - plain.left) << "wider first";
    EXPECT_LE(grown.right - grown.left, 360);
    ASSERT_FALSE(ink.IsRectEmpty());
    // The question's ink starts two lines of 13 below the summary's; its glyphs' own height depends on the face.
    EXPECT_GT(ink.Height(), 2 * 13 + 6) << "the summary and the question, one blank line apart";
    // The lower buttons begin 34 above the bottom, which leaves at least 14 free rows between them
    // and the text.
    EXPECT_LE(ink.bottom, grown.bottom - 48);
}

TEST(MessageBoxPaint, TallTextMovesDownAndIsCutAboveTheButtons)
{
    // Twelve lines: more than the largest box holds; centred on it they would begin above y = 30.
    const char16_t* text = u"第一行\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行\n第八行\n第九行\n第十行\n十一行\n十二行";
    CRect ink;
    RECT client{};
    int lineHeight = 0;
    WhenBoxUp([&](HWND box) {
        const Canvas canvas(box);
        client = canvas.Client();
        // Kind 7 has no picture, so the search can start at the text's margin of 17. It covers the
        // full height, because ink too far up must be seen as well.
        ink = canvas.Ink(CRect(17, 0, client.right - 7, client.bottom));
        Click(box, IDCANCEL);
    });
    ShowMessageBox(u"", text, 7, 1, nullptr);
    {
        // One line's height in the box's font.
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFontW(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
        HGDIOBJ old = SelectObject(dc, font);
        RECT one{0, 0, 1000, 0};
        // DT_CALCRECT draws nothing and sets the rectangle to the text's size; with top 0, bottom
        // is the height of a line. Measuring it avoids relying on the nominal 13 of the font.
        DrawTextW(dc, u"第", -1, &one, DT_CALCRECT | DT_SINGLELINE);
        lineHeight = one.bottom;
        // The font has to leave the DC before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    ASSERT_GT(lineHeight, 0);
    const int boxTop = 41;
    const int boxHeight = (client.bottom - 49) - boxTop;
    // Negative spare room lifts the text above the box. With a client 200 high and lines of 13,
    // the box is 151 - 41 = 110 high and the text 156, so the centred top is 41 - 23 = 18. That is
    // above 30, the text moves down by 35, and its ink must start from 53 to 65.
    const int centredTop = boxTop + (boxHeight - 12 * lineHeight) / 2;
    // If the text no longer started above 30, the shift by 35 would not apply and the limits below
    // would be wrong.
    ASSERT_LT(centredTop, 30) << "the text must be tall enough for the rule";
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.top, centredTop + 35);
    EXPECT_LT(ink.top, centredTop + 35 + lineHeight);
    EXPECT_LE(ink.bottom, client.bottom - 48);
}

// ----------------------------------------------------------------------------
// Threads

struct WorkerCall {
    // -1 is none of the box's answers, so a call that never finished cannot look like a result.
    int result = -1;
};

UINT AskFromWorker(LPVOID param)
{
    auto* call = static_cast<WorkerCall*>(param);
    // Called on the worker, but the click itself runs on the GUI thread, the very thread that is
    // waiting for this worker.
    WhenBoxUp([](HWND box) { Click(box, IDOK); });
    call->result = ShowMessageBox(u"后台任务", u"工作线程的提问", 32, 1, nullptr);
    return 0;
}

TEST(MessageBoxThreads, WorkerBoxIsAnsweredWhileTheGuiThreadWaitsForTheWorker)
{
    // On another thread the wait below would not hold up the GUI thread, and the test would prove
    // nothing.
    ASSERT_TRUE(platform::IsGuiThread());
    WorkerCall call;
    // Created suspended so that m_bAutoDelete is cleared before the thread runs. Otherwise a quick
    // worker could delete its CWinThread, and m_hThread would be read from a dead object.
    CWinThread* worker = AfxBeginThread(&AskFromWorker, &call, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    // The wait has to go on serving calls queued for the GUI thread; if it simply blocked, the box
    // would never be answered and the time limit would run out.
    const DWORD waited = WaitForSingleObject(worker->m_hThread, kGuardMs);
    // Auto-delete is off, so the object is freed here, ahead of the assertion that may leave the
    // test.
    delete worker;
    // Checked before the result, which has a meaning only once the worker has ended.
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the GUI thread's wait did not serve the worker's box";
    EXPECT_EQ(call.result, 1);
}

} // namespace
