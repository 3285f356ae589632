// The one exception of the SQLite wrapper.
#include <platform/CppSQLite3.h>

CppSQLite3Exception::CppSQLite3Exception(int errorCode, const CString& message)
    : m_code(errorCode), m_message(message), m_utf8(platform::WideToUtf8(message.str()))
{
}
