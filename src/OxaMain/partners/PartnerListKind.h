// The customer list and the supplier list are twins that differ only in what
// this table holds: texts, rights, control ids, setting keys and a few rules.
#pragma once

#include <platform/CString.h>

#include <array>

// Control ids of one list's dialog template. The card's labels and edits
// stand in the order of PartnerCardField.
struct PartnerListIds {
    int nTitle, nSearchLabel, nSearch, nDrop, nFind;
    int nNew, nImport, nExport, nPrint, nPreview, nHideZero, nProgress;
    int nListGrid, nTotalGrid;
    int nReportIcon, nReportLink, nStatementIcon, nStatementLink;
    int nBarUp, nBar, nBarDown;
    std::array<int, 11> cardLabels;
    std::array<int, 11> cardEdits;
    int nSave, nCancel;
};

// The card's fields, in the order of the ids above.
enum PartnerCardField {
    CARD_NAME, CARD_CUR_AMT, CARD_INIT_AMT, CARD_LINKMAN, CARD_PHONE, CARD_FAX,
    CARD_QQ, CARD_MAIL, CARD_ADDR, CARD_POSTCODE, CARD_REMARK, CARD_FIELD_COUNT
};

struct PartnerListKind {
    int nType;          // "tye" of the partner commands: 1 customers, 2 suppliers
    int nPickerKind;    // kind handed to the partner picker: 3 customers, 4 suppliers
    int nDialogId;      // dialog template
    const char16_t* pszPageTitle;   // "客户欠款" / "供应商欠款"
    const char16_t* pszSearchCue;   // cue text of the search box; equal to it counts as no search
    const char16_t* pszAllText;     // search text that counts as none
    std::array<const char16_t*, 2> builtIn; // built-in partners never listed (by name); null ends
    const char16_t* pszHideZeroKey; // key in section "SysSetting" of "\UserCfg\SysSetting.ini"

    // Rights.
    const char16_t* pszRightNew;
    const char16_t* pszRightImport;
    const char16_t* pszRightExport;
    const char16_t* pszRightPrint; // print and preview
    const char16_t* pszRightDelete;
    const char16_t* pszRightModify;
    const char16_t* pszRightMoney; // the receipt / payment column

    // Links.
    const char16_t* pszReportRight;
    const char16_t* pszReportTitle;
    const char16_t* pszStatementRight;
    const char16_t* pszStatementTitle;
    const char16_t* pszBillTitle; // "收款单" / "付款单"
    int nBillKind;                // wParam of message 2062
    const char16_t* pszReportIcon;
    const char16_t* pszStatementIcon;

    // Texts of the grid and the card.
    const char16_t* pszCodeHeader;    // column 1
    const char16_t* pszNameHeader;    // column 2
    const char16_t* pszBalanceHeader; // column 6: "应收款" / "应付款"
    const char16_t* pszMoneyButton;   // column 11: "收款" / "付款"

    // ---- added with the list screens: ids, texts and the rules that differ ----
    PartnerListIds ids;
    const char16_t* pszNewCaption;    // "新增客户(&N)" / "新增供应商(&N)"
    const char16_t* pszSearchLabel;   // "客户：" / "供应商："
    std::array<const char16_t*, 11> cardLabels;
    int nFaxLimit;                     // 50 / 20
    const char16_t* pszEmptyName;      // the card's refusals
    const char16_t* pszGoneOnSave;
    const char16_t* pszStopRefused;
    const char16_t* pszStoppedBill;
    const char16_t* pszDeleteCaption;
    const char16_t* pszDeleteText;
    // Geometry: the title's right and bottom, the find and search-label widths,
    // the new button's width, and the card's x stops (label right, first column's
    // right, middle label's left and right, middle right, right label's left and
    // right, the card's right edge).
    int nTitleRight, nTitleBottom, nFindWidth, nLabelWidth, nNewWidth;
    std::array<int, 8> cardX;
    int nBarTopOffset; // the top scroll-look segment below the grid's top
    int nTipAutoPop;   // ms
    // Rules that differ (true: the supplier's way where the twins differ).
    bool bPrintHiddenWithoutRight; // print and preview hidden, not only collapsed
    bool bLayoutHidesReport;       // the layout shows the report pair only with its right
    bool bLoadHidesTip;            // a load first hides the tooltip
    bool bLoadHighlightsByClick;   // a load re-highlights through the click handler
    bool bLayoutReloads;           // a layout sets the row count and reloads
    bool bSearchLabelRight;        // search label right-aligned
    bool bEnterOpensStatement;     // Enter on the statement icon opens it
    bool bBillMessageFirst;        // 2062 before the bill tab is activated
    bool bStopOnClick;             // the stop toggle runs on the click; the notifications only check
    bool bHideTipBeforeRefusal;
    bool bRefusalToRowStart;       // after a refusal the active cell goes to (0, row), else (1, 1)
    bool bClickOnlyFromList;       // a click from another grid is ignored
    bool bKeepRowColours;          // a click restores the previous row's own colours
    bool bClickMovesToRowStart;    // a click leaves the active cell at (0, row)
    bool bStatementOnNewRowOnly;   // column 6 opens the statement only on a row other than the last clicked
    bool bStatementOnButton;       // notification 0x3C in column 6 opens the statement
    bool bDblClickToRowStart;      // a double-click in columns 1 to 5 moves to (0, row)
    bool bCancelReloads;
    bool bSelectionNeedsColumn;    // the selection check wants a column above 0 too
    bool bFindEmptiesCue;          // the find empties a search text equal to the cue
};

inline constexpr PartnerListKind kCustomerListKind{
    1, 3, 152, u"客户欠款", u"客户名称或联系人或联系电话", u"全部客户", {u"零售客户", u"批发客户"},
    u"HideCustZeroMoney",
    u"1101", u"1104", u"1105", u"1106", u"1103", u"1102", u"2200",
    u"0600", u"应收欠款报告", u"1900", u"应收对账单", u"收款单", 0,
    u"\\Skin2\\FunIcon\\recreport_mini.bmp", u"\\Skin2\\FunIcon\\dzdrecreport_mini.bmp",
    u"客户代码", u"客户名称", u"应收款", u"收款",
    {1192, 1361, 1382, 1998, 1193, 1175, 1194, 1195, 1995, 1996, 1587, 2158, 1179, 2389, 1997, 2184, 1999, 2185,
     2189, 2190, 2191, {2138, 2140, 2142, 2144, 2146, 2148, 2150, 2152, 2154, 2156, 2134},
     {2139, 2141, 2143, 2145, 2147, 2149, 2151, 2153, 2155, 2157, 2159}, 2080, 1890},
    u"新增客户(&N)", u"客户：",
    {u"客户名称(*)：", u"当前应收款：", u"初始应收款：", u"联 系 人：", u"联系电话：", u"传    真：", u"Q Q 号码：",
     u"电子邮箱：", u"送货地址：", u"邮政编码：", u"备    注："},
    50, u"客户名称不能为空！", u"该客户可能已被删除，不能保存请取消！", u"该客户当前欠款金额不为零，不允许停用",
    u"该客户已停用，要收款请先启用！", u"删除客户", u"您确认删除当前选中的客户吗？",
    119, 28, 60, 40, 80, {109, 287, 302, 365, 544, 554, 629, 807}, 0, 1000,
    false, true, false, true, false, false, false, true,
    false, false, false, false, false, false, false, false, true, true, false, false};

inline constexpr PartnerListKind kSupplierListKind{
    2, 4, 153, u"供应商欠款", u"供应商名称或联系人或联系电话", u"全部供应商", {u"零散供应商", nullptr},
    u"HideSuppZeroMoney",
    u"1301", u"1304", u"1305", u"1306", u"1303", u"1302", u"2300",
    u"0700", u"应付欠款报告", u"2000", u"应付对账单", u"付款单", 1,
    u"\\Skin2\\FunIcon\\payreport_mini.bmp", u"\\Skin2\\FunIcon\\dzdpayreport_mini.bmp",
    u"供应商编号", u"供应商名称", u"应付款", u"付款",
    {1630, 1999, 1383, 2000, 1192, 1169, 1555, 1556, 2002, 1587, 1638, 2182, 1173, 2389, 2001, 2184, 2003, 2185,
     2189, 2190, 2191, {2158, 2161, 2163, 2168, 2166, 2169, 2171, 2173, 2179, 2176, 2180},
     {2160, 2162, 2164, 2167, 2165, 2170, 2172, 2174, 2177, 2175, 2178}, 1530, 2181},
    u"新增供应商(&N)", u"供应商：",
    {u"供应商名称(*)：", u"当前应付款：", u"初始应付款：", u"联 系 人：", u"联系电话：", u"传    真：", u"Q Q 号码：",
     u"电子邮箱：", u"经营地址：", u"邮政编码：", u"备    注："},
    20, u"供应商名称不能为空！", u"该供应商可能已被删除，不能保存请取消！", u"该供应商当前欠款金额不为零，不允许停用",
    u"该供应商已停用，要付款请先启用！", u"删除供应商", u"您确认删除当前选中的供应商吗？",
    147, 27, 65, 50, 90, {120, 298, 313, 376, 543, 553, 628, 806}, 1, 3000,
    true, false, true, false, true, true, true, false,
    true, true, true, true, true, true, true, true, false, false, true, true};

// Whether a partner of this name is one of the kind's built-in partners, which
// the lists never show.
bool IsBuiltInPartner(const PartnerListKind& kind, const CString& strName);

// Whether a search text means no search: empty, the cue text or the "all" text.
bool IsNoSearch(const PartnerListKind& kind, const CString& strText);
