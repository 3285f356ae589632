// CBase64: buffers grow in whole 4,096-byte units and are zero-filled on every use.
#include <Widgetry/Base64.h>

#include <cstring>
#include <mutex>

namespace {

// Position is value: the encoder indexes this string by a six-bit number, and _Init inverts it to
// build the decode table.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers lie outside the digit values 0 to 63, so neither can be mistaken for a decoded
// digit.
constexpr BYTE kNotInAlphabet = 254;
constexpr BYTE kPad = 255;
constexpr UINT kUnit = 4096;

// Replaces a buffer by a zero-filled one of more than size bytes when it is too small.
void Reserve(BYTE*& buffer, UINT& capacity, UINT size)
{
    // A capacity equal to size is kept, while a new buffer always exceeds it: size 100 gives 4,096
    // bytes and size 4,096 gives 8,192.
    if (capacity < size || !buffer) {
        delete[] buffer;
        // Reset before the allocation, so that if new throws, the owner's destructor does not free
        // the old block a second time.
        buffer = nullptr;
        capacity = 0;
        const UINT units = size / kUnit + 1;
        buffer = new BYTE[static_cast<std::size_t>(units) * kUnit];
        capacity = units * kUnit;
    }
    std::memset(buffer, 0, capacity);
}

BYTE* CopyBuffer(const BYTE* source, UINT capacity)
{
    if (!source || capacity == 0)
        return nullptr;
    BYTE* copy = new BYTE[capacity];
    std::memcpy(copy, source, capacity);
    return copy;
}

} // namespace

BYTE CBase64::m_DecodeTable[256];
int CBase64::m_Init = 0;

CBase64::CBase64() = default;

// Deep copy: each object owns its two buffers. Members initialise in declaration order, so the
// class must declare the buffer pointers before the capacities that test them here.
CBase64::CBase64(const CBase64& other)
    : m_pDBuffer(CopyBuffer(other.m_pDBuffer, other.m_nDBufLen))
    , m_pEBuffer(CopyBuffer(other.m_pEBuffer, other.m_nEBufLen))
    , m_nDBufLen(m_pDBuffer ? other.m_nDBufLen : 0)
    , m_nEBufLen(m_pEBuffer ? other.m_nEBufLen : 0)
    , m_nDDataLen(other.m_nDDataLen)
    , m_nEDataLen(other.m_nEDataLen)
{
}

CBase64& CBase64::operator=(const CBase64& other)
{
    if (this == &other)
        return *this;
    // Both copies are made before the old buffers are freed, so this object keeps its contents if
    // an allocation throws.
    BYTE* decode = CopyBuffer(other.m_pDBuffer, other.m_nDBufLen);
    BYTE* encode = CopyBuffer(other.m_pEBuffer, other.m_nEBufLen);
    delete[] m_pDBuffer;
    delete[] m_pEBuffer;
    m_pDBuffer = decode;
    m_pEBuffer = encode;
    m_nDBufLen = decode ? other.m_nDBufLen : 0;
    m_nEBufLen = encode ? other.m_nEBufLen : 0;
    m_nDDataLen = other.m_nDDataLen;
    m_nEDataLen = other.m_nEDataLen;
    return *this;
}

CBase64::~CBase64()
{
    delete[] m_pDBuffer;
    delete[] m_pEBuffer;
}

// A length of 0 means "measure it", so text must then be zero-terminated. Null text returns early
// and leaves the previous results in place. The byte overload instead takes 0 as empty input.
void CBase64::Encode(const char* text, UINT length)
{
    if (!text)
        return;
    if (length == 0)
        length = static_cast<UINT>(std::strlen(text));
    Encode(reinterpret_cast<const BYTE*>(text), length);
}

// Works from a private copy of the input in the decode buffer, so an earlier decoded result is
// lost. Data must not point into this object's own buffers, which are zeroed before the copy.
void CBase64::Encode(const BYTE* data, UINT length)
{
    SetDecodeBuffer(data, length);
    // Output takes 4 characters for each 3 bytes or part of them. Twice the length covers that
    // from 2 bytes up; for a single byte the 4,096-byte minimum does.
    AllocEncode(2 * length);
    TempBucket raw;
    UINT at = 0;
    for (; at + 3 <= m_nDDataLen; at += 3) {
        raw.Clear();
        std::memcpy(raw.nData, m_pDBuffer + at, 3);
        raw.nSize = 3;
        _EncodeToBuffer(raw, m_pEBuffer + m_nEDataLen);
        m_nEDataLen += 4;
    }
    // One or two bytes left over still yield a full group of 4, which _EncodeToBuffer pads
    // according to nSize.
    if (at < m_nDDataLen) {
        raw.Clear();
        raw.nSize = static_cast<BYTE>(m_nDDataLen - at);
        std::memcpy(raw.nData, m_pDBuffer + at, raw.nSize);
        _EncodeToBuffer(raw, m_pEBuffer + m_nEDataLen);
        m_nEDataLen += 4;
    }
}

int CBase64::Decode(const char* text, UINT length)
{
    if (!text)
        return 0;
    if (length == 0)
        length = static_cast<UINT>(std::strlen(text));
    return Decode(reinterpret_cast<const BYTE*>(text), length);
}

// Filters the input into the encode buffer, then turns each 4 characters into 3 bytes. A character
// outside the alphabet is not rejected: its marker 254 has low six bits of 62, so it decodes like
// "+".
int CBase64::Decode(const BYTE* data, UINT length)
{
    _Init();
    SetEncodeBuffer(data, length);
    AllocDecode(length);
    TempBucket raw;
    UINT at = 0;
    for (; at + 4 <= m_nEDataLen; at += 4) {
        raw.Clear();
        for (int i = 0; i < 4; ++i)
            raw.nData[i] = m_DecodeTable[m_pEBuffer[at + i]];
        // "=" closes a group only in its last two places; elsewhere it is data.
        if (raw.nData[2] == kPad)
            raw.nData[2] = 0;
        if (raw.nData[3] == kPad)
            raw.nData[3] = 0;
        raw.nSize = 4;
        _DecodeToBuffer(raw, m_pDBuffer + m_nDDataLen);
        // Padding is not subtracted: "QQ==" yields the byte 65 and two zero bytes, and counts as
        // 3.
        m_nDDataLen += 3;
    }
    // An unpadded tail counts one byte per character: "QQ" yields 65 and 0, and counts as 2.
    if (at < m_nEDataLen) {
        raw.Clear();
        const UINT left = m_nEDataLen - at;
        for (UINT i = 0; i < left; ++i) {
            const BYTE value = m_DecodeTable[m_pEBuffer[at + i]];
            raw.nData[i] = value == kPad ? 0 : value;
        }
        raw.nSize = static_cast<BYTE>(left);
        _DecodeToBuffer(raw, m_pDBuffer + m_nDDataLen);
        m_nDDataLen += left;
    }
    return static_cast<int>(m_nDDataLen);
}

// The buffer stays owned by this object, and the next Encode or Decode overwrites or replaces it.
// After Encode it holds the input copy, not a decoded result.
const BYTE* CBase64::DecodedMessage() const
{
    return m_pDBuffer;
}

const BYTE* CBase64::EncodedMessage() const
{
    return m_pEBuffer;
}

void CBase64::AllocEncode(UINT size)
{
    Reserve(m_pEBuffer, m_nEBufLen, size);
    m_nEDataLen = 0;
}

void CBase64::AllocDecode(UINT size)
{
    Reserve(m_pDBuffer, m_nDBufLen, size);
    m_nDDataLen = 0;
}

// Drops control characters 7 to 13 and spaces, so line-wrapped text decodes as one run;
// m_nEDataLen counts only what is kept.
void CBase64::SetEncodeBuffer(const BYTE* data, UINT length)
{
    AllocEncode(length);
    for (UINT i = 0; data && i < length; ++i) {
        if (!_IsBadMimeChar(data[i]))
            m_pEBuffer[m_nEDataLen++] = data[i];
    }
}

void CBase64::SetDecodeBuffer(const BYTE* data, UINT length)
{
    AllocDecode(length);
    if (data && length > 0)
        std::memcpy(m_pDBuffer, data, length);
    m_nDDataLen = data ? length : 0;
}

// Relies on the unused bytes of data being zero: "A" alone gives 16, 16, 0, 0, or "QQAA", and the
// last two become "=".
void CBase64::_EncodeToBuffer(const TempBucket& data, BYTE* buffer)
{
    TempBucket raw;
    raw.Clear();
    _EncodeRaw(raw, data);
    for (int i = 0; i < 4; ++i)
        buffer[i] = static_cast<BYTE>(kAlphabet[raw.nData[i]]);
    if (data.nSize == 1)
        buffer[2] = '=';
    if (data.nSize <= 2)
        buffer[3] = '=';
}

// Writes three bytes even for a short tail, so buffer needs that much room; Decode advances by its
// own count and ignores the result.
UINT CBase64::_DecodeToBuffer(const TempBucket& data, BYTE* buffer)
{
    TempBucket raw;
    raw.Clear();
    _DecodeRaw(raw, data);
    UINT count = 0;
    for (int i = 0; i < 3; ++i) {
        buffer[i] = raw.nData[i];
        if (buffer[i] != 255)
            ++count;
    }
    return count;
}

// Splits 24 bits into four six-bit values: 65, 66, 67 give 16, 20, 9, 3, or "QUJD". The 0x3F mask
// removes the bits that the left shifts push above the sixth.
void CBase64::_EncodeRaw(TempBucket& out, const TempBucket& in)
{
    out.nData[0] = static_cast<BYTE>(in.nData[0] >> 2);
    out.nData[1] = static_cast<BYTE>(((in.nData[0] << 4) | (in.nData[1] >> 4)) & 0x3F);
    out.nData[2] = static_cast<BYTE>(((in.nData[1] << 2) | (in.nData[2] >> 6)) & 0x3F);
    out.nData[3] = static_cast<BYTE>(in.nData[2] & 0x3F);
}

// The reverse packing: 16, 20, 9, 3 give 65, 66, 67. The casts to BYTE drop what the shifts push
// past eight bits.
void CBase64::_DecodeRaw(TempBucket& out, const TempBucket& in)
{
    out.nData[0] = static_cast<BYTE>((in.nData[0] << 2) | ((in.nData[1] >> 4) & 0x03));
    out.nData[1] = static_cast<BYTE>((in.nData[1] << 4) | ((in.nData[2] >> 2) & 0x0F));
    out.nData[2] = static_cast<BYTE>((in.nData[2] << 6) | (in.nData[3] & 0x3F));
}

int CBase64::_IsBadMimeChar(BYTE ch)
{
    return (ch >= 7 && ch <= 13) || ch == 32 ? 1 : 0;
}

void CBase64::_Init()
{
    // Built once for all threads; later calls only pass the flag.
    static std::once_flag built;
    std::call_once(built, [] {
        std::memset(m_DecodeTable, kNotInAlphabet, sizeof m_DecodeTable);
        for (int i = 0; kAlphabet[i] != 0; ++i) {
            const auto c = static_cast<BYTE>(kAlphabet[i]);
            m_DecodeTable[c] = static_cast<BYTE>(i);
            // A byte with its top bit set decodes like its seven-bit twin: 0xC1 gives 0, as "A"
            // (0x41) does.
            m_DecodeTable[c | 0x80] = static_cast<BYTE>(i);
        }
        m_DecodeTable['='] = kPad;
        m_DecodeTable['=' | 0x80] = kPad;
        m_Init = 1;
    });
}
