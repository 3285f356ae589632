/*
 * Holds the check-up's decisions as plain functions of their arguments, so scan, drawing and
 * result list share them without a window. Catalogue rows become records, a judgement picks a
 * record's texts, and the score is lowered, graded and split into digit cells. LastResultText and
 * ReadLastCheck are a pair: what one writes, once Base64 encoded, the other must be able to parse.
 * Input that cannot be read mostly ends in a default such as 0, false or the never-checked
 * message. Only the setting check reaches outside, to an ini file and an in-memory database.
 */
#include "checkup/StoreTestRules.h"

#include "client/JsonAccess.h"
#include "framework/Utils.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>
#include <platform/Profile.h>
#include <platform/ui/ScrollBars.h>

#include <vector>

namespace storetest {
namespace {

CString Part(const CStringArray& parts, int index)
{
    return index < parts.GetSize() ? parts[index] : CString();
}

bool AllDigits(const CString& strText, int from, int count)
{
    // Keeps the loop inside the text. A count of 0 passes as true, which is why IsCount tests the
    // length itself.
    if (from + count > strText.GetLength())
        return false;
    for (int i = from; i < from + count; ++i)
        if (strText[i] < u'0' || strText[i] > u'9')
            return false;
    return true;
}

// Checks nothing: the caller must have passed the same range through AllDigits first.
int Number(const CString& strText, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i)
        n = n * 10 + (strText[i] - u'0');
    return n;
}

// "yyyy-mm-dd hh:mm:ss" exactly, as the engine writes it; a time -1 otherwise.
CTime ParseStoredTime(const CString& strText)
{
    if (strText.GetLength() != 19 || strText[4] != u'-' || strText[7] != u'-' || strText[10] != u' ' ||
        strText[13] != u':' || strText[16] != u':')
        return CTime(-1);
    // The starts of the six numbers between the separators; the year has four digits, the others
    // two.
    for (int at : {0, 5, 8, 11, 14, 17})
        if (!AllDigits(strText, at, at == 0 ? 4 : 2))
            return CTime(-1);
    return CTime(Number(strText, 0, 4), Number(strText, 5, 2), Number(strText, 8, 2), Number(strText, 11, 2),
                 Number(strText, 14, 2), Number(strText, 17, 2));
}

bool IsCount(const CString& strText)
{
    // One leading minus is allowed, so "-3" is a count while "-" alone and an empty text are not.
    const int from = !strText.IsEmpty() && strText[0] == u'-' ? 1 : 0;
    return strText.GetLength() > from && AllDigits(strText, from, strText.GetLength() - from);
}

} // namespace

bool ReadProjects(const Json::Value& reply, StoreTestProjectMap& map)
{
    const Json::Value& rows = JsonMember(reply, "rows");
    // A reply without rows is an empty catalogue and succeeds; rows of another type fail.
    if (!rows.isArray())
        return rows.isNull();
    for (const Json::Value& row : rows) {
        if (!row.isArray() || row.size() < 8)
            return false;
        auto project = std::make_unique<StoreTestProject>();
        project->ID = JsonInt(row[0]);
        project->SortNo = JsonInt(row[1]);
        project->Name = JsonText(row[2]);
        project->ResultTexts = JsonText(row[3]);
        project->Weight = JsonReal(row[4]);
        project->Kind = JsonInt(row[5]);
        project->FixKind = JsonInt(row[6]);
        project->FixSpec = JsonText(row[7]);
        project->CheckParam = kBackupCheck;
        // For a repeated sort number emplace inserts nothing and the new record is freed.
        map.emplace(project->SortNo, std::move(project));
    }
    return true;
}

bool ChooseTexts(StoreTestProject& project, int r)
{
    CStringArray texts;
    CStringArray captions;
    CUtils::SplitString(project.ResultTexts, u'|', texts);
    CUtils::SplitString(project.FixSpec, u'|', captions);
    const int part = r != 0 ? 1 : 0;
    // Both lists are tested before the first write, so a failure cannot leave the record half
    // changed. Any non-zero r, a negative one too, takes part 1.
    if (part >= texts.GetSize() || part >= captions.GetSize())
        return false;
    project.Result = texts[part];
    project.FixCaption = captions[part];
    project.Passed = r != 0 ? TRUE : FALSE;
    return true;
}

int ExamAnswer(const CString& strReply)
{
    const Json::Value reply = CUtils::ParseJsonData(strReply);
    if (reply.isNull())
        return 0;
    return JsonInt(JsonMember(reply, "ret"));
}

int EvaluateSettingCheck(const CString& strStatement, const CString& strValue)
{
    try {
        CppSQLite3DB db;
        db.open(u":memory:");
        CppSQLite3Statement statement = db.compileStatement(strStatement);
        // Bound as a parameter, so quotes in the value cannot alter the statement. For
        // kBackupCheck the cell is 1 when the value is today's date as yyyy-mm-dd, else 0.
        statement.bind(1, strValue);
        CppSQLite3Query query = statement.execQuery();
        return query.eof() ? 0 : query.getIntField(0);
    } catch (const CppSQLite3Exception&) {
        return 0;
    }
}

int JudgeSettingCheck(const CString& strCheckParam, const CString& strWorkPath)
{
    CStringArray parts;
    // The statement is the third part only, so it must not contain a "|" itself.
    CUtils::SplitString(strCheckParam, u'|', parts);
    if (parts.GetSize() < 3)
        return 0;
    // A missing file or key gives the empty default, and a value beyond 259 characters is cut.
    std::vector<char16_t> buffer(261, 0);
    ::GetPrivateProfileStringW(parts[0], parts[1], u"", buffer.data(), 260, strWorkPath + u"\\UserCfg\\SysSetting.ini");
    return EvaluateSettingCheck(parts[2], CString(buffer.data()));
}

int ScoreAfterProblem(int nScore, double dWeight)
{
    // Truncation happens at each problem: two of weight 2.5 take 100 to 97 and then to 94. The
    // result may fall below 0; DigitCells limits what is shown.
    return static_cast<int>(static_cast<double>(nScore) - dWeight);
}

int ProgressPercent(int nDone, int nTotal)
{
    if (nTotal <= 0)
        return 0;
    // Multiplied before the integer division: 1 of 3 gives 33, 2 of 3 gives 66; the other order
    // would give 0.
    return nDone * 100 / nTotal;
}

int GradeOf(int nScore)
{
    if (nScore >= 90)
        return 0;
    return nScore >= 60 ? 1 : 2;
}

CString GradePicture(int nGrade)
{
    static const char16_t* const pictures[] = {u"\\Skin2\\StoreTest\\Result3.png", u"\\Skin2\\StoreTest\\Result2.png",
                                               u"\\Skin2\\StoreTest\\Result1.png"};
    return pictures[nGrade < 0 ? 0 : nGrade > 2 ? 2 : nGrade];
}

ScoreCells DigitCells(int nScore)
{
    const int s = nScore < 0 ? 0 : nScore > 100 ? 100 : nScore;
    ScoreCells cells;
    cells.grade = GradeOf(s);
    // 100 is the only score with three digits, and the defaults of ScoreCells already hold it.
    if (s == 100)
        return cells;
    const int units = s % 10;
    const int tens = (s - units) / 10;
    // Digits fill from the left: 85 gives 8, 5, blank; 7 gives 7, blank, blank; 0 gives 0, blank,
    // blank.
    if (tens > 0) {
        cells.cells[0] = tens;
        cells.cells[1] = units;
    } else {
        cells.cells[0] = units;
        cells.cells[1] = -1;
    }
    cells.cells[2] = -1;
    return cells;
}

CString LastResultText(const CTime& when, int nProblems)
{
    CString strText;
    strText.Format(u"%s|%d", when.Format(u"%Y-%m-%d %H:%M:%S").GetString(), nProblems);
    return strText;
}

LastCheck ReadLastCheck(const CString& strStored, const CTime& now)
{
    LastCheck check;
    // Set before any test, so each early return below already carries the message.
    check.strNever = kNeverChecked;
    if (strStored.IsEmpty() || strStored == u"2")
        return check;
    CVantorWTS wts;
    const CString strText = wts.DecodeBase64(strStored, strStored.GetLength());
    CStringArray parts;
    CUtils::SplitString(strText, u'|', parts);
    if (parts.GetSize() != 2 || !IsCount(parts[1]))
        return check;
    const CTime then = ParseStoredTime(parts[0]);
    if (then.GetTime() < 0)
        return check;
    check.strNever.Empty();
    check.strProblems = parts[1];
    const CTimeSpan span = now - then;
    // The largest whole unit wins: 26 hours read as 1 day, 90 minutes as 1 hour. Under a minute,
    // or with a stored time later than now, it says 1 minute.
    if (span.GetDays() > 0) {
        check.strAmount.Format(u"%d", static_cast<int>(span.GetDays()));
        check.strUnit = u"天前，您还有";
    } else if (span.GetHours() >= 1) {
        check.strAmount.Format(u"%d", static_cast<int>(span.GetHours()));
        check.strUnit = u"小时前，您还有";
    } else if (span.GetMinutes() < 1) {
        check.strAmount = u"1";
        check.strUnit = u"分钟前，您还有";
    } else {
        check.strAmount.Format(u"%d", static_cast<int>(span.GetMinutes()));
        check.strUnit = u"分钟前，您还有";
    }
    return check;
}

int HighestScrollPosition(int nRows, int nClientHeight)
{
    // 20 rows in a height of 400 give (560 - 400) / 60 + 1 = 3, the added step reaching the
    // remainder the division drops.
    const int highest = (nRows * kRowHeight - nClientHeight) / kScrollUnit + 1;
    return highest < 0 ? 0 : highest;
}

// Positive pixels move the rows down, negative ones up, 60 for each position. A thumb dragged from
// 2 to 5 gives (2 - 5) * 60 = -180. Codes not listed move nothing.
ScrollMove ScrollRequest(UINT nCode, int nThumb, int nPosition, int nHighest)
{
    ScrollMove move{nPosition, 0};
    switch (nCode) {
    case SB_LINEUP:
    case SB_PAGEUP:
        // A page is one step; neither moves the rows past the top.
        if (nPosition - 1 >= 0)
            move = {nPosition - 1, kScrollUnit};
        else
            move.nPosition = 0;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (nPosition + 1 <= nHighest)
            move = {nPosition + 1, -kScrollUnit};
        else
            move.nPosition = nHighest;
        break;
    case SB_THUMBTRACK: {
        const int target = nThumb < 0 ? 0 : nThumb > nHighest ? nHighest : nThumb;
        move = {target, (nPosition - target) * kScrollUnit};
        break;
    }
    case SB_TOP:
        move = {0, nPosition * kScrollUnit};
        break;
    case SB_BOTTOM:
        move = {nHighest, (nPosition - nHighest) * kScrollUnit};
        break;
    default:
        break;
    }
    if (move.nPosition < 0)
        move.nPosition = 0;
    if (move.nPosition > nHighest)
        move.nPosition = nHighest;
    return move;
}

ScrollMove WheelTurn(int nDelta, int nPosition, int nHighest)
{
    // Only the sign of the delta counts, so a larger turn is still one step.
    return ScrollRequest(nDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nPosition, nHighest);
}

FixAction ReadFix(int nFixKind, const CString& strFixSpec)
{
    FixAction action;
    action.nKind = nFixKind;
    CStringArray parts;
    CUtils::SplitString(strFixSpec, u'|', parts);
    // Read before the parts are checked, so that a failure message can name the target. In
    // "a|b|CBackupDlg|4" the target is part 2 and the parameter part 3.
    action.strTarget = Part(parts, 2);
    const bool bTarget = parts.GetSize() > 2;
    const bool bParam = parts.GetSize() > 3;
    switch (nFixKind) {
    case 1:
    case 3:
        action.bOk = bTarget && bParam;
        break;
    case 2:
        action.bOk = bTarget;
        break;
    default:
        action.bOk = true;
        break;
    }
    if (bParam)
        action.nParam = _wtoi(parts[3]);
    return action;
}

CString FixFailureText(const CString& strTarget)
{
    CString strText;
    strText.Format(u"打开结果处理%s出现错误", strTarget.GetString());
    return strText;
}

// Targets are compared as whole names; an unknown one returns What::None. The backup target opens
// page 4 whatever nParam says.
FixDialog FixDialogFor(const CString& strTarget, int nParam)
{
    FixDialog dialog;
    if (strTarget == u"CSystemInfoDlg")
        return {FixDialog::SettingsPage, u"311", nParam};
    if (strTarget == u"CUserRegDlg")
        return {FixDialog::Account, CString(), 0};
    if (strTarget == u"CBackupDlg")
        return {FixDialog::SettingsPage, u"313", 4};
    if (strTarget == u"CModifyPswDlg")
        return {FixDialog::SettingsPage, u"302", nParam};
    return dialog;
}

} // namespace storetest
