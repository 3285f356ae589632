// The app record's copies and its end: the picture travels with a copy, the
// drawing objects stay with the record that made them.
#include "appcentre/FuncInfo.h"

#include <platform/ui/GdiObjects.h>

// The members take their header defaults before the assignment runs, so ReleaseObjects finds null
// handles there and not random values.
CFuncInfo::CFuncInfo(const CFuncInfo& other)
{
    *this = other;
}

CFuncInfo& CFuncInfo::operator=(const CFuncInfo& other)
{
    // Without this test a self-assignment would delete the record's own drawing objects and empty
    // m_arrTexts before copying it.
    if (this == &other)
        return *this;
    // The target's handles are freed and left null, and the source's are not taken over: two
    // records holding one handle would both delete it.
    ReleaseObjects();
    // The fields are copied one by one, so a field added to the class must be added here too, or
    // copies silently lack it.
    FuncType = other.FuncType;
    m_nOwnerTag = other.m_nOwnerTag;
    m_strOwnerText = other.m_strOwnerText;
    FuncSite = other.FuncSite;
    FuncName = other.FuncName;
    Desc = other.Desc;
    SmallIcon = other.SmallIcon;
    BigIcon = other.BigIcon;
    FuncCode = other.FuncCode;
    ResCode = other.ResCode;
    IsNormal = other.IsNormal;
    IsNetStore = other.IsNetStore;
    IsApply = other.IsApply;
    IsUse = other.IsUse;
    OrderNo = other.OrderNo;
    Price = other.Price;
    ReleaseDate = other.ReleaseDate;
    StartDate = other.StartDate;
    ExpireDate = other.ExpireDate;
    LimitVersion = other.LimitVersion;
    Rating = other.Rating;
    Version = other.Version;
    FuncStyle = other.FuncStyle;
    FuncURL = other.FuncURL;
    Width = other.Width;
    Height = other.Height;
    IsRecommend = other.IsRecommend;
    TotalUsers = other.TotalUsers;
    TotalComments = other.TotalComments;
    Remark = other.Remark;
    m_bFromStore = other.m_bFromStore;
    STORE_ID = other.STORE_ID;
    ShelfId = other.ShelfId;
    productType = other.productType;
    productId = other.productId;
    productCode = other.productCode;
    orderUrl = other.orderUrl;
    storeUrl = other.storeUrl;
    priceLabel = other.priceLabel;
    m_imgIcon = other.m_imgIcon;
    FuncId = other.FuncId;
    // Append adds at the end, so the old texts must go first.
    m_arrTexts.RemoveAll();
    m_arrTexts.Append(other.m_arrTexts);
    return *this;
}

CFuncInfo::~CFuncInfo()
{
    ReleaseObjects();
    if (m_imgIcon.IsValid())
        m_imgIcon.Destroy();
}

void CFuncInfo::ReleaseObjects()
{
    for (HGDIOBJ& object : m_hObjects) {
        if (object != nullptr)
            DeleteObject(object);
        // Null marks the place as empty: assignment and destructor both come through here, and a
        // handle must not be deleted twice.
        object = nullptr;
    }
}
