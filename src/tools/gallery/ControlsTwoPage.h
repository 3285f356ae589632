// The second controls page of the gallery: the link label and style buttons,
// the combo box with its own list, the tab strip, the item strip, the tree,
// the lunar month calendar, drag feedback and the button-strip menu, each in
// a section of its own, and a line that shows the last message a section got.
#pragma once

#include "Sections.h"

#include <platform/afxwin.h>

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace gallery {

class CControlsTwoPage : public CDialog {
  public:
    enum { IDD = 31200, IDC_MESSAGE = 31201 };
    static constexpr int kWidth = 1160;
    static constexpr int kHeight = 780;

    explicit CControlsTwoPage(CWnd* pParent = nullptr);
    ~CControlsTwoPage() override;

    BOOL OnInitDialog() override;

    // The section's dialog (null before OnInitDialog).
    CDialog* SectionWindow(Section which) const;
    // Where a section stands on the page (client pixels).
    static RECT SlotRect(Section which);

    void Note(const QString& text);
    const std::vector<QString>& Messages() const { return m_messages; }

  protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    std::array<std::unique_ptr<CDialog>, static_cast<size_t>(Section::Count)> m_sections;
    std::vector<QString> m_messages;
};

// Shows the page until it is closed.
void ShowControlsTwoPage();

} // namespace gallery
