// Serial ports: what CreateFile on "COMn", GetCommState/SetCommState,
// SetupComm, SetCommTimeouts, ReadFile, WriteFile and CloseHandle do for a
// serial device, over Qt's serial port.
//
// A port is a device name: a path ("/dev/ttyUSB0", "/dev/pts/3") or a name
// that ListSerialPorts gives ("ttyUSB0"). Qt's port needs a thread that Qt
// started, so each open port runs on a thread of its own and every call is
// carried there and waited for: any thread may use a port object, and calls on
// one object are served one at a time, in order. Open, Close and the object's
// end must not overlap another call on it (its owner's lock keeps them apart).
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <memory>
#include <vector>

namespace platform {

// DCB's values.
inline constexpr BYTE NOPARITY = 0;
inline constexpr BYTE ODDPARITY = 1;
inline constexpr BYTE EVENPARITY = 2;
inline constexpr BYTE MARKPARITY = 3;
inline constexpr BYTE SPACEPARITY = 4;
inline constexpr BYTE ONESTOPBIT = 0;
inline constexpr BYTE ONE5STOPBITS = 1;
inline constexpr BYTE TWOSTOPBITS = 2;

// COMMTIMEOUTS, in milliseconds, with Windows' meaning: a read waits at most
// readTotalMultiplier × bytes + readTotalConstant (0 and 0: no total limit) and,
// once a byte came, ends when readInterval passes without another (0: no such
// end); a write waits at most writeTotalMultiplier × bytes + writeTotalConstant.
struct SerialTimeouts {
    DWORD readInterval = 0;
    DWORD readTotalMultiplier = 0;
    DWORD readTotalConstant = 0;
    DWORD writeTotalMultiplier = 0;
    DWORD writeTotalConstant = 0;
};

class SerialPort {
  public:
    SerialPort();
    // Closes the port.
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // For reading and writing, not shared (another open of the device fails),
    // existing devices only. An open port is closed first.
    bool Open(const CString& name);
    bool IsOpen() const;
    void Close();

    // SetCommState: bytes per second, parity, 5 to 8 data bits, stop bits.
    bool SetLine(DWORD baudRate, BYTE parity, BYTE byteSize, BYTE stopBits);
    // SetupComm: the input buffer's size (the output side is the driver's).
    bool SetBuffers(DWORD inBytes, DWORD outBytes);
    bool SetTimeouts(const SerialTimeouts& timeouts);

    // WriteFile: the bytes written within the write limit (all of them, or fewer).
    DWORD Write(const void* data, DWORD size);
    // ReadFile: up to size bytes, under the time-outs; 0 when nothing came.
    DWORD Read(void* data, DWORD size);

  private:
    struct Device;
    std::unique_ptr<Device> m_device;
};

// The serial devices of the machine, in the order of their names, as names that Open takes.
std::vector<CString> ListSerialPorts();

} // namespace platform
