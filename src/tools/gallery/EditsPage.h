// The edits page of the gallery: the skinned edit normal, hovered, focused,
// disabled, with its cue text and rounded, and in numeric mode; the number
// edit; the edit with cue text in its looks.
#pragma once

#include <Widgetry/MyEdit.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>

#include <QString>

#include <array>

namespace gallery {

// The skinned edit with the hover held on, whatever the mouse does.
class CPinnedSkinEdit : public CSkinEdit {
public:
    void PinHover() { m_bPinned = true; }

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

    bool m_bPinned = false;
};

class CEditsPage : public CDialog {
public:
    enum { IDD = 30500 };
    static constexpr int kSkinEdits = 6;   // normal, hover, focus, disabled, cue text, rounded
    static constexpr int kDigitEdits = 3;  // the skinned edit in numeric mode: normal, hover, disabled
    static constexpr int kNumberEdits = 4; // normal, focus (all selected), disabled, empty
    static constexpr int kMyEdits = 4;     // cue text, text, password, underline

    explicit CEditsPage(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void SetUpSkinEdits();
    void SetUpNumberEdits();
    void SetUpMyEdits();

    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    std::array<CPinnedSkinEdit, kSkinEdits> m_skinEdits;
    std::array<CPinnedSkinEdit, kDigitEdits> m_digitEdits;
    std::array<CNumberEdit, kNumberEdits> m_numberEdits;
    std::array<CMyEdit, kMyEdits> m_myEdits;
};

// Shows the page until it is closed.
void ShowEditsPage();
// Writes edits.png and edits_number_focus.png into dir with save (the shot
// run's writer); false when the page could not be made or a picture not written.
bool ShootEditsPage(const QString& dir, bool (*save)(HWND hwnd, const QString& file));

} // namespace gallery
