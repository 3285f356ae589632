// (Placeholder until the store-manager summary is built.)
#include <MVBLL/SysBLL.h>
#include <MVBLL/SysBLLEx.h>

#include <platform/CppSQLite3.h>

CString CSysBLL::GetStoreMgrInfo(CppSQLite3DB&, CString) { return CString(); }
int CSysBLL::AddStoreMgrInfo(CppSQLite3DB&, CString, CString&, int&) { return 0; }
void CSysBLL::UpdateSendStatus(CppSQLite3DB&, CString, int) {}

CString CSysBLLEx::GetStoreMgrInfo(CppSQLite3DB&, CString) { return CString(); }
int CSysBLLEx::AddStoreMgrInfo(CppSQLite3DB&, CString, CString&, int&) { return 0; }
void CSysBLLEx::UpdateSendStatus(CppSQLite3DB&, CString, int) {}
CString CSysBLLEx::GetSysSetting(CppSQLite3DB&, CString) { return CString(); }
CppSQLite3Query CSysBLLEx::GetStoreRemind(CppSQLite3DB&, CString) { return CppSQLite3Query(); }
int CSysBLLEx::UpdateStoreRemindIntField(CppSQLite3DB&, CString, CString, int, int) { return 0; }
int CSysBLLEx::UpdateStoreRemindCStringField(CppSQLite3DB&, CString, CString, CString, int) { return 0; }
CppSQLite3Query CSysBLLEx::GetPopMsgList(CppSQLite3DB&, CString) { return CppSQLite3Query(); }
