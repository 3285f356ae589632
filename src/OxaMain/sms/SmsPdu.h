// The GSM modem sender's message record and its SMS PDUs (SMS-SUBMIT out,
// SMS-DELIVER in) as hexadecimal text: plain functions, checked without a modem.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <string>
#include <string_view>

// One message of the modem sender's queues. Texts are zero-terminated bytes in
// GB18030 (code page 936's bytes where 936 has the character).
struct SmsRecord {
    char szSca[16] = {};     // service centre, digits only
    char szTpa[16] = {};     // destination or originator, digits only, international without "+"
    char nPid = 0;           // TP-PID
    char nDcs = 0;           // TP-DCS: 0 7-bit, 8 or 24 UCS2, any other 8-bit data
    char szScts[16] = {};    // a received message's time stamp: 14 digits
    char szText[2048] = {};  // the message text
    short nIndex = 0;        // a received message's place in the modem's storage
    BYTE nParts = 1;         // parts of a split outgoing message
    BYTE nPart = 1;          // this part's number, from 1
    signed char nAttempts = 0;
    BYTE bFromResend = 0;    // taken from the resend queue
};

namespace smspdu {

inline constexpr int kSinglePartChars = 70;
inline constexpr int kPartChars = 66;
inline constexpr char kCtrlZ = 0x1A;

// A zero-terminated field set from bytes, cut to its size.
template <std::size_t N>
void SetField(char (&field)[N], std::string_view bytes)
{
    const std::size_t n = bytes.size() < N - 1 ? bytes.size() : N - 1;
    bytes.copy(field, n);
    field[n] = 0;
}
// The record's text as UTF-16, and UTF-16 as the record's bytes.
CString TextOf(const char* bytes);
std::string BytesOf(const CString& text);

// Digits swapped in pairs, an odd count padded with "F" ("8613" -> "6831",
// "123" -> "21F3"); SwappedBack reverses it and drops a padding "F".
std::string Swapped(std::string_view digits);
std::string SwappedBack(std::string_view semiOctets);

// Septets packed 8 into 7 octets (each byte taken as a septet), and unpacked.
std::string PackSeptets(std::string_view septets);
std::string UnpackSeptets(std::string_view octets, int nSeptets);

bool IsUcs2(char nDcs);

// The SMS-SUBMIT of the record in upper-case hexadecimal, SMSC field first; a
// part of several starts its UCS2 user data with the concatenation header
// 05 00 03 02 <parts> <part>. An empty SMSC is "00" (the SIM's own).
std::string EncodePdu(const SmsRecord& record);
// The TPDU's octets of an encoded PDU (what AT+CMGS counts).
int TpduOctets(std::string_view pdu);
// A received SMS-DELIVER into the record (SMSC, originator, PID, DCS, time
// stamp, text); false, the record unchanged, for a PDU too short or not hex.
bool DecodePdu(std::string_view pdu, SmsRecord& record);

} // namespace smspdu
