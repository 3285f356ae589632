// Base64 codec (RFC 4648 alphabet, no line breaks) with tolerant decoding:
// white space is skipped and characters outside the alphabet are not rejected.
#pragma once

#include <platform/Types.h>

class CBase64 {
public:
    // Four data bytes and how many of them are in use.
    struct TempBucket {
        BYTE nData[4];
        BYTE nSize;
        void Clear() { nData[0] = nData[1] = nData[2] = nData[3] = 0; nSize = 0; }
    };

    CBase64();
    CBase64(const CBase64& other);
    CBase64& operator=(const CBase64& other);
    virtual ~CBase64();

    // A null text does nothing; a length of 0 takes the text up to its zero byte.
    virtual void Encode(const char* text, UINT length);
    virtual void Encode(const BYTE* data, UINT length);
    // Returns the decoded length (a closing "=" group counts its filler bytes).
    virtual int Decode(const char* text, UINT length);
    virtual int Decode(const BYTE* data, UINT length);

    // Both buffers are zero beyond their length, so these are zero-terminated.
    virtual const BYTE* DecodedMessage() const;
    virtual const BYTE* EncodedMessage() const;

    virtual void AllocEncode(UINT size);
    virtual void AllocDecode(UINT size);
    virtual void SetEncodeBuffer(const BYTE* data, UINT length);
    virtual void SetDecodeBuffer(const BYTE* data, UINT length);

    static BYTE m_DecodeTable[256];
    static int m_Init;

protected:
    virtual void _EncodeToBuffer(const TempBucket& data, BYTE* buffer);
    virtual UINT _DecodeToBuffer(const TempBucket& data, BYTE* buffer);
    virtual void _EncodeRaw(TempBucket& out, const TempBucket& in);
    virtual void _DecodeRaw(TempBucket& out, const TempBucket& in);
    virtual int _IsBadMimeChar(BYTE ch);

    void _Init();

    BYTE* m_pDBuffer = nullptr;
    BYTE* m_pEBuffer = nullptr;
    UINT m_nDBufLen = 0;
    UINT m_nEBufLen = 0;
    UINT m_nDDataLen = 0;
    UINT m_nEDataLen = 0;
};
