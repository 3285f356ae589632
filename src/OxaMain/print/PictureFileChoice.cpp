/*
 * Asks for a picture file through Qt's own dialog, or lets an installed hook answer instead. The
 * filter arrives in the "name|patterns||" form and is rewritten for Qt before the dialog opens.
 * The hook is shared by the whole process and stays in force until it is replaced by an empty one.
 */
#include "print/PictureFileChoice.h"

#include <platform/Paths.h>

#include <QFileDialog>
#include <QStringList>

namespace print {
namespace {

std::function<bool(const CString&, CString&)> g_hook;

QString ToQt(const CString& text)
{
    return QString::fromUtf16(text.GetString(), text.GetLength());
}

// "图形文件(*.bmp;*.ico)|*.bmp;*.ico||" -> "图形文件 (*.bmp *.ico)".
QString QtFilter(const CString& filter)
{
    const QStringList parts = ToQt(filter).split(u'|');
    QStringList filters;
    // Takes name and patterns in pairs; the closing "||" leaves an empty name, which ends the
    // loop.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString name = parts[i];
        const int open = name.indexOf(u'(');
        if (open > 0)
            name = name.left(open);
        filters << QStringLiteral("%1 (%2)").arg(name, QString(parts[i + 1]).replace(u';', u' '));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

void SetPictureFileHook(std::function<bool(const CString&, CString&)> hook)
{
    g_hook = std::move(hook);
}

bool ChoosePictureFile(CWnd*, const CString& title, const CString& filter, const CString&, CString& path)
{
    if (g_hook)
        return g_hook(title, path);
    const QString chosen = QFileDialog::getOpenFileName(nullptr, ToQt(title), QString(), QtFilter(filter), nullptr,
                                                        QFileDialog::DontUseNativeDialog);
    // On cancel the caller's path stays as it was.
    if (chosen.isEmpty())
        return false;
    path = platform::FromNativePath(chosen.toStdString());
    return true;
}

} // namespace print
