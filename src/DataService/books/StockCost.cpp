#include "books/StockLedger.h"
