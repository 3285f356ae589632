/*
 * Reads a disk's serial number and the Ethernet adapters' addresses from small text files under
 * the sysfs and udev roots. Both readers walk a folder in name order, pass over entries whose
 * files rule them out, and answer with an empty result when nothing can be read. The roots arrive
 * as an argument. A current set for the whole process is kept beside them; nothing locks it, so a
 * swap must not overlap another thread's use.
 */
#include "framework/DeviceSources.h"

#include <platform/CodePage.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace oxa::device {
namespace {

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
DeviceSources& Sources()
{
    static DeviceSources sources;
    return sources;
}

// Only the first line counts, and leading blanks stay. A missing file and an empty one both give
// "".
std::string ReadTrimmedLine(const fs::path& path)
{
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line))
        return std::string();
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.pop_back();
    return line;
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

// Directory iteration has no fixed order; sorting keeps the first disk the same from run to run,
// "nvme0n1" before "sda". An unreadable folder gives no names.
std::vector<std::string> SortedNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Disks of a bus of their own (not loop, RAM or mapped devices), fixed and not on USB.
bool IsFixedDisk(const fs::path& block)
{
    if (!Exists(block / "device") || ReadTrimmedLine(block / "removable") == "1")
        return false;
    std::error_code error;
    // The entries under block are links; the resolved path names the buses the disk hangs on. A
    // path that cannot be resolved counts as not USB.
    const std::string real = fs::canonical(block, error).string();
    return error || real.find("/usb") == std::string::npos;
}

// udev keeps what it read from the drive where anyone may read it.
std::string UdevSerial(const DeviceSources& sources, const std::string& devNumbers)
{
    if (devNumbers.empty())
        return std::string();
    // The device numbers name the file: "8:0" is looked up as data/b8:0.
    std::ifstream file(fs::path(sources.udevRoot) / "data" / ("b" + devNumbers));
    const std::string_view key = "E:ID_SERIAL_SHORT=";
    for (std::string line; std::getline(file, line);)
        if (line.compare(0, key.size(), key) == 0)
            return line.substr(key.size());
    return std::string();
}

// Steps three characters at a time, two digits and a separator: "00:1a:2b" becomes "00-1A-2B". A
// part without two hex digits voids the whole address, so no partial one is returned.
std::string AdapterAddress(const fs::path& adapter)
{
    const std::string address = ReadTrimmedLine(adapter / "address");
    std::string text;
    unsigned byte = 0;
    int used = 0;
    for (std::size_t at = 0; at < address.size(); at += 3) {
        if (std::sscanf(address.c_str() + at, "%2x%n", &byte, &used) != 1 || used != 2)
            return std::string();
        char part[4];
        std::snprintf(part, sizeof part, "%02X", byte);
        if (!text.empty())
            text += '-';
        text += part;
    }
    return text;
}

} // namespace

const DeviceSources& CurrentDeviceSources() { return Sources(); }

DeviceSources SetDeviceSources(DeviceSources sources)
{
    // After the swap the parameter holds the previous sources, which the caller can pass back
    // later to restore them.
    std::swap(Sources(), sources);
    return sources;
}

CString ReadDiskSerial(const DeviceSources& sources)
{
    const fs::path blocks = fs::path(sources.sysRoot) / "block";
    for (const std::string& name : SortedNames(blocks)) {
        const fs::path block = blocks / name;
        if (!IsFixedDisk(block))
            continue;
        // udev's record comes first, then the drive's own serial file. The first fixed disk
        // settles the answer: if both are empty, later disks are not tried.
        std::string serial = UdevSerial(sources, ReadTrimmedLine(block / "dev"));
        if (serial.empty())
            serial = ReadTrimmedLine(block / "device" / "serial");
        // The udev value does not pass through ReadTrimmedLine, so its trailing spaces are still
        // there.
        while (!serial.empty() && serial.back() == ' ')
            serial.pop_back();
        return CString(platform::Utf8ToWide(serial));
    }
    return CString();
}

std::string ReadMacAddressList(const DeviceSources& sources)
{
    const fs::path adapters = fs::path(sources.sysRoot) / "class" / "net";
    std::string list;
    for (const std::string& name : SortedNames(adapters)) {
        const fs::path adapter = adapters / name;
        // Type 1 is Ethernet (loopback is 772); virtual adapters have no device,
        // wireless ones are not Ethernet adapters.
        if (ReadTrimmedLine(adapter / "type") != "1" || !Exists(adapter / "device")
            || Exists(adapter / "wireless") || Exists(adapter / "phy80211"))
            continue;
        list += AdapterAddress(adapter);
    }
    return list;
}

} // namespace oxa::device
