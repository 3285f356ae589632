#include "ProductsFixture.h"
