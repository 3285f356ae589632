// CGdiObject and its families: CPen, CBrush, CFont, CBitmap, CRgn, CPalette.
#include "AfxHandleMaps.h"

#include <platform/afxgdi.h>

#include <cstdlib>

using platform::ui::afx::AttachedMap;
using platform::ui::afx::TemporaryMap;

namespace {

// Gives GDI handles an owning object: Attach records the handle in a map shared by the whole
// family, and DeleteObject, which the destructor also calls, detaches and deletes it. Creation
// methods hand a fresh handle to Replace, which swaps it for the one held. In the other direction,
// each FromHandle goes through Wrapper, which prefers the attached object and otherwise makes a
// temporary one that owns nothing.
AttachedMap<CGdiObject>& Attached()
{
    static AttachedMap<CGdiObject>* map = new AttachedMap<CGdiObject>;
    return *map;
}

template <typename T>
T* Wrapper(HGDIOBJ handle)
{
    if (!handle || ::GetObjectType(handle) == 0)
        return nullptr;
    if (CGdiObject* attached = Attached().Find(handle)) {
        // The map holds the whole family, so the attached object may be of another class. A pen
        // attached to a plain CGdiObject and asked for as CPen fails the cast and gets a temporary
        // CPen instead.
        if (T* typed = dynamic_cast<T*>(attached))
            return typed;
    }
    // One map for each T, so a handle can have a temporary CPen and a temporary CGdiObject side by
    // side.
    static TemporaryMap<T>* temporaries = new TemporaryMap<T>;
    return temporaries->Get(
        handle, [](void* h) { return ::GetObjectType(h) != 0; },
        [](T& object, void* h) { object.m_hObject = h; },  // not attached: a temporary never owns
        [](T& object) { object.m_hObject = nullptr; });
}

} // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return Wrapper<CGdiObject>(object); }

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return FALSE;
    // From here on this object owns the handle and deletes it in its destructor unless Detach is
    // called first.
    m_hObject = object;
    Attached().Add(object, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    if (object)
        Attached().Remove(object, this);
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index) { return Replace(::GetStockObject(index)); }

BOOL CGdiObject::Replace(HGDIOBJ created)
{
    // The new handle is made before the old one is deleted, so a failed creation leaves the object
    // as it was.
    if (!created)
        return FALSE;
    DeleteObject();
    return Attach(created);
}

CPen* CPen::FromHandle(HPEN pen) { return Wrapper<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return Wrapper<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return Wrapper<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return Wrapper<CBitmap>(bitmap); }
CRgn* CRgn::FromHandle(HRGN region) { return Wrapper<CRgn>(region); }
CPalette* CPalette::FromHandle(HPALETTE palette) { return Wrapper<CPalette>(palette); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return bitmap ? Replace(::CreatePatternBrush(static_cast<HBITMAP>(*bitmap))) : FALSE;
}

// The colour is read once; a brush made earlier does not follow a later change of the system
// colour.
BOOL CBrush::CreateSysColorBrush(int index) { return Replace(::CreateSolidBrush(::GetSysColor(index))); }

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT log;
    // Still tenths of a point here, 120 for 12 points; CreatePointFontIndirect turns it into
    // pixels.
    log.lfHeight = pointSize;
    log.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i)
        log.lfFaceName[i] = faceName[i];
    return CreatePointFontIndirect(&log, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc)
{
    if (!font)
        return FALSE;
    // Without a DC the size is worked out for 96 dots per inch.
    const int dpi = dc && dc->m_hDC ? ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY) : 96;
    LOGFONT log = *font;
    // Tenths of a point to pixels, rounded.
    const long long tenths = static_cast<long long>(dpi) * log.lfHeight;
    // 720 is 72 points to the inch times ten, and 360 is half of it. At 96 dpi a height of 110
    // gives 10560 + 360 = 10920, and 10920 / 720 = 15, stored as -15. The result is negative for
    // either sign of input, which asks for character height rather than cell height.
    log.lfHeight = -static_cast<LONG>(std::llabs((tenths + (tenths >= 0 ? 360 : -360)) / 720));
    return CreateFontIndirect(&log);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Replace(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap)
        return FALSE;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size{};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return CSize(size);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr, mode);
}

// This object must hold a region already, since CombineRgn writes into an existing one.
int CRgn::CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }

BOOL CRgn::EqualRgn(const CRgn* other) const { return other ? ::EqualRgn(*this, *other) : FALSE; }

BOOL CPalette::CreateHalftonePalette(CDC* dc) { return Replace(::CreateHalftonePalette(dc ? dc->m_hDC : nullptr)); }

int CPalette::GetEntryCount() const
{
    WORD count = 0;
    // For a palette, GetObject delivers the number of entries as a single WORD.
    return GetObject(sizeof(count), &count) ? count : 0;
}
