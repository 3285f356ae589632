#include "BenchService.h"
