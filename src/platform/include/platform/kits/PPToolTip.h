// The tooltip kit: help tips with a little markup, and plain tips for tool
// windows fed through RelayEvent.
//
// A small stand-in for the kit the screens were written against. It shows one
// popup window of its own near a point or the cursor. Markup is reduced to
// plain text: <br> and line breaks start a line, <b> makes bold, <a msg="...">
// makes a link (blue, underlined) whose msg goes to the hyperlink callback when
// it is clicked; every other tag is dropped, and &lt; &gt; &amp; &quot; &nbsp;
// are decoded. Lines wider than the maximum tip width wrap between characters.
// Direction, colours and border are honoured in the simplest way (see the
// members); balloons, icons, shadows and animation are not drawn. A press on the
// tip beside its links hides the tip and reaches the window below it, as if the
// tip had not been there.
#pragma once

#include <platform/afxwin.h>

#include <string>
#include <vector>

// SetBehaviour flags; other bits are accepted and change nothing.
inline constexpr DWORD PPTOOLTIP_RESTART_INSIDE = 0x04; // the auto-pop time restarts as the cursor moves over the shown owner
inline constexpr DWORD PPTOOLTIP_STAY_OVER_TIP = 0x08;  // ... and as it moves over the tip itself

// SetDelayTime kinds (the numbers of the common tooltip control).
inline constexpr DWORD PPTOOLTIP_TIME_RESHOW = 1; // accepted, not used
inline constexpr DWORD PPTOOLTIP_TIME_AUTOPOP = 2;
inline constexpr DWORD PPTOOLTIP_TIME_INITIAL = 3;

// SetDirection: where the tip lies from the point it is shown at.
inline constexpr int PPTOOLTIP_BOTTOM_RIGHT = 0;
inline constexpr int PPTOOLTIP_BOTTOM_LEFT = 1;
inline constexpr int PPTOOLTIP_TOP_RIGHT = 2;
inline constexpr int PPTOOLTIP_TOP_LEFT = 3;

namespace platform::kits {

// One piece of tip text with its look; link is the msg of an <a> tag, empty outside links.
struct TipRun {
    std::u16string text;
    bool bold = false;
    std::u16string link;
};
using TipLine = std::vector<TipRun>;

// The lines of a marked-up tip text (see the file comment).
std::vector<TipLine> ParseTipMarkup(const std::u16string& markup);
// Plain text as markup that shows it as it is (& < > escaped).
std::u16string EscapeTipText(const std::u16string& text);

} // namespace platform::kits

class CPPToolTip : public CWnd {
public:
    CPPToolTip();
    ~CPPToolTip() override;

    // The tip window (hidden until shown). The parent is the owner whose
    // window counts as "inside" for PPTOOLTIP_RESTART_INSIDE; it may get its
    // window later. The balloon flag is accepted.
    BOOL Create(CWnd* pParentWnd, BOOL bBalloon = TRUE);

    // Plain tips of tool windows, shown after the initial delay while the
    // cursor rests over the tool; RelayEvent is fed the tools' mouse messages.
    // A tool added again keeps its place and takes the new text.
    void AddTool(CWnd* pWnd, LPCTSTR lpszText = nullptr);
    void RemoveTool(CWnd* pWnd);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd);
    void RelayEvent(MSG* pMsg);
    // An inactive tip shows no tool tips (help tips still show).
    void Activate(BOOL bActivate);

    // A help tip at a point in screen coordinates, until the auto-pop time runs out.
    void ShowHelpTooltip(LPPOINT pt, LPCTSTR lpszText);
    void HideTooltip();

    // A click on a link sends message to hWnd with wParam = the link's msg
    // (a zero-ended wide string, valid during the call) and lParam.
    void SetCallbackHyperlink(HWND hWnd, UINT nMessage, LPARAM lParam = 0);
    // Accepted and kept; the stand-in sends no display notifications.
    void SetNotify(BOOL bParentNotify = TRUE);
    void SetNotify(HWND hWnd);

    void SetBehaviour(DWORD dwBehaviour) { m_dwBehaviour = dwBehaviour; }
    DWORD GetBehaviour() const { return m_dwBehaviour; }
    void SetDelayTime(DWORD dwType, DWORD dwTime);
    DWORD GetDelayTime(DWORD dwType) const;
    void SetDirection(int nDirection) { m_nDirection = nDirection; }
    int GetDirection() const { return m_nDirection; }
    // 0 or less: no wrapping.
    void SetMaxTipWidth(int nWidth) { m_nMaxWidth = nWidth; }
    int GetMaxTipWidth() const { return m_nMaxWidth; }
    // The border's colour and thickness (width across, height down; 0 for none).
    void SetBorder(COLORREF color, int nWidth = 1, int nHeight = 1);
    // The background runs from begin at the top through mid to end at the bottom.
    void SetColorBk(COLORREF begin, COLORREF mid, COLORREF end);
    void SetColorBk(COLORREF color) { SetColorBk(color, color, color); }
    void SetTextColor(COLORREF color) { m_crText = color; }

    // The text of the tip shown now (its markup reduced), empty when hidden.
    CString GetShownText() const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    struct Tool {
        HWND hwnd;
        CString text;
    };
    // One drawn piece of a line: a run's text at its place.
    struct Segment {
        size_t line;
        size_t run;
        std::u16string text;
        CRect rect;
    };

    void Show(CPoint at, const CString& text, bool fromTool);
    // Places the segments; answers the window size they need.
    CSize Layout(CDC& dc);
    CFont& FontFor(bool bold);
    const Tool* ToolOf(HWND hwnd) const;
    static bool CursorOver(HWND hwnd);
    const std::u16string* LinkAt(CPoint point) const;
    // Hands a left press at a screen point to our window below the hidden tip,
    // which lets the rest of the click through until it shows again.
    void PassPressOn(CPoint screen);

    CWnd* m_pOwner = nullptr;
    std::vector<Tool> m_tools;
    bool m_bActive = true;
    HWND m_hPendingTool = nullptr; // waiting out the initial delay
    HWND m_hShownTool = nullptr;   // the tool whose tip is shown
    std::vector<platform::kits::TipLine> m_lines;
    std::vector<Segment> m_segments;
    HWND m_hCallback = nullptr;
    UINT m_nCallbackMsg = 0;
    LPARAM m_lCallbackParam = 0;
    HWND m_hNotify = nullptr;
    BOOL m_bNotify = FALSE;
    DWORD m_dwBehaviour = 0;
    DWORD m_dwInitial = 500;
    DWORD m_dwAutoPop = 5000;
    DWORD m_dwShownFor = 0; // time since the tip was shown or last kept open
    POINT m_ptPolled{};     // the cursor at the last tick: a resting cursor keeps no tip open
    int m_nDirection = PPTOOLTIP_BOTTOM_RIGHT;
    int m_nMaxWidth = 0;
    COLORREF m_crBorder = 0x808080;
    int m_nBorderX = 1;
    int m_nBorderY = 1;
    COLORREF m_crBegin = 0xE1FFFF;
    COLORREF m_crMid = 0xE1FFFF;
    COLORREF m_crEnd = 0xE1FFFF;
    COLORREF m_crText = 0x000000;
    CFont m_font;
    CFont m_fontBold;
};
