#include <MVBLL/SysBLL.h>
