// CImageList over the image list calls.
#include <platform/afxgdi.h>

// Owns an image list handle and passes the list operations on to the ImageList functions. Create
// and Attach fill an empty object, Detach hands the handle back to the caller, and
// DeleteImageList, also run by the destructor, destroys it. No handle map is kept, unlike for DCs
// and GDI objects.
IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // A list already held is never replaced; the new one is destroyed and FALSE returned.
    HIMAGELIST created = ImageList_Create(cx, cy, flags, initial, grow);
    if (Attach(created))
        return TRUE;
    ImageList_Destroy(created);  // this object holds a list already
    return FALSE;
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    if (!list || m_hImageList)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    return ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    // -1 is also what ImageList_Add returns on failure, so callers need one test.
    if (!image)
        return -1;
    return ImageList_Add(m_hImageList, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF maskColor)
{
    return image ? ImageList_AddMasked(m_hImageList, *image, maskColor) : -1;
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask)
{
    if (!image)
        return FALSE;
    return ImageList_Replace(m_hImageList, index, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style)
{
    return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style) : FALSE;
}
