// What the lower rooms call of the rooms above them: installed by the main
// window when it is made.
#pragma once

// The settings centre's old-ledger import page (maintenance, above settings)
// and the products' old-picture conversion after a takeover (products, above
// maintenance).
void InstallRoomSeams();
