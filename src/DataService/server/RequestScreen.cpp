/*
 * Walks a request body once, from the constructor, and keeps a passed flag and two small captures
 * for the top-level cmd and sid. Scan tracks the depth and which token it expects next, and hands
 * each quoted text to ScanString, which checks it, unescapes it when a capture is given, and
 * returns where to go on. A failed check returns early and leaves the flag false, while captures
 * filled before that keep what they held. Structure is followed only as far as finding the two
 * members needs.
 */
#include "server/RequestScreen.h"

namespace msbd {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Reads exactly four hex digits of either case: 00e9 runs through 0, 0, 14 and 14 * 16 + 9 = 233.
// The value is written only on success.
bool Hex4(std::string_view text, std::size_t at, unsigned* value)
{
    if (at + 4 > text.size())
        return false;
    unsigned v = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        v = v * 16 + digit;
    }
    *value = v;
    return true;
}

char Unescaped(char e)
{
    switch (e) {
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return e;  // \" \\ \/ stand for themselves
    }
}

}  // namespace

// The index must lie inside the text, because the first byte is read unchecked. That byte fixes
// the length and narrows the range of the second; any later bytes need only be continuations.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at);
    if (c < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start at C2.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;  // overlong below U+0800
        else if (c == 0xED)
            high = 0x9F;  // U+D800..U+DFFF are surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;  // overlong below U+10000
        else if (c == 0xF4)
            high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The length test stands first so that a sequence cut off by the end of the text is refused
    // before its second byte is read.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if (!IsContinuation(byte(i)))
            return 0;
    return length;
}

void RequestScreen::Capture::Clear()
{
    size = 0;
    overflow = false;
}

// Encodes the code point as UTF-8 and adds it whole or not at all; U+00E9 becomes C3 A9. Once a
// sequence does not fit, overflow stays set until Clear, so a shorter one coming later cannot slip
// in behind a gap.
void RequestScreen::Capture::Append(unsigned codePoint)
{
    char bytes[4];
    std::size_t n = 0;
    if (codePoint < 0x80) {
        bytes[n++] = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (codePoint >> 6));
        bytes[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes[n++] = static_cast<char>(0xE0 | (codePoint >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (codePoint >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    if (overflow || size + n > text.size()) {
        overflow = true;
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        text[size++] = bytes[i];
}

std::string_view RequestScreen::Capture::View() const
{
    // The view points into this capture's own array, so it is good only while the capture lives
    // and is not refilled.
    return overflow ? std::string_view() : std::string_view(text.data(), size);
}

RequestScreen::RequestScreen(std::string_view body)
{
    Scan(body);
}

std::size_t RequestScreen::ScanString(std::string_view body, std::size_t at, Capture* capture)
{
    unsigned high = 0;  // a high surrogate escape waiting for its low half
    std::size_t i = at;
    while (i < body.size()) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (c == 0)
            return kNone;
        // A high surrogate needs its low half in the very next escape; a plain character or the
        // closing quote in between fails the text.
        if (c != '\\' && high != 0)
            return kNone;
        if (c == '"')
            return i + 1;
        if (c == '\\') {
            if (i + 1 >= body.size())
                return kNone;
            unsigned code = 0;
            if (body[i + 1] != 'u' || !Hex4(body, i + 2, &code)) {
                if (high != 0)
                    return kNone;
                if (capture)
                    capture->Append(static_cast<unsigned char>(Unescaped(body[i + 1])));
                i += 2;
                continue;
            }
            i += 6;
            if (code == 0)
                return kNone;
            if (code >= 0xD800 && code <= 0xDBFF) {
                if (high != 0)
                    return kNone;
                high = code;
                continue;
            }
            if (code >= 0xDC00 && code <= 0xDFFF) {
                if (high == 0)
                    return kNone;
                // Joins the halves: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                code = 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00);
                high = 0;
            } else if (high != 0) {
                return kNone;
            }
            if (capture)
                capture->Append(code);
            continue;
        }
        const std::size_t n = Utf8SequenceAt(body, i);
        if (n == 0)
            return kNone;
        if (capture) {
            if (n == 1) {
                capture->Append(c);
            } else {
                // Valid UTF-8 of a short text: kept byte for byte.
                capture->overflow = capture->overflow || capture->size + n > capture->text.size();
                // Whether the whole sequence fits was settled before the loop, so no part of a
                // character is stored.
                for (std::size_t k = 0; !capture->overflow && k < n; ++k)
                    capture->text[capture->size++] = body[i + k];
            }
        }
        i += n;
    }
    // The body ended before the closing quote.
    return kNone;
}

void RequestScreen::Scan(std::string_view body)
{
    enum class Next { Key, Colon, Value, Comma };
    int depth = 0;
    bool inRoot = false;  // inside the first top-level value, when that is an object
    bool rootSeen = false;
    Next next = Next::Comma;
    Capture key;
    Capture* target = nullptr;  // where the current top-level member's value goes
    std::size_t i = 0;
    while (i < body.size()) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        // Taken before the switch changes the depth, so the bracket that opens a member's value
        // still counts as top level.
        const bool top = inRoot && depth == 1;
        if (c == '"') {
            Capture* into = nullptr;
            if (top && next == Next::Key) {
                key.Clear();
                into = &key;
            } else if (top && next == Next::Value && target) {
                // Clearing first lets the last of several members with the same name win.
                target->Clear();
                into = target;
            }
            // Keys and texts of no interest, at whatever depth, pass through the same checks with
            // no capture.
            const std::size_t end = ScanString(body, i + 1, into);
            if (end == kNone)
                return;
            if (top && next == Next::Key) {
                const std::string_view name = key.View();
                // A key too long for the capture views as empty and so matches neither name.
                target = name == "cmd" ? &m_cmd : name == "sid" ? &m_sid : nullptr;
                next = Next::Colon;
            } else if (top && next == Next::Value) {
                next = Next::Comma;
            }
            i = end;
            continue;
        }
        if (c == 0)
            return;
        if (c >= 0x80) {
            const std::size_t n = Utf8SequenceAt(body, i);
            if (n == 0)
                return;
            i += n;
            continue;
        }
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        // Has to run before the switch: in {"cmd":{"a":"b"}} the inner brace is the value's first
        // character, so cmd is settled as empty here and the texts inside, at depth 2, are not
        // taken for it. Of a value such as true, the remaining letters are then passed over.
        if (top && next == Next::Value && !blank) {
            // A value that is no string: the member reads as none.
            if (target)
                target->Clear();
            next = Next::Comma;
        }
        switch (c) {
        case '{':
        case '[':
            // 64 open brackets are accepted and the 65th ends the scan.
            if (++depth > kMaxDepth)
                return;
            // Only the first bracket of the body can open the root. When it is an array, inRoot
            // stays false and both members remain empty.
            if (depth == 1 && !rootSeen) {
                rootSeen = true;
                inRoot = c == '{';
                next = Next::Key;
            }
            break;
        case '}':
        case ']':
            // A stray closing bracket leaves the depth at 0. Once the root has closed, members of
            // a later object are not looked at.
            if (depth > 0 && --depth == 0)
                inRoot = false;
            break;
        case ',':
            if (top)
                next = Next::Key;
            break;
        case ':':
            if (top && next == Next::Colon)
                next = Next::Value;
            break;
        default:
            break;
        }
        ++i;
    }
    // Reached only when the whole body was walked; an empty body gets here too, with both members
    // empty.
    m_passed = true;
}

}  // namespace msbd
