# Kernel-object handles, waits, events, mutexes, critical sections, threads, the
# GUI thread's call queue, processes and the logger.
oxa_platform_module(platform_threads
  SOURCES
    threads/KernelObject.cpp
    threads/NameTable.cpp
    threads/NameLockFile.cpp
    threads/MutexObject.cpp
    threads/Event.cpp
    threads/Mutex.cpp
    threads/CriticalSection.cpp
    threads/Waits.cpp
    threads/SyncClasses.cpp
    threads/GuiThread.cpp
    threads/WinThread.cpp
    threads/ProgramPath.cpp
    threads/ProcessWatcher.cpp
    threads/Process.cpp
    threads/ProcessFind.cpp
    threads/ProcessControl.cpp
    threads/ShellExecute.cpp
    threads/SuperLog.cpp
  DEPS platform_system platform_text)
