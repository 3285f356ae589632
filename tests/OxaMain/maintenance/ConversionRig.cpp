/*
 * Prepares a cleared copy of the service's data and runs conversion statements against it. The
 * constructor clears the data, backs it up to the copy, opens that copy as m_store and lends it to
 * the conversion object. Steps then fill m_list, RunList executes it in one transaction, and the
 * Copy queries read the outcome through the same connection.
 */
#include "ConversionRig.h"

#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {

ConversionRig::ConversionRig(Presets presets, NumberColumns numbers)
    : m_harness(std::make_unique<ClientHarness>()),
      m_ledger(std::make_unique<OlderLayoutStore>(presets, numbers)),
      m_conversion(std::make_unique<COXAUpdateDlg>(nullptr))
{
    CMVGetJsonData client;
    Json::Value reply;
    EXPECT_TRUE(client.ClearData(1, reply)) << "data.clear";
    m_copyPath = m_harness->WorkPath() + u"\\datatemp.db";
    reply.clear();
    EXPECT_TRUE(client.BackupData(m_copyPath, reply)) << "data.backup";
    EXPECT_TRUE(m_store.Open(m_copyPath)) << platform::WideToUtf8(m_store.LastError().str());
    m_conversion->m_pStore = &m_store;
    // Drops boxes recorded during setup, so that a test sees only its own.
    ClientHarness::TakeBoxes();
}

ConversionRig::~ConversionRig()
{
    // m_store is declared after m_conversion and is therefore destroyed first; the borrowed
    // pointer must not outlive it.
    m_conversion->m_pStore = nullptr;
    m_store.Close();
}

CString ConversionRig::RunList()
{
    CppSQLite3DB& db = m_store.Db();
    CString current;
    try {
        db.execDML(u"begin transaction;");
        for (int i = 0; i < m_list.GetSize(); ++i) {
            current = m_list[i];
            if (!current.IsEmpty())
                db.execDML(current);
        }
        db.execDML(u"commit transaction;");
        return {};
    } catch (const CppSQLite3Exception& e) {
        // The rollback can throw too, for instance when the begin itself failed; swallowing that
        // keeps the first error as the one returned.
        try {
            db.execDML(u"rollback transaction;");
        } catch (const CppSQLite3Exception&) {
        }
        return CString(e.errorMessage()) + u"\n  in: " + current;
    }
}

long long ConversionRig::CopyScalar(const CString& sql)
{
    CppSQLite3Query q = m_store.Db().execQuery(sql);
    return q.eof() ? 0 : q.getInt64Field(0);
}

CString ConversionRig::CopyText(const CString& sql)
{
    CppSQLite3Query q = m_store.Db().execQuery(sql);
    return q.eof() ? CString() : CString(q.getStringField(0));
}

CString ConversionRig::CopyRows(const CString& sql)
{
    CString rows;
    for (CppSQLite3Query q = m_store.Db().execQuery(sql); !q.eof(); q.nextRow()) {
        if (!rows.IsEmpty())
            rows += u"\n";
        for (int c = 0; c < q.numFields(); ++c) {
            if (c > 0)
                rows += u"|";
            rows += q.getStringField(c);
        }
    }
    return rows;
}

} // namespace oxa::test
