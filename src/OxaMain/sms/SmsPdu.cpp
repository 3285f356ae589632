/*
 * Converts message records to hexadecimal PDUs and back. EncodePdu builds the address, header and
 * user data fields in order and turns octets into hex; DecodePdu walks the same kind of text with
 * a Reader, whose failure flag is checked once at the end. Both rely on the semi-octet swapping
 * and septet packing helpers, and on GB18030 conversion for UCS2 text. No state outlives a call.
 */
#include "sms/SmsPdu.h"

#include <platform/CodePage.h>

#include <cctype>

namespace smspdu {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendOctet(std::string& out, unsigned value)
{
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

std::string HexOf(std::string_view bytes)
{
    std::string out;
    for (unsigned char c : bytes)
        AppendOctet(out, c);
    return out;
}

// Drops everything but digits, such as a leading "+". The cast matters: isdigit is undefined for
// negative char values, which GB18030 bytes can be.
std::string DigitsOf(const char* field)
{
    std::string digits;
    for (const char* p = field; *p != 0; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p)))
            digits += *p;
    return digits;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Reads a hexadecimal PDU octet by octet; every read past the end or of a
// character that is no hex digit marks the reader failed.
class Reader {
  public:
    explicit Reader(std::string_view text) : m_text(text) {}
    bool Ok() const { return m_ok; }
    unsigned Octet()
    {
        const std::string_view two = Take(2);
        if (!m_ok)
            return 0;
        const int high = HexValue(two[0]);
        const int low = HexValue(two[1]);
        if (high < 0 || low < 0) {
            m_ok = false;
            return 0;
        }
        return static_cast<unsigned>(high * 16 + low);
    }
    // Either takes all the characters asked for or fails without moving. A failure is permanent,
    // so later reads yield empty or zero values and callers may check Ok once after a series of
    // reads.
    std::string_view Take(std::size_t chars)
    {
        if (!m_ok || m_pos + chars > m_text.size()) {
            m_ok = false;
            return {};
        }
        const std::string_view part = m_text.substr(m_pos, chars);
        m_pos += chars;
        return part;
    }
    std::string Octets(std::size_t count)
    {
        std::string bytes;
        for (std::size_t i = 0; i < count && m_ok; ++i)
            bytes += static_cast<char>(Octet());
        return bytes;
    }

  private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

} // namespace

CString TextOf(const char* bytes)
{
    return CString(platform::ToWide(bytes, CP_GB18030));
}

std::string BytesOf(const CString& text)
{
    return platform::ToBytes(text.str(), CP_GB18030);
}

std::string Swapped(std::string_view digits)
{
    std::string padded(digits);
    if (padded.size() % 2 != 0)
        padded += 'F';
    for (std::size_t i = 0; i + 1 < padded.size(); i += 2)
        std::swap(padded[i], padded[i + 1]);
    return padded;
}

std::string SwappedBack(std::string_view semiOctets)
{
    std::string digits(semiOctets);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        std::swap(digits[i], digits[i + 1]);
    if (!digits.empty() && (digits.back() == 'F' || digits.back() == 'f'))
        digits.pop_back();
    return digits;
}

// Fills octets from the low bit up. For "he", 0x68 waits with 7 bits; 0x65 shifted by 7 joins it
// to 0x32E8, so E8 goes out and the remaining 6 bits follow as 32.
std::string PackSeptets(std::string_view septets)
{
    std::string octets;
    unsigned accumulator = 0;
    int bits = 0;
    for (unsigned char c : septets) {
        accumulator |= static_cast<unsigned>(c & 0x7F) << bits;
        bits += 7;
        while (bits >= 8) {
            octets += static_cast<char>(accumulator & 0xFF);
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        octets += static_cast<char>(accumulator & 0xFF);
    return octets;
}

// Needs the septet count because 7 octets can hold 7 or 8 septets, and the spare bits would read
// as an extra zero. Octets that end early give a shorter text.
std::string UnpackSeptets(std::string_view octets, int nSeptets)
{
    std::string septets;
    for (int i = 0; i < nSeptets; ++i) {
        const std::size_t bit = static_cast<std::size_t>(i) * 7;
        const std::size_t at = bit / 8;
        const unsigned shift = static_cast<unsigned>(bit % 8);
        if (at >= octets.size())
            break;
        unsigned value = static_cast<unsigned char>(octets[at]) >> shift;
        // At shift 0 or 1 the septet lies within one octet. Above that the high bits come from the
        // next: for E8 32, septet 1 is 1 from E8 plus 0x64 from 32, which is 0x65.
        if (shift > 1 && at + 1 < octets.size())
            value |= static_cast<unsigned>(static_cast<unsigned char>(octets[at + 1])) << (8 - shift);
        septets += static_cast<char>(value & 0x7F);
    }
    return septets;
}

bool IsUcs2(char nDcs)
{
    return nDcs == 8 || nDcs == 24;
}

std::string EncodePdu(const SmsRecord& record)
{
    std::string pdu;
    const std::string sca = DigitsOf(record.szSca);
    if (sca.empty()) {
        pdu = "00";
    } else {
        // This length counts octets, including the type octet: 13 digits make 7 octets plus 1, so
        // 08.
        AppendOctet(pdu, static_cast<unsigned>((sca.size() + 1) / 2 + 1));
        pdu += "91" + Swapped(sca);
    }
    const bool ucs2 = IsUcs2(record.nDcs);
    const bool part = record.nParts > 1;
    // The added bit 0x40 announces the user data header, so it must be set exactly when the
    // concatenation header is written below.
    AppendOctet(pdu, ucs2 && part ? 0x51 : 0x11);
    pdu += "00";
    const std::string tpa = DigitsOf(record.szTpa);
    // Unlike the service centre's length, this one counts digits without the padding: 11 digits
    // give 0B although 12 characters follow.
    AppendOctet(pdu, static_cast<unsigned>(tpa.size()));
    pdu += "91" + Swapped(tpa);
    AppendOctet(pdu, static_cast<unsigned char>(record.nPid));
    AppendOctet(pdu, static_cast<unsigned char>(record.nDcs));
    pdu += "00";

    const std::string_view text(record.szText);
    std::string data;
    // Counts septets for 7-bit text, but octets for the other codings, where a concatenation
    // header is included.
    unsigned length = 0;
    if (record.nDcs == 0) {
        length = static_cast<unsigned>(text.size());
        data = PackSeptets(text);
    } else if (ucs2) {
        if (part) {
            // The explicit size keeps the zero byte, at which a plain literal would end.
            data = std::string("\x05\x00\x03\x02", 4);
            data += static_cast<char>(record.nParts);
            data += static_cast<char>(record.nPart);
        }
        const CString wide = TextOf(record.szText);
        for (char16_t unit : wide.str()) {
            data += static_cast<char>(unit >> 8);
            data += static_cast<char>(unit & 0xFF);
        }
        length = static_cast<unsigned>(data.size());
    } else {
        data = std::string(text);
        length = static_cast<unsigned>(data.size());
    }
    // One octet holds the length, so the caller must split long text: a part of 66 UCS2 characters
    // takes 6 + 132 = 138.
    AppendOctet(pdu, length & 0xFF);
    return pdu + HexOf(data);
}

// Subtracts the service centre field, its length octet included: a PDU of 30 octets that starts
// with 08 counts 30 - 9 = 21. An unreadable first octet gives 0.
int TpduOctets(std::string_view pdu)
{
    Reader reader(pdu);
    const unsigned sca = reader.Octet();
    if (!reader.Ok())
        return 0;
    return static_cast<int>(pdu.size() / 2) - static_cast<int>(sca + 1);
}

// Reads all fields into locals and writes the record only after the Reader proves good, which
// keeps a failed decode from leaving a half-filled record.
bool DecodePdu(std::string_view pdu, SmsRecord& record)
{
    const std::string upper = Upper(pdu);
    Reader reader(upper);
    std::string sca;
    const unsigned scaLength = reader.Octet();
    if (scaLength > 0) {
        reader.Octet(); // type of address
        // The length includes the type octet just read: 8 leaves 14 characters.
        sca = SwappedBack(reader.Take(2 * scaLength - 2));
    }
    reader.Octet(); // first octet
    const unsigned oaDigits = reader.Octet();
    reader.Octet(); // type of address
    // Rounds up to whole octets: 11 digits occupy 12 characters, the last pair holding the
    // padding.
    const std::string oa = SwappedBack(reader.Take((oaDigits + 1) / 2 * 2));
    const unsigned pid = reader.Octet();
    const unsigned dcs = reader.Octet();
    const std::string scts = SwappedBack(reader.Take(14));
    const unsigned udl = reader.Octet();
    std::string text;
    if (dcs == 0) {
        // The length is in septets here: 10 septets take 70 bits, so (70 + 7) / 8 = 9 octets are
        // read.
        text = UnpackSeptets(reader.Octets((udl * 7 + 7) / 8), static_cast<int>(udl));
    } else if (IsUcs2(static_cast<char>(dcs))) {
        const std::string bytes = reader.Octets(udl);
        std::u16string units;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                           static_cast<unsigned char>(bytes[i + 1]));
        text = BytesOf(CString(units));
    } else {
        text = reader.Octets(udl);
    }
    if (!reader.Ok())
        return false;
    SetField(record.szSca, sca);
    SetField(record.szTpa, oa);
    record.nPid = static_cast<char>(pid);
    record.nDcs = static_cast<char>(dcs);
    SetField(record.szScts, scts);
    SetField(record.szText, text);
    return true;
}

} // namespace smspdu
