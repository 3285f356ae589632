// The process-wide database lock lives here, once, in MVBLL.
#include <MVBLL/SysBLL.h>

CCSWrapper CSysBLL::m_lock;
