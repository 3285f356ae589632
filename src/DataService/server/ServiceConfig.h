#pragma once
// Where the service keeps its files and which fixed ids it accepts. Everything is
// found from the service's home folder (the folder of the executable unless given),
// never from the working folder.
#include <string>

namespace msbd {

struct ServiceConfig {
    std::string home;         // the folder holding conf/, data.db and baks/
    int port = 5168;
    std::string adminSid = "qlf#exicd#aks";       // accepted for shop.r only
    std::string pcSid = "vdj#hx#mnbvtre7390";     // accepted for task.prog only
    int pbkdf2Iterations = 100000;
    // The cloud-sync service the sync family forwards to ("cloud_sync="): an https
    // address, or http on the loopback address; empty when none is set or the text
    // is no such address (cloudSyncProblem then says why).
    std::string cloudSync;
    std::string cloudSyncProblem;

    std::string ConfFile() const { return home + "/conf/app.conf"; }
    std::string StoreFile() const { return home + "/data.db"; }
    std::string BackupFolder() const { return home + "/baks"; }
    // What the cloud-sync service was last sent of each row, and when: beside the store,
    // not in it, so that a restored store is compared with what the cloud really holds.
    std::string SyncLogFile() const { return home + "/cloudsync.db"; }
    // GET /download/<name> serves plain file names of this folder only; not the
    // backups, which hold the whole store and need no session to fetch.
    std::string DownloadFolder() const { return home + "/download"; }

    // Reads conf/app.conf: the port is the text after "=" on the first line (blanks
    // trimmed, 5168 when empty or not a port); later "key=value" lines may set
    // admin_sid, pc_sid, pbkdf2_iterations and cloud_sync.
    static ServiceConfig Load(const std::string& home);
};

// The folder of the running executable.
std::string ExecutableFolder();

}  // namespace msbd
