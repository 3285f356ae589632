// The drawn scroll bar beside a grid: three skin pictures, no hover cursor.
#pragma once

#include <Widgetry/SkinBtn.h>

void SkinDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down);
