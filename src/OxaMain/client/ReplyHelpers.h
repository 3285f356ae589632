// Steps shared by the command families: SQL literals built on the client,
// result-set rows, and how a lookup or a save reads its reply.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <json/value.h>

// 'text' with every single quote doubled: one SQL string literal, whatever the text holds.
CString SqlQuoted(const CString& text);
// "column like '%fragment%' escape '!'": the fragment matches as a substring,
// its quotes, "%", "_" and "!" taken literally.
CString SqlContains(const CString& column, const CString& fragment);

// The reply's "rows", or an empty array when there are none.
const Json::Value& ReplyRows(const Json::Value& reply);
// One cell of a row; null when the row has no such cell.
const Json::Value& RowCell(const Json::Value& row, int index);

// The cell numbers of a result set's "flds", looked up by field name (-1 for a
// field the reply does not name, whose RowCell is null).
class ReplyColumns {
  public:
    explicit ReplyColumns(const Json::Value& reply);
    int operator()(const char16_t* name) const;

  private:
    CString m_strFields;
};

// A record looked up by name: -1 the request failed, 1 the reply names an id
// above 0, else 0.
int LookupAnswer(BOOL bOk, const Json::Value& reply);
// "rst" is the JSON integer 1 (a real or a text does not count).
bool IsRstOne(const Json::Value& reply);
// A save that creates a record: TRUE only when the exchange succeeded, "rst" is 1
// and "id" is above 0; then *pNewId (when given) receives the id.
BOOL NewIdAnswered(BOOL bOk, const Json::Value& reply, int* pNewId = nullptr);
// The same, the id as decimal text; the text stays as it was on FALSE, so an
// unconfirmed save never passes for a done one.
BOOL NewIdAnswered(BOOL bOk, const Json::Value& reply, CString& strNewId);
// A money bill's save: TRUE only when the exchange succeeded, "rst" is 1 and the
// reply names the bill's "md" (without the key it cannot be opened, changed or deleted).
BOOL SavedKeyAnswered(BOOL bOk, const Json::Value& reply);
