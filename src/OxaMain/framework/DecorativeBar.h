// The drawn scroll bar beside a grid: three skin pictures, no hover cursor.
#pragma once

#include <Widgetry/SkinBtn.h>

void SkinDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down);

// The three pictures alone, from the work folder strWork; the caller decides the hover cursors.
void SkinBarPictures(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CString& strWork);
