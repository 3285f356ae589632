// What a conversion step is tested on: an old ledger of the older layout, a
// real service whose cleared store was copied into "datatemp.db" under the
// harness's work path, the conversion object with its at-once target on that
// copy, and the statement list the steps fill.
#pragma once

#include "ClientHarness.h"
#include "OlderLayoutStore.h"

#include "maintenance/ConversionStore.h"
#include "maintenance/OXAUpdateDlg.h"

#include <platform/Collections.h>

#include <memory>

namespace oxa::test {

class ConversionRig {
public:
    // The ledger with or without the built-in rows, its number columns NUMERIC or TEXT.
    explicit ConversionRig(Presets presets = Presets::Built, NumberColumns numbers = NumberColumns::Numeric);
    ~ConversionRig();

    ClientHarness& Harness() { return *m_harness; }
    OlderLayoutStore& Ledger() { return *m_ledger; }
    CppSQLite3DB& Old() { return m_ledger->db(); }
    COXAUpdateDlg& Conversion() { return *m_conversion; }
    CConversionStore& Store() { return m_store; }
    CStringArray& List() { return m_list; }
    // "datatemp.db" under the work path.
    const CString& CopyPath() const { return m_copyPath; }

    // Runs the list on the copy as the run does (one transaction, in order); on
    // a failure the copy is rolled back and the error (with the statement) returned.
    CString RunList();
    // Checks on the copy: the first column of the first row.
    long long CopyScalar(const CString& sql);
    CString CopyText(const CString& sql);
    // Every row of a query on the copy, columns joined with "|", rows with "\n".
    CString CopyRows(const CString& sql);

private:
    std::unique_ptr<ClientHarness> m_harness;
    std::unique_ptr<OlderLayoutStore> m_ledger;
    std::unique_ptr<COXAUpdateDlg> m_conversion;
    CConversionStore m_store;
    CStringArray m_list;
    CString m_copyPath;
};

} // namespace oxa::test
