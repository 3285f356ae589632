// The animated-picture kit stand-in (see PictureEx.h).
#include <platform/kits/PictureEx.h>

#include "../../ui/GdiInternal.h"

#include <platform/Paths.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include <vector>

namespace {

constexpr UINT_PTR kFrameTimer = 1;
// As browsers do: a delay this short (or none) is taken as a tenth of a second.
constexpr int kShortestDelayMs = 20;
constexpr int kDefaultDelayMs = 100;
// A reader that never reports its end cannot keep Load busy for ever.
constexpr int kMaxFrames = 4096;

} // namespace

// Owns the bitmaps and deletes them with the list. Copying is disabled because two owners would
// delete the same handles.
struct CPictureEx::Frames {
    struct Frame {
        HBITMAP bitmap;
        int delay; // milliseconds
        int width;
        int height;
    };
    std::vector<Frame> list;

    Frames() = default;
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;
    ~Frames()
    {
        for (const Frame& frame : list)
            ::DeleteObject(frame.bitmap);
    }
};

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CPictureEx::CPictureEx() : m_clrBackground(::GetSysColor(COLOR_3DFACE)) {}

CPictureEx::~CPictureEx() = default;

// Collects the new frames aside, so a file without a readable frame leaves the current picture
// untouched. If a later frame fails, the earlier ones are kept. Nothing plays after loading until
// Draw is called.
BOOL CPictureEx::Load(LPCTSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return FALSE;
    QImageReader reader(QString::fromStdString(platform::NativePath(CString(lpszFileName))));
    reader.setDecideFormatFromContent(true);
    auto frames = std::make_unique<Frames>();
    QImage frame;
    while (static_cast<int>(frames->list.size()) < kMaxFrames && reader.read(&frame)) {
        HBITMAP bitmap = platform::ui::CreateBitmapFromImage(frame);
        if (!bitmap)
            break;
        // A delay of 10 becomes 100, while 20 is kept.
        const int delay = reader.nextImageDelay();
        frames->list.push_back({bitmap, delay < kShortestDelayMs ? kDefaultDelayMs : delay, frame.width(),
                                frame.height()});
    }
    if (frames->list.empty())
        return FALSE;
    // Stopped before the swap, since the timer and m_nCurrent refer to the old list, which may be
    // longer than the new one.
    Stop();
    m_pFrames = std::move(frames);
    m_nCurrent = 0;
    if (IsWindow())
        Invalidate(FALSE);
    return TRUE;
}

// Starts from the first frame, also when already playing. It needs a window, so it fails if called
// before one is created.
BOOL CPictureEx::Draw()
{
    if (!m_pFrames || !IsWindow())
        return FALSE;
    m_nCurrent = 0;
    m_bPlaying = TRUE;
    ArmTimer();
    Invalidate(FALSE);
    return TRUE;
}

void CPictureEx::SetBkColor(COLORREF clr)
{
    m_clrBackground = clr;
    if (IsWindow())
        Invalidate(FALSE);
}

int CPictureEx::GetFrameCount() const
{
    return m_pFrames ? static_cast<int>(m_pFrames->list.size()) : 0;
}

// The next paint after this shows only the background, because OnPaint draws a frame only while
// playing.
void CPictureEx::Stop()
{
    if (m_bPlaying && IsWindow())
        KillTimer(kFrameTimer);
    m_bPlaying = FALSE;
}

// A single frame needs no timer: it is drawn once and stays.
void CPictureEx::ArmTimer()
{
    // Setting the same timer id again replaces its interval, which gives each frame its own delay.
    if (m_bPlaying && GetFrameCount() > 1)
        SetTimer(kFrameTimer, static_cast<UINT>(m_pFrames->list[static_cast<std::size_t>(m_nCurrent)].delay), nullptr);
}

void CPictureEx::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFrameTimer || !m_bPlaying || GetFrameCount() < 2) {
        CStatic::OnTimer(nIDEvent);
        return;
    }
    // Wraps round for ever: with three frames the index runs 0, 1, 2, 0. It moves on before
    // ArmTimer, which reads the delay of the frame about to be shown.
    m_nCurrent = (m_nCurrent + 1) % GetFrameCount();
    ArmTimer();
    Invalidate(FALSE);
}

BOOL CPictureEx::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, since OnPaint fills the whole client area; erasing here as
    // well would cause flicker.
    return TRUE;
}

void CPictureEx::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Filled first, so that transparent parts of a frame show this colour and not the previous
    // frame.
    dc.FillSolidRect(&client, m_clrBackground);
    if (!m_pFrames || !m_bPlaying)
        return;
    const Frames::Frame& frame = m_pFrames->list[static_cast<std::size_t>(m_nCurrent)];
    CDC source;
    source.CreateCompatibleDC(&dc);
    HGDIOBJ old = source.SelectObject(frame.bitmap);
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    // Source and target sizes are equal, so the frame is drawn unscaled at the top left corner.
    dc.AlphaBlend(0, 0, frame.width, frame.height, &source, 0, 0, frame.width, frame.height, blend);
    // The frame's bitmap is taken out of the context before that goes away; Frames still owns it.
    source.SelectObject(old);
}
