// CDlgClearData::DrawNotes: what each operation removes and keeps, above and
// below the divider.
#include "maintenance/DlgClearData.h"

#include <Widgetry/SkinImage.h>

namespace {

// Paints the fixed layer of the page: the background picture, the divider, then the two blocks of
// notes, in that order so that the text lies on top. OnPaint calls DrawNotes with its off-screen
// context already filled white, and the constructor has prepared the font and the picture used
// here.
constexpr COLORREF kDividerColour = 14862265;
// 4408131 is 0x434343, a dark grey with 67 in each channel.
constexpr COLORREF kNoteColour = 4408131;
constexpr int kDividerTop = 170;
constexpr int kNoteLeft = 80;
constexpr int kNoteHeight = 20;

const char16_t* const kClearNotes[] = {
    u"清空数据将删除: 所有收入和支出项目、报表、商品资料、客户资料",
    u"清空数据不会删除: 店铺信息、用户名和密码",
    u"清空数据前请先备份数据",
};
const char16_t* const kCarryNotes[] = {
    u"数据转结，会把当前账套的销售单、进货单、收款单、付款单等单据清除，并保留店铺",
    u"信息、货品及库存、客户及欠款、供应商及欠款等基础数据，成为一个新的账套",
    u"转结数据前请先备份数据",
};

// Below its check box (at y 65 and 230), one note per row.
constexpr int kClearNotesTop = 95;
constexpr int kCarryNotesTop = 260;

// N comes from the array itself, so a note added to a list gets its row without a count to update.
template <std::size_t N>
void DrawLines(CDC& dc, const CRect& client, const char16_t* const (&lines)[N], int top)
{
    for (std::size_t i = 0; i < N; ++i) {
        // Row i runs from top + 20 * i to top + 20 * (i + 1). With top 95 the third clear note
        // takes 135 to 155, which stays above the divider at 170.
        CRect row(kNoteLeft, top + static_cast<int>(i) * kNoteHeight, client.right - 10,
                  top + static_cast<int>(i + 1) * kNoteHeight);
        dc.DrawText(lines[i], -1, &row, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
}

} // namespace

void CDlgClearData::DrawNotes(CDC& dc, const CRect& client)
{
    if (m_pImgBack != nullptr && m_pImgBack->GetWidth() > 0)
        m_pImgBack->Draw(dc.GetSafeHdc(), client);

    CPen divider(PS_SOLID, 1, kDividerColour);
    // The old pen must be selected back before the local one is destroyed, since a GDI object may
    // not be deleted while selected.
    CPen* pOldPen = dc.SelectObject(&divider);
    dc.MoveTo(client.left, kDividerTop);
    dc.LineTo(client.right, kDividerTop);
    dc.SelectObject(pOldPen);

    CFont* pOldFont = dc.SelectObject(&m_fontText);
    dc.SetTextColor(kNoteColour);
    dc.SetBkMode(TRANSPARENT);
    DrawLines(dc, client, kClearNotes, kClearNotesTop);
    DrawLines(dc, client, kCarryNotes, kCarryNotesTop);
    dc.SelectObject(pOldFont);
}
