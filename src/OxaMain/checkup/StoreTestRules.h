// The store check-up's rules without a window: reading the catalogue, the texts a
// judgement chooses, the score, progress and grade, the score's digit cells, the
// last result kept and read back, the result list's scrolling and the fix
// buttons' targets.
#pragma once

#include "checkup/StoreTestProject.h"

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/Types.h>

#include <json/value.h>

namespace storetest {

// The setting check of every kind-3 item: today's backup day, bound as ?1.
inline constexpr const char16_t* kBackupCheck = u"DataBackup|BAKUPTIME|SELECT ?1 = date('now','localtime')";
// The key and remark of the last result in the service's key/value store.
inline constexpr const char16_t* kLastResultKey = u"LastStoreTestInfo";
inline constexpr const char16_t* kNeverChecked = u"您还有体检过，赶快点击店铺体检开始体验吧";

// ---- the catalogue ----
// The rows of an "x_storetest.q" reply (parsed), read by position into map; a
// repeated sort number keeps the first row. False when a row could not be read
// (the rows before it stay).
bool ReadProjects(const Json::Value& reply, StoreTestProjectMap& map);

// ---- one judgement ----
// Result, FixCaption and Passed for the judgement r (non-zero: passed). False,
// with the record unchanged, when the text or caption it needs is missing.
bool ChooseTexts(StoreTestProject& project, int r);
// The answer of an "x_storetest.exam" reply text: its "ret"; 0 when the text is no JSON.
int ExamAnswer(const CString& strReply);
// A setting check "section|key|statement" judged from the value of the key: the
// statement's one cell on an in-memory database with the value bound as ?1;
// 0 when the statement fails.
int EvaluateSettingCheck(const CString& strStatement, const CString& strValue);
// The check judged from "\UserCfg\SysSetting.ini" under the work path.
int JudgeSettingCheck(const CString& strCheckParam, const CString& strWorkPath);

// ---- score, progress, grade ----
// The score after a problem of that weight, truncated toward zero.
int ScoreAfterProblem(int nScore, double dWeight);
// Items done of total as a whole percentage (100 when all are done).
int ProgressPercent(int nDone, int nTotal);
// 0 from 90, 1 from 60, else 2.
int GradeOf(int nScore);
// "\Skin2\StoreTest\Result3.png" for grade 0, Result2 for 1, Result1 for 2.
CString GradePicture(int nGrade);

// The three digit cells of the score and their grade row; -1 a blank cell. A score
// below 0 shows as 0, one above 100 as 100.
struct ScoreCells {
    int cells[3] = {1, 0, 0};
    int grade = 0;
};
ScoreCells DigitCells(int nScore);

// ---- the last result ----
// "yyyy-mm-dd hh:mm:ss|count" of the local time.
CString LastResultText(const CTime& when, int nProblems);
// The sentence's parts for a stored value (Base64 of the text above) at now: the
// never-checked message when the value is empty, "2", or does not decode to a
// time, "|" and a count; else the amount, its unit and the count.
struct LastCheck {
    CString strNever;
    CString strAmount;
    CString strUnit;
    CString strProblems;
};
LastCheck ReadLastCheck(const CString& strStored, const CTime& now);

// ---- the result list ----
inline constexpr int kRowHeight = 28;
inline constexpr int kScrollUnit = 60;
// (rows × 28 − client height) / 60 + 1, at least 0.
int HighestScrollPosition(int nRows, int nClientHeight);
// A scroll request: the new position (within 0 … highest) and how far the rows move.
struct ScrollMove {
    int nPosition = 0;
    int nPixels = 0;
};
ScrollMove ScrollRequest(UINT nCode, int nThumb, int nPosition, int nHighest);
// A wheel turn: towards the user (delta below 0) one position down, else one up.
ScrollMove WheelTurn(int nDelta, int nPosition, int nHighest);

// ---- the fix button ----
struct FixAction {
    bool bOk = false; // false: the fix text lacks a part; strTarget holds what was read
    int nKind = 0;
    CString strTarget;
    int nParam = 0;
};
// Kinds 1 and 3 need the target and the parameter, kind 2 the target; other kinds do nothing.
FixAction ReadFix(int nFixKind, const CString& strFixSpec);
// "打开结果处理%s出现错误"
CString FixFailureText(const CString& strTarget);

// What a kind-3 target opens.
struct FixDialog {
    enum What { None, SettingsPage, Account } what = None;
    CString strOperateNo; // counted before it opens; empty: none
    int nPage = 0;        // the settings centre's page
};
FixDialog FixDialogFor(const CString& strTarget, int nParam);

} // namespace storetest
