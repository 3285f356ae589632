// One request in flight between the caller's thread and the worker that runs it.
#pragma once

#include <platform/CString.h>
#include <platform/Sync.h>

#include <json/value.h>

class ResultTable;

class CSyncMsg {
public:
    CSyncMsg();
    virtual ~CSyncMsg();  // closes the event
    CSyncMsg(const CSyncMsg&) = delete;
    CSyncMsg& operator=(const CSyncMsg&) = delete;

    HANDLE m_hEvent = nullptr;  // manual reset, signalled by the worker when it is done
    Json::Value m_request;
    Json::Value m_reply;
    ResultTable* m_table = nullptr;  // when set, the reply's result set goes there
    int m_nResult = -1;
    CString m_strServer;  // when not empty, replaces the server of the service URL
};
