// The partner lists' arithmetic and rules, without a window: the layout's
// rectangles, the grid's column shares, which reply rows are listed, the row
// moves of the arrow keys, and the card's name checks.
#pragma once

#include "partners/PartnerListKind.h"

#include <platform/CString.h>
#include <platform/Geometry.h>

#include <json/value.h>

#include <array>

namespace partners {

inline constexpr int kListHeaderHeight = 26;
inline constexpr int kListRowHeight = 23;
inline constexpr int kListFooterHeight = 53;
inline constexpr int kListMinRows = 4;
inline constexpr int kListColumns = 11; // data columns; column 0 is the row header

// Grid columns.
enum PartnerColumn {
    PCOL_HEADER = 0,
    PCOL_CODE = 1,
    PCOL_NAME = 2,
    PCOL_LINKMAN = 3,
    PCOL_PHONE = 4,
    PCOL_FAX = 5,
    PCOL_BALANCE = 6,
    PCOL_STOP = 7,
    PCOL_ID = 8,
    PCOL_DELETE = 9,
    PCOL_EDIT = 10,
    PCOL_MONEY = 11
};

// The rights that move the layout.
struct PartnerLayoutRights {
    bool bNew = true;
    bool bImport = true;
    bool bExport = true;
    bool bPrint = true;
    bool bReport = true;
};

struct PartnerListLayout {
    CRect title, find, drop, search, searchLabel;
    CRect newPartner, import, exportButton, print, preview, hideZero;
    bool bCard = false;
    std::array<CRect, CARD_FIELD_COUNT> cardLabels{};
    std::array<CRect, CARD_FIELD_COUNT> cardEdits{};
    CRect save, cancel;
    int nGridTop = 0;
    int nVisibleRows = 0;
    CRect listGrid, totalGrid, barUp, bar, barDown;
    CRect reportIcon, reportLink, statementIcon, statementLink;
};

// The rectangles of every control for a window of W x H, with or without the card.
PartnerListLayout ComputePartnerLayout(const PartnerListKind& kind, int W, int H, bool bCard,
                                       const PartnerLayoutRights& rights);

// Width shares of columns 0 to 11 (the action columns only with their rights).
std::array<double, kListColumns + 1> PartnerColumnShares(bool bDelete, bool bModify, bool bMoney);

// Whether a reply row is listed: nSelId (above 0) keeps only that partner;
// zero balances go when hidden; built-in partners never show.
bool IsPartnerListed(const PartnerListKind& kind, int nSelId, int nRowId, bool bShowZeroBalance, double dBalance,
                     const CString& strName);

// The row an arrow key moves to: past the last row to 1, above row 1 to the last.
long WrapRow(long nRow, int nStep, long nRows);

// Stopping is refused while the grid shows a non-zero balance of an active partner.
bool IsStopRefused(double dAmount, int nStopped);

// A "rec.r" reply by name ("id,tye"): whether the name is held by a customer or
// supplier other than nOwnId (0 for a new partner).
bool NameHeldByOtherPartner(const Json::Value& reply, int nOwnId);

// A "rec.r" reply by name: the id of a record of another kind (type 3 or above)
// that a new partner of that name takes over; 0 when there is none.
int RecordToTakeOver(const Json::Value& reply);

} // namespace partners
