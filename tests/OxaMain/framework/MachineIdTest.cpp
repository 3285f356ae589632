/*
 * Checks how CUtils::GetMachineId arrives at a 16-digit identifier: from the disk serial, failing
 * that from the wired adapters' addresses, failing that from a generated text. Each test lays out
 * its own device tree in a scratch folder, and SetDeviceSources points the device code at it. The
 * identifier is stored in sysdata.ini beside the adapter list it was made under, and a later call
 * trusts it while that list is unchanged. Cached and SetCached open the same file from outside, to
 * see or alter what was stored. ReadDiskSerial and GetMacAddressList are also tested by
 * themselves.
 */
#include "FrameworkTestSupport.h"

#include "framework/DeviceSources.h"
#include "framework/Utils.h"

#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/kits/MD5Checksum.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using oxa::device::DeviceSources;
using oxa::test::ScratchFolder;

// The identifier a source text gives, from the digest helper checked on its own.
CString IdOf(const std::string& bytes)
{
    // Keeps the first half of the 32 digest digits, in upper case: "ABC" has the digest
    // 902fbdd2b1df0c4f70b4..., which gives 902FBDD2B1DF0C4F.
    CString id = CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())).Left(16);
    return id.MakeUpper();
}

// Checks the shape alone, for the generated identifier whose value no test can know beforehand.
// Lower-case hex digits are refused.
bool IsIdentifier(const CString& id)
{
    if (id.GetLength() != 16)
        return false;
    for (int i = 0; i < id.GetLength(); ++i)
        if (!((id[i] >= u'0' && id[i] <= u'9') || (id[i] >= u'A' && id[i] <= u'F')))
            return false;
    return true;
}

// A machine of the test's own: a /sys tree, udev's records and the cache folder.
class MachineIdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sources are shared by the whole process, so the ones in force before are kept in
        // m_previous for TearDown to put back.
        m_previous = oxa::device::SetDeviceSources(
            {m_root.Path("cache"), m_root.Native("sys"), m_root.Native("udev")});
        m_root.MakeFolder("cache");
        m_root.MakeFolder("sys/block");
        m_root.MakeFolder("sys/class/net");
        CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(m_root.Native("log"))));
    }
    void TearDown() override
    {
        oxa::device::SetDeviceSources(m_previous);
        CSuperLog::SetLogFolder(CString());
    }

    // One block device as the tests describe it. An empty serial means the matching file is not
    // written at all, which differs from a serial made of blanks.
    struct Disk {
        std::string name;
        // Also names the udev record: "8:0" leads to udev/data/b8:0.
        std::string numbers;     // "8:0"
        std::string udevSerial;  // "" for no udev record
        std::string sysSerial;   // "" for no serial file
        bool removable = false;
    };
    // The device folder is made for each disk, since an entry without one, such as loop0, does not
    // count as a disk.
    void AddDisk(const Disk& disk) const
    {
        const std::string block = "sys/block/" + disk.name;
        m_root.MakeFolder(block + "/device");
        m_root.Write(block + "/dev", disk.numbers + "\n");
        m_root.Write(block + "/removable", disk.removable ? "1\n" : "0\n");
        if (!disk.sysSerial.empty())
            m_root.Write(block + "/device/serial", disk.sysSerial + "\n");
        // The serial sits between other udev properties, so the reader has to pick out the
        // ID_SERIAL_SHORT line and cannot take the first one.
        if (!disk.udevSerial.empty())
            m_root.Write("udev/data/b" + disk.numbers, "S:disk/by-id/x\nE:ID_TYPE=disk\nE:ID_SERIAL_SHORT=" + disk.udevSerial + "\nE:ID_BUS=ata\n");
    }

    // The defaults describe a wired card: type 1 is Ethernet, a device folder stands for real
    // hardware, and there is no wireless folder. A test changes just what should rule an adapter
    // out.
    struct Adapter {
        std::string name;
        std::string type = "1";
        std::string address;
        bool device = true;
        bool wireless = false;
    };
    // The device and wireless folders stay empty, as their presence is what tells. Addresses are
    // written the way the kernel does, "00:1a:...", and come back as "00-1A-...".
    void AddAdapter(const Adapter& adapter) const
    {
        const std::string folder = "sys/class/net/" + adapter.name;
        m_root.MakeFolder(folder);
        m_root.Write(folder + "/type", adapter.type + "\n");
        m_root.Write(folder + "/address", adapter.address + "\n");
        if (adapter.device)
            m_root.MakeFolder(folder + "/device");
        if (adapter.wireless)
            m_root.MakeFolder(folder + "/wireless");
    }

    // Gives "" for a missing file or key. The buffer takes 255 characters and the terminator, and
    // an address needs 17.
    CString Cached(const char16_t* key) const
    {
        char16_t value[256] = {};
        GetPrivateProfileString(u"sysInfo", key, u"", value, 256, m_root.Path("cache/sysdata.ini"));
        return value;
    }
    void SetCached(const char16_t* key, const CString& value) const
    {
        WritePrivateProfileString(u"sysInfo", key, value, m_root.Path("cache/sysdata.ini"));
    }
    std::string LogText() const { return oxa::test::ReadNativeFile(platform::WideToUtf8(CSuperLog::GetLogFilePath().str())); }

    ScratchFolder m_root;
    DeviceSources m_previous;
};

TEST_F(MachineIdTest, DiskSerialIsTheSource)
{
    AddDisk({"sda", "8:0", "ABC", ""});
    AddAdapter({"eth0", "1", "00:1a:2b:3c:4d:5e"});
    // Written out as a literal, so this case does not lean on IdOf. The adapter list is stored too
    // even though the disk serial decided the identifier, because the next call compares against
    // it.
    EXPECT_EQ(CUtils::GetMachineId(), CString(u"902FBDD2B1DF0C4F"));
    EXPECT_EQ(Cached(u"HD"), CString(u"902FBDD2B1DF0C4F"));
    EXPECT_EQ(Cached(u"MAC"), CString(u"00-1A-2B-3C-4D-5E"));
}

TEST_F(MachineIdTest, SecondCallWithUnchangedAdaptersAnswersTheCache)
{
    AddDisk({"sda", "8:0", "WD-WX41A", ""});
    AddAdapter({"eth0", "1", "00:1a:2b:3c:4d:5e"});
    const CString first = CUtils::GetMachineId();
    EXPECT_EQ(first, IdOf("WD-WX41A"));

    // A different disk now would give another identifier: the cache answers.
    m_root.Write("udev/data/b8:0", "E:ID_SERIAL_SHORT=OTHER\n");
    EXPECT_EQ(CUtils::GetMachineId(), first);
}

TEST_F(MachineIdTest, ChangedAdaptersRecomputeTheIdentifier)
{
    AddDisk({"sda", "8:0", "WD-WX41A", ""});
    AddAdapter({"eth0", "1", "00:1a:2b:3c:4d:5e"});
    const CString first = CUtils::GetMachineId();

    // A tampered cache shows whether the identifier was computed again.
    SetCached(u"HD", u"FFFFFFFFFFFFFFFF");
    // The second adapter makes the current list differ from the stored one. Without that change
    // the call would answer the planted row of F's; with it, both keys are written anew.
    AddAdapter({"eth1", "1", "66:77:88:99:aa:bb"});
    EXPECT_EQ(CUtils::GetMachineId(), first) << "resting on the disk serial, it comes out the same";
    EXPECT_EQ(Cached(u"MAC"), CString(u"00-1A-2B-3C-4D-5E66-77-88-99-AA-BB"));
    EXPECT_EQ(Cached(u"HD"), first);
}

TEST_F(MachineIdTest, BlankDiskSerialFallsBackToTheAdapters)
{
    // No udev record, so the device's own serial file is read, and its eight blanks count as no
    // serial. The identifier then comes from the adapter list, dashes included.
    AddDisk({"sda", "8:0", "", "        "});
    AddAdapter({"eth0", "1", "00:1a:2b:3c:4d:5e"});
    EXPECT_EQ(CUtils::GetMachineId(), IdOf("00-1A-2B-3C-4D-5E"));
}

TEST_F(MachineIdTest, GeneratedIdentifierIsKept)
{
    // With neither disk nor adapter there is nothing to derive from, and the log shows the
    // generated text beginning with OXADEVICE. The repeated calls must still find the cached
    // value, so an empty adapter list has to match the empty one stored.
    const CString first = CUtils::GetMachineId();
    EXPECT_TRUE(IsIdentifier(first)) << platform::WideToUtf8(first.str());
    EXPECT_NE(LogText().find("ID：OXADEVICE"), std::string::npos);
    EXPECT_EQ(CUtils::GetMachineId(), first);
    EXPECT_EQ(CUtils::GetMachineId(), first);
    EXPECT_EQ(Cached(u"HD"), first);

    // Only a lost cache makes a new one.
    std::filesystem::remove(m_root.Native("cache/sysdata.ini"));
    EXPECT_NE(CUtils::GetMachineId(), first);
}

TEST_F(MachineIdTest, MacListTakesWiredAdaptersInNameOrder)
{
    // One adapter for each reason to be left out: lo has another type and no device, docker0 has
    // no device, wlan0 is wireless, ib0 is not Ethernet. eth1 is added before eth0 yet comes
    // second, and the addresses are joined with no separator.
    AddAdapter({"lo", "772", "00:00:00:00:00:00", false});
    AddAdapter({"eth1", "1", "66:77:88:99:aa:bb"});
    AddAdapter({"docker0", "1", "02:42:ac:11:00:02", false});
    AddAdapter({"wlan0", "1", "10:20:30:40:50:60", true, true});
    AddAdapter({"ib0", "32", "80:00:00:48:fe:80:00:00:00:00:00:00:00:00:00:00:00:00:00:01", true});
    AddAdapter({"eth0", "1", "00:1a:2b:3c:4d:5e"});
    EXPECT_EQ(CUtils::GetMacAddressList(), "00-1A-2B-3C-4D-5E66-77-88-99-AA-BB");
}

TEST_F(MachineIdTest, MacListIsEmptyWithoutWiredAdapters)
{
    AddAdapter({"lo", "772", "00:00:00:00:00:00", false});
    EXPECT_EQ(CUtils::GetMacAddressList(), "");
}

TEST_F(MachineIdTest, DiskSerialComesFromTheFirstFixedDisk)
{
    // The sources hold paths and no contents, so the same reference serves for each call below
    // while the tree changes.
    const DeviceSources& sources = oxa::device::CurrentDeviceSources();
    EXPECT_EQ(oxa::device::ReadDiskSerial(sources), CString()) << "no disk";

    m_root.MakeFolder("sys/block/loop0");  // no device behind it
    AddDisk({"sda", "8:0", "USB123", "", true});
    // sda has a serial but is removable and sdc comes later, so sdb answers. Having no udev
    // record, it falls back to its padded serial file.
    AddDisk({"sdb", "8:16", "", " S3Z  "});
    AddDisk({"sdc", "8:32", "LATER", ""});
    EXPECT_EQ(oxa::device::ReadDiskSerial(sources), CString(u" S3Z")) << "trailing blanks go, a leading one stays";

    // udev's record wins over the device's own file.
    m_root.Write("udev/data/b8:16", "E:ID_SERIAL_SHORT=ZZ1\n");
    EXPECT_EQ(oxa::device::ReadDiskSerial(sources), CString(u"ZZ1"));
}

TEST_F(MachineIdTest, CacheLivesInTheUsersConfigurationFolder)
{
    // A copy, so clearing the cache folder does not touch the sources in force until they are set.
    // m_previous still holds those from before SetUp, and TearDown restores them as usual.
    DeviceSources sources = oxa::device::CurrentDeviceSources();
    sources.cacheFolder = CString();
    oxa::device::SetDeviceSources(sources);
    ::setenv("OXA_CONFIG_DIR", m_root.Native("config").c_str(), 1);
    AddDisk({"sda", "8:0", "ABC", ""});

    EXPECT_EQ(CUtils::GetMachineId(), CString(u"902FBDD2B1DF0C4F"));
    // Reads the raw file instead of calling Cached, which looks in the cache folder this test has
    // switched off.
    const std::string cache = m_root.Read("config/sysdata.ini");
    EXPECT_NE(cache.find("[sysInfo]"), std::string::npos) << cache;
    EXPECT_NE(cache.find("HD=902FBDD2B1DF0C4F"), std::string::npos) << cache;
    ::unsetenv("OXA_CONFIG_DIR");
}

} // namespace
