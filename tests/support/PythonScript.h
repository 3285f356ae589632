// Python scripts in tests: workbooks made or read by other programs' libraries
// (openpyxl, xlwt), which Debian installs for its own interpreter.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace testpython {

// The interpreter with openpyxl and xlwt; the one on PATH may lack them.
inline QString Interpreter()
{
    return QStringLiteral("/usr/bin/python3");
}

// Runs the script with the arguments: its standard output, or nothing (and a
// test failure with what it said) when it did not end well.
inline std::optional<QByteArray> Run(const QString& script, const QStringList& arguments = {})
{
    QProcess python;
    python.start(Interpreter(), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << python.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return python.readAllStandardOutput();
}

// A script that prints one JSON object: that object, empty when it failed.
inline QJsonObject RunJson(const QString& script, const QStringList& arguments = {})
{
    const std::optional<QByteArray> output = Run(script, arguments);
    return output ? QJsonDocument::fromJson(*output).object() : QJsonObject();
}

} // namespace testpython
