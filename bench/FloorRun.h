#pragma once
// A floor: one bare exchange and its plain fill per iteration, with where the time goes
// (the exchange, the service and the reply's parse, apart from the fill) in the counters.
#include "CachedStore.h"
#include "ModelFill.h"

#include <QElapsedTimer>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <json/value.h>
#include <sqlite3.h>

#include <string>

namespace bench {

// ask sends the exchange to the service and answers its reply; answers the rows filled
// (0 when store is null: the benchmark is skipped already).
template <class Ask> int TimeFloor(benchmark::State& state, ServedStore* store, Ask ask, const char* failure)
{
    int rows = 0;
    QElapsedTimer clock;
    double exchangeMs = 0, fillMs = 0;
    for (auto _ : state) {
        if (!store)
            break;
        clock.start();
        const Json::Value reply = ask(store->Service());
        exchangeMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (reply["rst"].asInt() != 1) {
            state.SkipWithError(failure);
            break;
        }
        clock.start();
        QStandardItemModel model;
        FillModel(model, reply);
        rows = model.rowCount();
        benchmark::ClobberMemory();
        fillMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    state.counters["exchange_ms"] = runs > 0 ? exchangeMs / runs : 0;
    state.counters["fill_ms"] = runs > 0 ? fillMs / runs : 0;
    return rows;
}

// The bare floor: the screen's SQL run by SQLite straight on the served store (bind binds its values), every
// cell of every row read; answers the rows of the last run.
template <class Bind>
long TimeSqlFloor(benchmark::State& state, ServedStore* store, const std::string& sql, Bind bind)
{
    if (!store)
        return 0;
    msbd::Database db;
    if (!db.Open(store->Service().StoreFile())) {
        state.SkipWithError("the store did not open");
        return 0;
    }
    long rows = 0;
    for (auto _ : state) {
        msbd::Statement st = db.Prepare(sql);
        bind(st);
        rows = 0;
        std::size_t bytes = 0;
        while (st.Step()) {
            for (int c = 0; c < st.ColumnCount(); ++c)
                bytes += st.ColumnType(c) == SQLITE_TEXT ? st.Text(c).size() : sizeof(double);
            ++rows;
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = static_cast<double>(rows);
    return rows;
}

} // namespace bench
