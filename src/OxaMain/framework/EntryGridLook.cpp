/*
 * Works directly on grid window handles and keeps no state of its own: what must last between
 * calls lives in the grid's cells. One entry point moves the highlight from the line left to the
 * line entered, reading each row's text colours back from the grid before it repaints the
 * background. The other turns a line's product cells into a sentence in the totals grid and asks
 * the service for the stock when the line's stock cell is still empty.
 */
#include "framework/EntryGridLook.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace entrygrid {

namespace {

constexpr COLORREF kPickerText = 0x878A80;
constexpr COLORREF kGridLine = 0xB2B2B2;
constexpr COLORREF kStockWarnText = 0x0000FF;

// The row's text colour is read once, before the loop starts overwriting cell colours. The column
// nOwnTextCol is read again for itself, so a mark set there survives the change of background.
void PaintRow(HWND hGrid, long nRow, COLORREF back, const LineLook& look)
{
    COLORREF rowBack = 0, rowText = 0;
    SSGetColor(hGrid, look.nRowTextCol, nRow, &rowBack, &rowText);
    for (long col = 0; col <= look.nLastCol; ++col) {
        COLORREF cellBack = 0, cellText = rowText;
        if (col == look.nOwnTextCol)
            SSGetColor(hGrid, col, nRow, &cellBack, &cellText);
        SSSetColor(hGrid, col, nRow, back, cellText);
    }
}

} // namespace

void PaintActiveLine(HWND hGrid, long nPrevRow, long nRow, const LineLook& look)
{
    if (!hGrid || nRow < 1)
        return;
    // The line left may have been deleted meanwhile, so its number is checked against the present
    // row count before it is painted.
    const long rows = SSGetMaxRows(hGrid);
    if (nPrevRow >= 1 && nPrevRow <= rows && nPrevRow != nRow) {
        PaintRow(hGrid, nPrevRow, kLineBack, look);
        for (long col : look.textCells)
            SSSetBorder(hGrid, col, nPrevRow, SS_BORDER_RIGHT, SS_BORDERSTYLE_SOLID, kLineBack);
    }
    PaintRow(hGrid, nRow, kActiveBack, look);
    CFont font;
    font.CreateFont(16, 8, 0, 0, FW_LIGHT, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, u"楷体_GB2312");
    // This must run before the marks are written below: it resets the type and data of whole
    // columns and would wipe a mark already set.
    if (look.bClearPickerCells) {
        SS_CELLTYPE type{};
        for (long col : look.pickerCells) {
            SSSetCellType(hGrid, col, SS_ALL, SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER));
            SSSetFont(hGrid, col, SS_ALL, font, TRUE);
            if (rows >= 1)
                SSClearDataRange(hGrid, col, 1, col, rows);
        }
    }
    for (long col : look.pickerCells) {
        SSSetFont(hGrid, col, nRow, font, TRUE);
        SSSetData(hGrid, col, nRow, u"…");
        SSSetColor(hGrid, col, nRow, kActiveBack, kPickerText);
        SSSetBorder(hGrid, col, nRow, SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, kGridLine);
    }
    for (long col : look.textCells) {
        // A right border in the background's own colour hides the divider to the picker cell. The
        // same border is set to kLineBack when the line is left.
        SSSetBorder(hGrid, col, nRow, SS_BORDER_RIGHT, SS_BORDERSTYLE_SOLID, kActiveBack);
        SSSetBorder(hGrid, col, nRow, SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, kGridLine);
    }
}

void ShowStockHint(HWND hGrid, HWND hTotals, long nRow, const StockCells& cells, int nCountDecimals)
{
    if (!hGrid || !hTotals || nRow < 1)
        return;
    const CString strProductId = CUtils::GetCellText(hGrid, cells.nIdCol, nRow);
    if (strProductId.IsEmpty()) {
        SSSetData(hTotals, 1, 1, u"");
        return;
    }
    // The stock cell serves as the cache: once it holds text, later calls for this line skip the
    // service.
    if (CUtils::GetCellText(hGrid, cells.nStockCol, nRow).IsEmpty()) {
        CMVGetJsonData data;
        Json::Value reply;
        if (!data.ReadRecord(u"products", _wtoi(strProductId), CString(), u"id,cur_stock,unit", reply) ||
            !reply.isMember("cur_stock"))
            return;
        SSSetData(hGrid, cells.nStockCol, nRow, CUtils::FormatNumber(JsonReal(reply["cur_stock"]), nCountDecimals));
    }
    // The number is taken back from the cell, so a stock just read and one kept from before follow
    // the same path, both as formatted text.
    const CString strStockText = CUtils::GetCellText(hGrid, cells.nStockCol, nRow);
    const double s = strStockText.IsEmpty() ? 0.0 : wcstod(strStockText, nullptr);
    CString hint;
    hint.Format(u"[%s] 的当前库存: [ %s ] ", CUtils::GetCellText(hGrid, cells.nNameCol, nRow).GetString(),
                CUtils::FormatNumber(s, nCountDecimals).GetString());
    SSSetData(hTotals, 1, 1, hint);
    // The small tolerance counts a rounding remainder such as 0.0000000001 as no stock, and
    // negative stock falls here too.
    if (s <= 1e-9)
        CUtils::SetGridCellColor(hTotals, 1, 1, kActiveBack, kStockWarnText);
    else
        CUtils::SetGridRowColor(hTotals, 1, kActiveBack, 0);
}

} // namespace entrygrid
