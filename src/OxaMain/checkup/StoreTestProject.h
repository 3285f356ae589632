// The store check-up's records: one item of the service's catalogue, the map the
// window owns them in (ascending sort number: the order of rows, scan and
// positions), and the scan's states.
#pragma once

#include <platform/CString.h>
#include <platform/Geometry.h>
#include <platform/Types.h>

#include <map>
#include <memory>

// One check-up item. The worker reads only what the catalogue gave (ID, Kind,
// CheckParam, Weight); the texts chosen by a judgement are the window thread's.
struct StoreTestProject {
    int ID = 0;
    int SortNo = 0;
    CString Name;
    CString ResultTexts; // "problem|passed"
    CString Result;
    CString CheckParam; // "section|key|statement" of a setting check
    double Weight = 0.0;
    int Kind = 0; // 1 judged by the service, 3 a setting check, else not judged
    int FixKind = 0;
    CString FixSpec; // "problem caption|passed caption|target|parameter"
    CString FixCaption;
    BOOL Passed = FALSE;
    CRect TextRect;

    // A multiple of 10 heads a group.
    bool IsHeading() const { return SortNo % 10 == 0; }
};

// By SortNo; the first record of a sort number stays.
using StoreTestProjectMap = std::map<int, std::unique_ptr<StoreTestProject>>;

enum StoreTestState {
    NotRun = 0,
    Scanning = 1,
    Finished = 2,
    Rescanning = 3,
    Cancelled = 4,
};
