// Where the device identifier looks: the folder of its cache file and the
// system trees that tell the first disk's serial number and the Ethernet
// adapters' addresses. Tests point them at folders of their own.
#pragma once

#include <platform/CString.h>

#include <string>

namespace oxa::device {

struct DeviceSources {
    CString cacheFolder;  // empty: the user's configuration folder
    std::string sysRoot = "/sys";
    std::string udevRoot = "/run/udev";
};

const DeviceSources& CurrentDeviceSources();
// Replaces the sources and answers the previous ones.
DeviceSources SetDeviceSources(DeviceSources sources);

// The serial number of the first fixed disk, trailing blanks removed; "" when it
// has none that can be read without special rights.
CString ReadDiskSerial(const DeviceSources& sources);
// Per Ethernet adapter (in name order) its address as "%02X" bytes joined by
// "-"; the adapters joined without separator.
std::string ReadMacAddressList(const DeviceSources& sources);

} // namespace oxa::device
