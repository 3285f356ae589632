// A result read row by row, with each row's texts converted once and kept
// until the cursor moves.
#include "SqliteSupport.h"

using platform::sqlite::PreparedStatement;

// A result cursor is a prepared statement plus what has been read from it: column names and
// declared types once, then each row's value types and converted texts. Building a query steps
// straight to the first row, so eof() answers before anything is read. The getters check the
// column, look at the saved type and only then ask SQLite, and nextRow() steps on and drops the
// cached texts. Copying or moving a query moves this state, so one query at a time drives the
// cursor.
struct CppSQLite3Query::State {
    State(std::shared_ptr<PreparedStatement> s, bool owns)
        : prepared(std::move(s)), ownsStatement(owns), run(prepared->run)
    {
        // The s parameter has been moved from by now, so the statement is reached through the
        // member.
        sqlite3_stmt* stmt = prepared->stmt;
        names = platform::sqlite::ColumnNames(stmt);
        // SQLite gives no declared type for an expression such as count(*); FromUtf8 turns that
        // null into an empty text.
        for (std::size_t i = 0; i < names.size(); ++i)
            declTypes.push_back(platform::sqlite::FromUtf8(sqlite3_column_decltype(stmt, static_cast<int>(i))));
        types.assign(names.size(), SQLITE_NULL);
        texts.resize(names.size());
        textReady.assign(names.size(), false);
    }
    ~State()
    {
        // A statement object's query gives the statement back ready to run,
        // unless the statement has been started again meanwhile.
        if (!ownsStatement && prepared->run == run)
            sqlite3_reset(prepared->stmt);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void step()
    {
        sqlite3_stmt* stmt = prepared->stmt;
        const int rc = sqlite3_step(stmt);
        // The flags alone are cleared; an old text stays in its slot until that column is asked
        // for again.
        textReady.assign(textReady.size(), false);
        // An error also counts as the end. It is recorded before the throw below, so a caller that
        // catches the exception finds eof() true and nextRow() does nothing.
        eof = rc != SQLITE_ROW;
        // SQLite defines no column values without a current row, so past the end each type is set
        // to NULL and the getters fall back to their null value.
        for (std::size_t i = 0; i < types.size(); ++i)
            types[i] = eof ? SQLITE_NULL : sqlite3_column_type(stmt, static_cast<int>(i));
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            platform::sqlite::ThrowDbError(sqlite3_db_handle(stmt), rc);
    }

    // The column must have been checked already, as the vectors are indexed without a test. Asking
    // twice in one row returns the same pointer.
    const char16_t* text(int col)
    {
        if (types[col] == SQLITE_NULL)
            return u"";
        if (!textReady[col]) {
            texts[col] = platform::sqlite::ColumnText(prepared->stmt, col);
            textReady[col] = true;
        }
        return texts[col].c_str();
    }

    // Declared before run on purpose: members are initialised in this order, and run is read
    // through prepared.
    std::shared_ptr<PreparedStatement> prepared;
    bool ownsStatement;
    // The statement's run number when this query began. A query from run 3 destroyed after the
    // statement went on to run 4 sees the difference and skips its reset.
    unsigned run;
    bool eof = true;
    std::vector<std::u16string> names;
    std::vector<std::u16string> declTypes;
    // Taken right after each step: once a value is converted SQLite no longer
    // promises its original type.
    std::vector<int> types;
    std::vector<std::u16string> texts;
    std::vector<bool> textReady;
};

CppSQLite3Query::CppSQLite3Query() = default;

CppSQLite3Query::CppSQLite3Query(std::shared_ptr<PreparedStatement> stmt, bool ownsStatement)
    : m_state(std::make_unique<State>(std::move(stmt), ownsStatement))
{
    // If this first step throws, the finished m_state is still destroyed, which resets a statement
    // object's statement.
    m_state->step();
}

// The classic wrapper's copy hands the statement over; the state is mutable for that.
CppSQLite3Query::CppSQLite3Query(const CppSQLite3Query& other) : m_state(std::move(other.m_state)) {}
CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept : m_state(std::move(other.m_state)) {}

CppSQLite3Query& CppSQLite3Query::operator=(const CppSQLite3Query& other)
{
    // Assigning destroys the state held before, which may reset its statement; the source is left
    // null and reports eof.
    if (this != &other)
        m_state = std::move(other.m_state);
    return *this;
}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept
{
    if (this != &other)
        m_state = std::move(other.m_state);
    return *this;
}

CppSQLite3Query::~CppSQLite3Query() = default;

int CppSQLite3Query::numFields() const
{
    return m_state ? static_cast<int>(m_state->names.size()) : 0;
}

// Passing this check also proves that m_state exists, since without a state the field count is 0.
// The readers rely on that when they dereference it.
int CppSQLite3Query::column(int col) const
{
    platform::sqlite::CheckColumn(col, static_cast<std::size_t>(numFields()));
    return col;
}

int CppSQLite3Query::column(const char16_t* name) const
{
    static const std::vector<std::u16string> none;
    return platform::sqlite::FindColumn(m_state ? m_state->names : none, name);
}

int CppSQLite3Query::fieldIndex(const char16_t* name) const { return column(name); }
// Each reader checks the column first: with no state there are no columns, so it throws.
const char16_t* CppSQLite3Query::fieldName(int col) const
{
    const int c = column(col);
    return m_state->names[c].c_str();
}

const char16_t* CppSQLite3Query::fieldDeclType(int col) const
{
    const int c = column(col);
    return m_state->declTypes[c].c_str();
}

int CppSQLite3Query::fieldDataType(int col) const
{
    const int c = column(col);
    return m_state->types[c];
}

// A NULL field reads as an empty text here; getStringField lets the caller tell the two apart.
const char16_t* CppSQLite3Query::fieldValue(int col) const
{
    const int c = column(col);
    return m_state->text(c);
}

const char16_t* CppSQLite3Query::fieldValue(const char16_t* name) const { return fieldValue(column(name)); }

bool CppSQLite3Query::fieldIsNull(int col) const { return fieldDataType(col) == SQLITE_NULL; }
bool CppSQLite3Query::fieldIsNull(const char16_t* name) const { return fieldIsNull(column(name)); }

int CppSQLite3Query::getIntField(int col, int nullValue) const
{
    // The null test comes first because it also checks the column. SQLite converts other types
    // itself, and an integer wider than 32 bits yields its low 32 bits, so large keys need
    // getInt64Field.
    return fieldIsNull(col) ? nullValue : sqlite3_column_int(m_state->prepared->stmt, col);
}

int CppSQLite3Query::getIntField(const char16_t* name, int nullValue) const
{
    return getIntField(column(name), nullValue);
}

long long CppSQLite3Query::getInt64Field(int col, long long nullValue) const
{
    return fieldIsNull(col) ? nullValue : sqlite3_column_int64(m_state->prepared->stmt, col);
}

long long CppSQLite3Query::getInt64Field(const char16_t* name, long long nullValue) const
{
    return getInt64Field(column(name), nullValue);
}

double CppSQLite3Query::getFloatField(int col, double nullValue) const
{
    return fieldIsNull(col) ? nullValue : sqlite3_column_double(m_state->prepared->stmt, col);
}

double CppSQLite3Query::getFloatField(const char16_t* name, double nullValue) const
{
    return getFloatField(column(name), nullValue);
}

const char16_t* CppSQLite3Query::getStringField(int col, const char16_t* nullValue) const
{
    // nullValue is handed back as the same pointer, so it must live as long as the caller uses the
    // result.
    return fieldIsNull(col) ? nullValue : fieldValue(col);
}

const char16_t* CppSQLite3Query::getStringField(const char16_t* name, const char16_t* nullValue) const
{
    return getStringField(column(name), nullValue);
}

const unsigned char* CppSQLite3Query::getBlobField(int col, int& length) const
{
    length = 0;
    if (fieldIsNull(col))
        return nullptr;
    sqlite3_stmt* stmt = m_state->prepared->stmt;
    // The blob is fetched before its size, so that the size describes the form just returned. The
    // memory belongs to SQLite and lasts until the cursor moves, the statement is reset or the
    // column is converted; a blob of no bytes gives a null pointer with length 0.
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, col));
    length = sqlite3_column_bytes(stmt, col);
    return bytes;
}

const unsigned char* CppSQLite3Query::getBlobField(const char16_t* name, int& length) const
{
    return getBlobField(column(name), length);
}

bool CppSQLite3Query::eof() const { return !m_state || m_state->eof; }

void CppSQLite3Query::nextRow()
{
    // Stepping past the end would start the statement over.
    if (!eof())
        m_state->step();
}

// Ends the query early; pointers from the text getters and field names die with the state.
void CppSQLite3Query::finalize() { m_state.reset(); }

bool CppSQLite3Query::isNull() const { return !m_state; }
