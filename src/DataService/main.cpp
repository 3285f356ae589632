// msbd: the local data service. Usage: msbd [--home DIR] [--port N] [--demo] [--init]
// Without --home it serves the folder of its own executable (conf/app.conf, data.db, baks/).
// --demo fills a new store with demo data; --init prepares the store and ends.
#include "commands/DemoBills.h"
#include "server/Dispatcher.h"
#include "server/HttpServer.h"
#include "server/ServiceState.h"
#include "store/CleanStopMark.h"
#include "store/StoreCheck.h"
#include "store/StorePool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Arguments {
    std::string home;
    int port = -1;
    bool demo = false;
    bool init = false;
    bool ok = true;
};

Arguments Parse(int argc, char** argv)
{
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--home" && i + 1 < argc)
            a.home = argv[++i];
        else if (arg == "--port" && i + 1 < argc)
            a.port = std::atoi(argv[++i]);
        else if (arg == "--demo")
            a.demo = true;
        else if (arg == "--init")
            a.init = true;
        else
            a.ok = false;
    }
    return a;
}

// Refuses a store that is not whole, checks the store after an unclean stop, then
// prepares it; 0 when it may be served (a damaged store read-only), else the exit code.
int OpenStore(msbd::StorePool& store, const msbd::CleanStopMark& mark, const msbd::ServiceConfig& config,
              const Arguments& args)
{
    const std::string path = config.StoreFile();
    const msbd::StoreFileCheck found = msbd::CheckStoreFile(path, config.BackupFolder());
    if (found.exitCode != 0) {
        std::fprintf(stderr, "msbd: %s\n", found.message.c_str());
        return found.exitCode;
    }
    // The home's lock is held: no restore of this store runs, so its working copies are leftovers.
    if (const int removed = msbd::RemoveRestoreLeftovers(path, config.BackupFolder()))
        std::fprintf(stderr, "msbd: removed %d working file(s) of an unfinished restore\n", removed);
    std::string error;
    if (!found.fresh && !mark.Matches()) {
        std::fprintf(stderr, "msbd: the last stop was not clean; checking the store %s\n", path.c_str());
        std::vector<std::string> problems;
        if (!store.QuickCheck(&problems, &error)) {
            std::fprintf(stderr, "msbd: cannot open the store %s: %s\n", path.c_str(), error.c_str());
            return msbd::kExitStoreUnusable;
        }
        if (!problems.empty()) {
            store.MarkDamaged();
            std::fprintf(stderr, "msbd: the store %s is damaged; only reads are served until a backup is restored:\n",
                         path.c_str());
            for (const std::string& line : problems)
                std::fprintf(stderr, "msbd:   %s\n", line.c_str());
        }
    }
    // A damaged store is served as it is: an upgrade would write into the damage.
    if (!store.Damaged() && !store.Prepare(args.demo, config.pbkdf2Iterations, &error, msbd::BookDemoBills)) {
        std::fprintf(stderr, "msbd: cannot open the store %s: %s\n", path.c_str(), error.c_str());
        return msbd::kExitStoreUnusable;
    }
    if (!mark.Remove(&error)) {
        std::fprintf(stderr, "msbd: cannot remove the clean-stop mark of %s: %s\n", path.c_str(), error.c_str());
        return msbd::kExitStoreUnusable;
    }
    return store.Damaged() && args.init ? msbd::kExitStoreUnusable : 0;
}

// Last out of main, after the server and its tasks: the final checkpoint, then the mark.
// A damaged store gets no mark, so the next start checks it again.
struct CleanStop {
    msbd::StorePool& store;
    const msbd::CleanStopMark& mark;

    ~CleanStop()
    {
        std::string error;
        if (!store.Damaged() && (!store.CloseCleanly(&error) || !mark.Write(&error)))
            std::fprintf(stderr, "msbd: no clean-stop mark for %s: %s\n", store.Path().c_str(), error.c_str());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    Arguments args = Parse(argc, argv);
    if (!args.ok || args.port < -1 || args.port > 65535) {
        std::fprintf(stderr, "usage: msbd [--home DIR] [--port N] [--demo] [--init]\n");
        return 2;
    }
    std::string home = args.home.empty() ? msbd::ExecutableFolder() : args.home;
    mkdir(home.c_str(), 0700);
    msbd::ServiceConfig config = msbd::ServiceConfig::Load(home);
    if (!config.cloudSyncProblem.empty())
        std::fprintf(stderr, "msbd: %s; cloud synchronisation stays off\n", config.cloudSyncProblem.c_str());
    if (args.port >= 0)
        config.port = args.port;
    mkdir(config.BackupFolder().c_str(), 0700);

    // One service per store: a second one would write the same file behind the first one's back.
    const std::string lockPath = home + "/msbd.lock";
    int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0 || flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "msbd: another service already serves %s\n", home.c_str());
        return 3;
    }

    // Signals are taken by one thread, so stopping is an ordinary call.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    msbd::StorePool store(config.StoreFile());
    const msbd::CleanStopMark mark(home + "/msbd.clean", config.StoreFile());
    if (int refused = OpenStore(store, mark, config, args))
        return refused;
    CleanStop cleanStop{store, mark};
    if (args.init)
        return 0;
    msbd::ServiceState service(config, store);
    msbd::Dispatcher dispatcher(service);
    msbd::HttpServer server(service, dispatcher);
    service.OnQuit([&server] { server.Stop(); });

    int port = server.Bind(config.port);
    if (port <= 0) {
        std::fprintf(stderr, "msbd: cannot listen on 127.0.0.1:%d\n", config.port);
        return 5;
    }
    std::printf("msbd listening on http://127.0.0.1:%d/tlxd\n", port);
    std::fflush(stdout);

    std::thread waiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        if (signal != SIGUSR2)
            service.RequestQuit();
    });
    bool served = server.Run();
    // Wake the signal thread if the stop came from sys.quit.
    pthread_kill(waiter.native_handle(), SIGUSR2);
    waiter.join();
    return served ? 0 : 6;
}
