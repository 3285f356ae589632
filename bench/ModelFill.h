// The floors' plain fill: a reply's rows as texts into a Qt model, as a list
// page would show them, with nothing of the program's grid.
#pragma once

#include <QStandardItemModel>
#include <QString>

#include <json/value.h>

namespace bench {

// A reply cell as text: numbers with two decimals.
inline QString CellText(const Json::Value& cell)
{
    return cell.isDouble()     ? QString::number(cell.asDouble(), 'f', 2)
           : cell.isIntegral() ? QString::number(cell.asInt64())
                               : QString::fromStdString(cell.asString());
}

// The reply's rows into the model: a running number from first + 1, then every field.
inline void FillModel(QStandardItemModel& model, const Json::Value& reply, int first = 0)
{
    const Json::Value& rows = reply["rows"];
    const int columns = static_cast<int>(reply["flds"].size());
    model.setColumnCount(columns + 1);
    model.setRowCount(static_cast<int>(rows.size()));
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        model.setData(model.index(static_cast<int>(r), 0), QString::number(first + static_cast<int>(r) + 1));
        for (int c = 0; c < columns; ++c)
            model.setData(model.index(static_cast<int>(r), c + 1), CellText(rows[r][c]));
    }
}

} // namespace bench
