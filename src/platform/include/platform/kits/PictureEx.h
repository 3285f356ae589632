// The animated-picture kit: a static control that shows an animated GIF.
//
// A small stand-in for the kit the screens were written against: Load decodes
// every frame of the file (Qt's image reader, the engine under QMovie), Draw
// starts showing them, each for its own delay, on a timer of the control's
// window, for ever. Frames are drawn unscaled at the top left over the
// background colour, which also fills the rest of the control.
#pragma once

#include <platform/afxwin.h>

#include <memory>

class CPictureEx : public CStatic {
public:
    CPictureEx();
    ~CPictureEx() override;

    // FALSE when the file is missing or is no picture; a loaded picture is
    // replaced (and stopped) only by one that loads.
    BOOL Load(LPCTSTR lpszFileName);
    // Starts the animation; FALSE before a picture is loaded or without a window.
    BOOL Draw();
    void SetBkColor(COLORREF clr);
    COLORREF GetBkColor() const { return m_clrBackground; }
    int GetFrameCount() const;
    BOOL IsPlaying() const { return m_bPlaying; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    struct Frames;
    void Stop();
    void ArmTimer();

    std::unique_ptr<Frames> m_pFrames;
    int m_nCurrent = 0;
    BOOL m_bPlaying = FALSE;
    COLORREF m_clrBackground;
};
