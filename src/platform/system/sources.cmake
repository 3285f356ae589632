# Files, folders and paths; INI profiles; the registry store; per-user data protection;
# the crash filter and its report; modules loaded at run time; serial ports.
oxa_platform_module(platform_system
  SOURCES
    system/SystemError.cpp
    system/FileIo.cpp
    system/NativePath.cpp
    system/Paths.cpp
    system/RuntimeFolder.cpp
    system/FileSystem.cpp
    system/FindFile.cpp
    system/FileFind.cpp
    system/File.cpp
    system/StdioFile.cpp
    system/TextDecode.cpp
    system/IniDocument.cpp
    system/IniFile.cpp
    system/Profile.cpp
    system/ConfigFolder.cpp
    system/Registry.cpp
    system/AutoStart.cpp
    system/DataProtection.cpp
    system/CrashReport.cpp
    system/Library.cpp
    system/SerialPort.cpp
  DEPS platform_text
  PRIVATE_DEPS PkgConfig::CRYPTOPP Qt6::SerialPort ${CMAKE_DL_LIBS})
