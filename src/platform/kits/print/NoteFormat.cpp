// Our template file: UTF-8 text, line 1 "OxaNote 1", then one line per part
// ("page", "setup", "header", "footer", "preprinted", "detail", "money", one
// "object" line each) of space-separated key=value pairs, and "end" last, so a
// cut file is told from a whole one. Texts escape "\", space, tab and line
// breaks; pictures and the set-up blob are base64. One field list per struct
// serves writing and reading, so the two never drift apart.
#include "NoteTemplate.h"

#include "../../system/FileIo.h"

#include <platform/Paths.h>

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <utility>

namespace platform::kits::print {

namespace {

// The whole line must match, so a file with another number after the name is refused outright
// rather than half read.
constexpr char kFirstLine[] = "OxaNote 1";
constexpr char kLastLine[] = "end";
// Far above any template with pictures; a bigger file is not one of ours.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

// Works on the UTF-8 bytes, not on characters. The bytes of a multi-byte character are all 0x80 or
// above, so none of them can match a case here and Chinese text passes through unchanged. Once
// escaped, a value holds no space or line break, which is what lets the reader split lines at '\n'
// and pairs at ' '. "a b" becomes "a\sb".
QByteArray EscapeText(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ' ':
            out += "\\s";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The reverse of EscapeText, and strict: an escape that EscapeText does not write makes it fail.
// The result is gathered in raw, and text is assigned only on success, so a bad value leaves the
// field as it was.
bool UnescapeText(const QByteArray& value, QString& text)
{
    QByteArray raw;
    raw.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            raw += value[i];
            continue;
        }
        // Steps onto the character after the backslash; a value that ends in a lone backslash was
        // cut or damaged.
        if (++i == value.size())
            return false;
        switch (value[i]) {
        case '\\':
            raw += '\\';
            break;
        case 's':
            raw += ' ';
            break;
        case 't':
            raw += '\t';
            break;
        case 'n':
            raw += '\n';
            break;
        case 'r':
            raw += '\r';
            break;
        default:
            return false;
        }
    }
    text = QString::fromUtf8(raw);
    return true;
}

// Qt's default decoding skips characters outside the alphabet, which would turn a damaged picture
// into other bytes without notice. Aborting on errors makes the damage visible, and bytes is then
// left untouched.
bool DecodeBase64(const QByteArray& value, QByteArray& bytes)
{
    auto decoded = QByteArray::fromBase64Encoding(value, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;
    bytes = std::move(decoded.decoded);
    return true;
}

// Appends " key=value" pairs to one line.
class LineWriter {
  public:
    // Writes the keyword at once; the pairs follow as the field list calls the typed methods.
    LineWriter(QByteArray& out, const char* keyword) : m_out(out) { m_out += keyword; }
    // The line break is written when the writer goes out of scope, so a writer must be destroyed
    // before the next one starts on the same buffer. Copying is deleted because a copy would end
    // the line twice.
    ~LineWriter() { m_out += '\n'; }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void Int(const char* key, int v) { Put(key, QByteArray::number(v)); }
    // Written as an unsigned decimal, so a colour above 2147483647 stays positive in the file;
    // LineReader::Colour reads it back with toUInt, where toInt would refuse it.
    void Colour(const char* key, std::uint32_t v) { Put(key, QByteArray::number(v)); }
    void Flag(const char* key, bool v) { Put(key, v ? "1" : "0"); }
    void Text(const char* key, const QString& v) { Put(key, EscapeText(v)); }
    void Bytes(const char* key, const QByteArray& v) { Put(key, v.toBase64()); }
    void Bytes(const char* key, const NoteBytes& v)
    {
        Bytes(key, QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size())));
    }
    // The limit matters only to LineReader; it is taken here so that one field list compiles
    // against both classes.
    template <class E> void Choice(const char* key, E v, int /*last*/) { Int(key, static_cast<int>(v)); }

  private:
    void Put(const char* key, const QByteArray& value)
    {
        m_out += ' ';
        m_out += key;
        m_out += '=';
        m_out += value;
    }
    QByteArray& m_out;
};

// Takes the pairs of one line; a bad value, a doubled key or a key no field
// took makes the line fail. Keys that are missing keep the field's default.
class LineReader {
  public:
    // Splits the tokens into pairs before a field asks for one, and stops at the first bad token;
    // Done() then reports the failure whatever the fields do. Empty tokens, from two spaces in a
    // row, are passed over.
    explicit LineReader(const QList<QByteArray>& tokens)
    {
        for (const QByteArray& token : tokens) {
            if (token.isEmpty())
                continue;
            // Only the first '=' separates, so '=' may appear in a value: "data=QQ==" gives the
            // key "data" and the value "QQ==", with its base64 padding whole. An index of -1 means
            // no '=' at all, 0 an empty key; both are refused.
            const qsizetype eq = token.indexOf('=');
            if (eq <= 0 || m_pairs.contains(token.left(eq))) {
                m_ok = false;
                return;
            }
            m_pairs.insert(token.left(eq), token.mid(eq + 1));
        }
    }

    // A missing key leaves v alone, but a key with an empty value, a trailing letter or a number
    // too large for int fails the line. Colour follows the same pattern.
    void Int(const char* key, int& v)
    {
        if (const QByteArray* value = Take(key)) {
            bool ok = false;
            const int n = value->toInt(&ok);
            ok ? void(v = n) : Fail();
        }
    }
    void Colour(const char* key, std::uint32_t& v)
    {
        if (const QByteArray* value = Take(key)) {
            bool ok = false;
            const uint n = value->toUInt(&ok);
            ok ? void(v = n) : Fail();
        }
    }
    void Flag(const char* key, bool& v)
    {
        if (const QByteArray* value = Take(key)) {
            if (*value == "0" || *value == "1")
                v = *value == "1";
            else
                Fail();
        }
    }
    // "text=" sets an empty text, while leaving the key out keeps the default; the two are not the
    // same.
    void Text(const char* key, QString& v)
    {
        if (const QByteArray* value = Take(key); value && !UnescapeText(*value, v))
            Fail();
    }
    void Bytes(const char* key, QByteArray& v)
    {
        if (const QByteArray* value = Take(key); value && !DecodeBase64(*value, v))
            Fail();
    }
    // Decodes into a local array first, so v keeps its bytes when the base64 is bad.
    void Bytes(const char* key, NoteBytes& v)
    {
        QByteArray bytes;
        if (const QByteArray* value = Take(key)) {
            if (DecodeBase64(*value, bytes))
                v.assign(bytes.begin(), bytes.end());
            else
                Fail();
        }
    }
    // Starts from the current value, so a missing key passes the range check with the field's
    // default. The check comes before the cast, so a number outside 0..last never becomes an enum
    // value.
    template <class E> void Choice(const char* key, E& v, int last)
    {
        int n = static_cast<int>(v);
        Int(key, n);
        if (n < 0 || n > last)
            Fail();
        else
            v = static_cast<E>(n);
    }

    // Take() records only keys found in m_pairs, so equal sizes mean that each key was asked for.
    // A misspelt or unknown key leaves m_taken smaller and fails the line. Call it after the field
    // list has run.
    bool Done() const { return m_ok && m_taken.size() == m_pairs.size(); }

  private:
    // The pointer leads into m_pairs and stays valid because the hash is filled in the constructor
    // and not changed afterwards.
    const QByteArray* Take(const char* key)
    {
        const auto it = m_pairs.constFind(QByteArray(key));
        if (it == m_pairs.cend())
            return nullptr;
        m_taken.insert(it.key());
        return &it.value();
    }
    void Fail() { m_ok = false; }

    QHash<QByteArray, QByteArray> m_pairs;
    QSet<QByteArray> m_taken;
    bool m_ok = true;
};

// ---- The field lists (T is the struct, const when writing) ----

template <class Io, class T> void FontFields(Io& io, T& f)
{
    // These keys share a line with those of the band or object that owns the font. A key used
    // twice on one line would be written twice and then refused as doubled on reading, so new
    // names must differ from those in BandFields and ObjectFields.
    io.Text("font", f.family);
    io.Int("size", f.pointSize10);
    io.Flag("bold", f.bold);
    io.Flag("italic", f.italic);
    io.Flag("underline", f.underline);
}

// The order of the calls fixes the order of the keys in a written file; reading looks keys up by
// name, so there the order does not matter. The orientation is read as a plain number and checked
// later by Sound().
template <class Io, class T> void PaperFields(Io& io, T& p)
{
    io.Text("name", p.name);
    io.Int("width", p.width);
    io.Int("height", p.height);
    io.Int("orientation", p.orientation);
    io.Int("left", p.marginLeft);
    io.Int("top", p.marginTop);
    io.Int("right", p.marginRight);
    io.Int("bottom", p.marginBottom);
}

// Serves the header and the footer alike. The last enumerator is the upper limit for the
// alignment, so an alignment added after Right needs a new limit here and in ObjectFields.
template <class Io, class T> void BandFields(Io& io, T& b)
{
    io.Text("text", b.text);
    io.Int("height", b.height);
    FontFields(io, b.font);
    io.Choice("align", b.align, static_cast<int>(NoteAlign::Right));
}

template <class Io, class T> void PreprintedFields(Io& io, T& p)
{
    io.Int("x", p.x);
    io.Int("y", p.y);
    io.Int("width", p.width);
    io.Int("height", p.height);
    io.Flag("shown", p.shown);
    io.Bytes("picture", p.picture);
}

template <class Io, class T> void DetailFields(Io& io, T& d)
{
    io.Int("top", d.top);
    io.Int("rowHeight", d.rowHeight);
    io.Int("rowsPerPage", d.rowsPerPage);
}

// The type is a plain number here and is checked against the known ones in Sound(). A field added
// to NoteObject is saved only if it is listed here; older files then lack the key and keep the
// struct's default.
template <class Io, class T> void ObjectFields(Io& io, T& o)
{
    io.Int("type", o.type);
    io.Int("layer", o.layer);
    io.Choice("area", o.area, static_cast<int>(NoteArea::Detail));
    io.Int("x", o.x);
    io.Int("y", o.y);
    io.Int("width", o.width);
    io.Int("height", o.height);
    io.Colour("lineColor", o.lineColor);
    io.Colour("textColor", o.textColor);
    io.Int("lineWidth", o.lineWidth);
    io.Flag("printVisible", o.printVisible);
    io.Text("text", o.text);
    io.Text("field", o.field);
    FontFields(io, o.font);
    io.Choice("align", o.align, static_cast<int>(NoteAlign::Right));
    io.Flag("computed", o.computed);
    io.Bytes("picture", o.picture);
}

// A new object type must be added here too, or a file that holds one such object is refused as a
// whole.
bool KnownType(std::int32_t type)
{
    switch (type) {
    case NOTE_TYPE_LINE:
    case NOTE_TYPE_RECTANGLE:
    case NOTE_TYPE_TABLE:
    case NOTE_TYPE_FIXED_TEXT:
    case NOTE_TYPE_PICTURE:
    case NOTE_TYPE_ACTIVE_TEXT:
        return true;
    default:
        return false;
    }
}

// Values no template of ours holds: they would break the layout, so the file is damaged.
bool Sound(const NoteTemplate& t)
{
    // Applied to both bands and to each object, also to lines and pictures, so an object's font
    // size must be positive even where it shows no text.
    const auto fontOk = [](const NoteFont& f) { return f.pointSize10 > 0; };
    if (t.paper.width <= 0 || t.paper.height <= 0)
        return false;
    if (t.paper.orientation != NOTE_PORTRAIT && t.paper.orientation != NOTE_LANDSCAPE)
        return false;
    // Zero rows per page is allowed: RowsPerPage() then works the number out from the paper. A row
    // height of zero is not, since rows would lie on top of each other.
    if (t.detail.rowHeight <= 0 || t.detail.rowsPerPage < 0)
        return false;
    if (t.header.height < 0 || t.footer.height < 0 || !fontOk(t.header.font) || !fontOk(t.footer.font))
        return false;
    for (const NoteObject& o : t.objects) {
        if (!KnownType(o.type) || o.lineWidth < 0 || !fontOk(o.font))
            return false;
    }
    return true;
}

// The conversion to QString is what runs the decoder, so decoded is needed although its text is
// not used; hasError() before it would have nothing to report. Stateless makes a character cut off
// at the end count as an error instead of waiting for more bytes.
bool StrictUtf8(const QByteArray& text)
{
    if (text.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(text);
    return !decoder.hasError();
}

// One line after the first: fills its part of t; false when it is not ours.
bool ReadLine(const QByteArray& keyword, const QList<QByteArray>& tokens, NoteTemplate& t, QSet<QByteArray>& seen)
{
    // Each branch below only runs a field list on this reader; bad values show up in Done() at the
    // end, not at the field.
    LineReader io(tokens);
    if (keyword == "object") {
        NoteObject o;
        ObjectFields(io, o);
        // Added before the line is judged. That does no harm, because ParseNoteTemplate drops the
        // whole template when a line fails. Appending keeps the objects in file order.
        t.objects.push_back(std::move(o));
        return io.Done();
    }
    // The other parts come at most once.
    if (seen.contains(keyword))
        return false;
    // A second "page" line, for instance, would otherwise overwrite the first without notice. A
    // part that does not come at all keeps its defaults.
    seen.insert(keyword);
    if (keyword == "page")
        PaperFields(io, t.paper);
    else if (keyword == "setup")
        io.Bytes("data", t.printSetup);
    else if (keyword == "header")
        BandFields(io, t.header);
    else if (keyword == "footer")
        BandFields(io, t.footer);
    else if (keyword == "preprinted")
        PreprintedFields(io, t.preprinted);
    else if (keyword == "detail")
        DetailFields(io, t.detail);
    else if (keyword == "money")
        io.Text("pattern", t.moneyPattern);
    else
        return false;
    return io.Done();
}

// QChar and char16_t are both 16 bits wide, so the data is handed over as it stands, with its
// length.
CString ToCString(const QString& text)
{
    return CString(reinterpret_cast<const char16_t*>(text.constData()), static_cast<int>(text.size()));
}

} // namespace

// Runs the full parse into a template that is thrown away, so a file that starts correctly but is
// cut or damaged also gives false.
bool IsNoteTemplateText(const std::string& bytes)
{
    NoteTemplate t;
    return ParseNoteTemplate(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), t);
}

// Checks in order the encoding, the first line, the lines one by one, the end mark and last the
// values. All of it goes into a local template; t is replaced only when everything passed, so a
// failed load leaves the caller's template intact.
bool ParseNoteTemplate(const QByteArray& text, NoteTemplate& t)
{
    if (!StrictUtf8(text))
        return false;
    // The break after the last line gives one empty piece at the end, which the loop skips like
    // other blank lines. A '\r' is taken off so that a file saved with Windows line breaks still
    // reads.
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.front() != kFirstLine)
        return false;

    NoteTemplate read;
    QSet<QByteArray> seen;
    bool ended = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty())
            continue;
        // Blank lines may follow the end mark; anything else there makes the file fail.
        if (ended)
            return false; // something after the end
        if (line == kLastLine) {
            ended = true;
            continue;
        }
        // A line that starts with a space gives an empty keyword, which ReadLine refuses.
        QList<QByteArray> tokens = line.split(' ');
        const QByteArray keyword = tokens.takeFirst();
        if (!ReadLine(keyword, tokens, read, seen))
            return false;
    }
    if (!ended || !Sound(read))
        return false;
    t = std::move(read);
    return true;
}

// The counterpart of ParseNoteTemplate. All the single parts are written, even with default
// values, so a saved file does not depend on the defaults of the program that later reads it.
QByteArray FormatNoteTemplate(const NoteTemplate& t)
{
    QByteArray out;
    out += kFirstLine;
    out += '\n';
    {
        // The braces end the writer's life, and with it the line, before the next part starts.
        LineWriter io(out, "page");
        PaperFields(io, t.paper);
    }
    {
        LineWriter io(out, "setup");
        io.Bytes("data", t.printSetup);
    }
    {
        LineWriter io(out, "header");
        BandFields(io, t.header);
    }
    {
        LineWriter io(out, "footer");
        BandFields(io, t.footer);
    }
    {
        LineWriter io(out, "preprinted");
        PreprintedFields(io, t.preprinted);
    }
    {
        LineWriter io(out, "detail");
        DetailFields(io, t.detail);
    }
    {
        LineWriter io(out, "money");
        io.Text("pattern", t.moneyPattern);
    }
    // One line per object in the template's order, which reading restores; the layout and the
    // selection indexes both go by that order.
    for (const NoteObject& o : t.objects) {
        LineWriter io(out, "object");
        ObjectFields(io, o);
    }
    out += kLastLine;
    out += '\n';
    return out;
}

// On failure, whether in reading, size or content, t is left as it was.
bool ReadNoteTemplate(const QString& path, NoteTemplate& t)
{
    std::string bytes;
    if (!platform::detail::ReadWholeFile(platform::NativePath(ToCString(path)), bytes) || bytes.size() > kMaxFileBytes)
        return false;
    return ParseNoteTemplate(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), t);
}

// The whole text is made in memory before the file is touched; the result is that of the
// replacement.
bool WriteNoteTemplate(const QString& path, const NoteTemplate& t)
{
    const QByteArray text = FormatNoteTemplate(t);
    return platform::detail::ReplaceFile(platform::NativePath(ToCString(path)), text.toStdString());
}

} // namespace platform::kits::print
