// The run-time tree the build copies beside the programs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace {

const QString kBin = QStringLiteral(OXA_BIN_DIR);

TEST(RuntimeTree, FoldersAndServiceConfigurationAreInBin)
{
    // EXPECT rather than ASSERT in the loop, so one run reports every missing folder.
    for (const char* folder : {"UserCfg", "SysCfg", "NoteFiles", "PrintSetFiles", "template", "tlxd/conf", "Skin2"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(QDir(kBin + QLatin1Char('/') + QLatin1String(folder)).exists());
    }
    QFile conf(kBin + QStringLiteral("/tlxd/conf/app.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly | QIODevice::Text));
    // Only the first line is read, so the port has to stay at the top of the file; trimmed() drops
    // the line end.
    EXPECT_EQ(conf.readLine().trimmed(), QByteArray("port=5168"));
}

} // namespace
