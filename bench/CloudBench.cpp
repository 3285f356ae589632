// The cloud-disk client against the open API's loopback stand-in: a 64 MiB
// archive uploaded with NetDiskUploadFile against the same 4 MiB parts posted
// through libcurl directly, and its download with NetDiskDownloadFile against a
// bare libcurl GET into a file. The client's share is the sign-in check, the
// layer's request threads and the ".part" file; the stand-in's work is the same
// on both sides.
#include "cloud/netdisk/NetDiskClient.h"
#include "netdisk/NetDiskStandIn.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/kits/MD5Checksum.h>

#include <ByteFiles.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;
using oxa::test::NetDiskStandIn;

namespace {

// An exact multiple of kChunkBytes (16 x 4 MiB). The bare upload's loop counts whole parts only
// and marks the last one by equality, so a size with a remainder would leave the tail unsent and
// no part marked as last.
constexpr size_t kArchiveSize = 64u * 1024 * 1024;
constexpr size_t kChunkBytes = 4u * 1024 * 1024;

CString Text(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8));
}

struct Rig {
    QTemporaryDir dir;
    NetDiskStandIn disk;
    fs::path archive;
    std::string bytes;
    std::string fileId;

    Rig()
    {
        archive = fs::path(dir.path().toStdString()) / "data_20261218_g.zip";
        bytes = oxa::test::PatternBytes(kArchiveSize, 7);
        std::ofstream(archive, std::ios::binary) << bytes;
        fileId = disk.AddFile("data", "data_20261218_g.zip", bytes, "2026-12-18 10:00:00");
        SetNetDiskConfig({Text(disk.ApiBase()), Text(NetDiskStandIn::kClientId), Text(NetDiskStandIn::kClientSecret),
                          u"192.168.10.20"});
        SetNetDiskIdentitySource([](int) {
            return NetDiskIdentity{Text(NetDiskStandIn::kAccount), Text(NetDiskStandIn::kPassword), u"g", u"n"};
        });
        CString strError;
        // The bare requests never sign in themselves: they take the access token from the
        // session's snapshot, so the session must be open before any of them builds its address.
        NetDiskLogin(kNetDiskDataFolder, strError);
        // Done here so that no curl_easy_init inside a timed loop has to do the process-wide
        // set-up.
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    CString ArchivePath() const { return platform::FromNativePath(archive.string()); }
    // Both download benchmarks write to this one path, each pass replacing the file of the pass
    // before.
    fs::path Target() const { return fs::path(dir.path().toStdString()) / "down.zip"; }
    // The upload address the bare posts go to, asked as the client asks it.
    std::string UploadUrl(const std::string& digest)
    {
        const NetDiskSession::State state = NetDiskSession::Instance().Snapshot();
        CURL* curl = curl_easy_init();
        std::string reply;
        const std::string url = disk.ApiBase() + "mvdrive/org/file/upload/query?access_token=" +
                                platform::WideToUtf8(state.strAccessToken.str()) +
                                "&uid=4711&folder_id=" + disk.FolderIdOf("data") +
                                "&client_ip=192.168.10.20&md5=" + digest + "&name=bare.zip&size=" +
                                std::to_string(kArchiveSize);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // The unary plus turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs. Returning less than s * n would make libcurl abort the transfer.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* out) {
            static_cast<std::string*>(out)->append(p, s * n);
            return s * n;
        });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        Json::Value value;
        Json::Reader().parse(reply, value);
        // With an empty reply the value stays null and this gives an empty string, which the
        // caller's url.empty() check turns into a failed pass.
        return value["upload_url"].asString();
    }
};

Rig& TheRig()
{
    // Built on the first call and kept until exit. Every benchmark calls TheRig() before its loop,
    // so the set-up and sign-in stay out of the timing, also when the library runs a function
    // several times to find its iteration count.
    static std::unique_ptr<Rig> rig = std::make_unique<Rig>();
    return *rig;
}

void BM_NetDiskUpload64MiB(benchmark::State& state)
{
    Rig& rig = TheRig();
    for (auto _ : state) {
        CString strFolder, strFileId, strError;
        if (!NetDiskUploadFile(kNetDiskDataFolder, rig.ArchivePath(), u"data_20261218_g.zip", strFolder, strFileId,
                               strError))
            state.SkipWithError("upload failed");
    }
    // Gives the report its throughput: 10 iterations count as 671,088,640 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kArchiveSize));
}
// Wall time, because work done on the client's request threads would not show in the CPU time of
// the benchmark's own thread.
BENCHMARK(BM_NetDiskUpload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The digest, the query and the 16 parts read from the file and posted one by one.
void BM_BareMultipartUpload64MiB(benchmark::State& state)
{
    Rig& rig = TheRig();
    std::vector<char> chunk(kChunkBytes);
    for (auto _ : state) {
        // Digest and query are inside the loop, so each pass pays for them as well as for the
        // parts.
        const std::string digest = platform::WideToUtf8(CMD5Checksum::GetMD5(rig.ArchivePath()).str());
        const std::string url = rig.UploadUrl(digest);
        FILE* file = std::fopen(rig.archive.c_str(), "rb");
        bool ok = file != nullptr && !url.empty();
        // Numbered from 1 because the number is sent as a form field. Part 16 ends at exactly 64
        // MiB and is sent; 17 would reach 68 MiB and ends the loop.
        for (size_t number = 1; ok && number * kChunkBytes <= kArchiveSize; ++number) {
            ok = std::fread(chunk.data(), 1, kChunkBytes, file) == kChunkBytes;
            // A new handle for each part, so no connection is carried over from one part to the
            // next.
            CURL* curl = curl_easy_init();
            curl_mime* mime = curl_mime_init(curl);
            const std::string numberText = std::to_string(number);
            curl_mimepart* field = curl_mime_addpart(mime);
            curl_mime_name(field, "number");
            curl_mime_data(field, numberText.c_str(), CURL_ZERO_TERMINATED);
            field = curl_mime_addpart(mime);
            curl_mime_name(field, "status");
            // "2" goes with part 16 only, where 16 x 4 MiB equals the archive size; parts 1 to 15
            // send "1".
            curl_mime_data(field, number * kChunkBytes == kArchiveSize ? "2" : "1", CURL_ZERO_TERMINATED);
            field = curl_mime_addpart(mime);
            curl_mime_name(field, "newfile");
            curl_mime_filename(field, "bare.zip");
            curl_mime_type(field, "application/zip");
            // libcurl copies the data here, so the next pass of the loop may refill the same
            // buffer.
            curl_mime_data(field, chunk.data(), chunk.size());
            std::string reply;
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
            // No "Expect: 100-continue" round trip: the client's layer sends none either.
            curl_slist* headers = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* out) {
                static_cast<std::string*>(out)->append(p, s * n);
                return s * n;
            });
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
            // A short read skips the post but still reaches the frees below. CURLE_OK alone also
            // covers HTTP error answers, so the body must carry errcode 0, written without a space
            // after the colon.
            ok = ok && curl_easy_perform(curl) == CURLE_OK && reply.find("\"errcode\":0") != std::string::npos;
            curl_mime_free(mime);
            curl_easy_cleanup(curl);
            // libcurl does not copy the header list, so it has to live until the transfer is over.
            curl_slist_free_all(headers);
        }
        if (file != nullptr)
            std::fclose(file);
        if (!ok)
            state.SkipWithError("bare upload failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kArchiveSize));
}
BENCHMARK(BM_BareMultipartUpload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NetDiskDownload64MiB(benchmark::State& state)
{
    Rig& rig = TheRig();
    const CString strTarget = platform::FromNativePath(rig.Target().string());
    for (auto _ : state) {
        CString strError;
        if (!NetDiskDownloadFile(kNetDiskDataFolder, Text(rig.fileId), strTarget, strError))
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kArchiveSize));
}
BENCHMARK(BM_NetDiskDownload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareDownload64MiB(benchmark::State& state)
{
    Rig& rig = TheRig();
    const NetDiskSession::State session = NetDiskSession::Instance().Snapshot();
    // Built once, outside the timing, with the token the session holds at this point.
    const std::string url = rig.disk.ApiBase() + "mvdrive/org/file?access_token=" +
                            platform::WideToUtf8(session.strAccessToken.str()) + "&uid=4711&file_id=" + rig.fileId;
    for (auto _ : state) {
        FILE* file = std::fopen(rig.Target().c_str(), "wb");
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // With no write function set, libcurl writes the body to this FILE* with fwrite.
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        const bool ok = curl_easy_perform(curl) == CURLE_OK;
        curl_easy_cleanup(curl);
        // Closing inside the loop puts the flush of the last buffered bytes into the measured
        // time.
        std::fclose(file);
        if (!ok)
            state.SkipWithError("bare download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kArchiveSize));
}
BENCHMARK(BM_BareDownload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
