/*
 * Answers a cloud disk client's HTTP requests from maps and lists in memory and keeps a record of
 * what was asked. A request passes through Handle, which records it, spends a scripted fault if
 * one matches, and otherwise lets Answer build the reply. A client has to log in as the user,
 * fetch the organisation's secret and trade it for an organisation token before the folder and
 * file paths respond. An upload then starts with a query that opens a session, and its chunks are
 * sent in order to the session's address. Server threads and the test share the state under one
 * mutex that is not recursive, so helpers ending in Locked expect the caller to hold it.
 */
#pragma once
// A loopback stand-in of the cloud disk's open API, kept in memory: one account,
// its organisations, folders, files and chunked uploads, with every request
// recorded. Tests script refusals and failures per path; the backup tests put
// files into the data folder directly. BasicNetDiskStandIn<httplib::SSLServer>
// answers HTTPS with the certificate and key files it is given.
#include <platform/CodePage.h>
#include <platform/kits/MD5Checksum.h>

#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace oxa::test {

// The server type decides between plain HTTP and HTTPS. The rest of the behaviour is the same for
// both.
template <class Server>
class BasicNetDiskStandIn {
  public:
    struct Request {
        std::string method;
        std::string path;
        // The parameters as httplib parsed them, already decoded, so tests compare plain text.
        httplib::Params params;
        // A chunk's fields.
        std::string number{};
        std::string status{};
        std::string fileName{};
        size_t chunkBytes = 0;
        // Gives the first value of the name, or an empty string when it is absent. Callers
        // therefore cannot tell a missing parameter from an empty one.
        std::string Param(const std::string& name) const
        {
            auto it = params.find(name);
            return it == params.end() ? std::string() : it->second;
        }
    };
    // Files are kept in a map under their id, so the id is not repeated here. The folder is
    // referred to by its id, not by its path.
    struct File {
        std::string name;
        std::string folderId;
        std::string bytes;
        // Plain text, passed on by the listing as it was given and never parsed here.
        std::string mtime;
        std::string ext;
    };
    // The folder tree is a flat list linked through parent ids. An empty parent stands for the top
    // level.
    struct Folder {
        std::string id;
        std::string parent;
        std::string name;
    };

    static constexpr const char* kClientId = "10086";
    static constexpr const char* kClientSecret = "0123456789abcdef0123456789abcdef";
    static constexpr const char* kAccount = "shop@example.com";
    // The space and the ampersand are deliberate traps: a client that does not form-encode the
    // password sends a different value and is refused at login.
    static constexpr const char* kPassword = "pass word&1";
    static constexpr const char* kOrgName = "门市版本";

    template <class... ServerArgs>
    explicit BasicNetDiskStandIn(ServerArgs&&... args) : m_server(std::forward<ServerArgs>(args)...)
    {
        // The method name is handed over separately, so one Handle serves all three kinds of
        // request.
        m_server.Get(".*", [this](const httplib::Request& q, httplib::Response& r) { Handle("GET", q, r); });
        m_server.Post(".*", [this](const httplib::Request& q, httplib::Response& r) { Handle("POST", q, r); });
        m_server.Delete(".*", [this](const httplib::Request& q, httplib::Response& r) { Handle("DELETE", q, r); });
        // Binding comes before the thread, so Port and Base are valid as soon as the constructor
        // returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits for the listening thread, for at most 10000 sleeps of a millisecond, so that a
        // test's first request finds a running server.
        for (int i = 0; i < 10000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BasicNetDiskStandIn()
    {
        // The server has to stop first, since the thread stays in listen_after_bind until then and
        // the join would not end.
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    // The registered handlers hold this object's address, so a copy could not take them over.
    BasicNetDiskStandIn(const BasicNetDiskStandIn&) = delete;
    BasicNetDiskStandIn& operator=(const BasicNetDiskStandIn&) = delete;

    int Port() const { return m_port; }
    std::string Base() const
    {
        const char* scheme = std::is_same_v<Server, httplib::Server> ? "http" : "https";
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port);
    }
    // The client's api base address, ending in "/".
    std::string ApiBase() const { return Base() + "/"; }

    // ---- scripting ----
    // The organisation "门市版本" exists from the start unless told otherwise.
    void SetOrganisationExists(bool bExists)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_orgExists = bExists;
    }
    // The organisation token stops being valid (a token check then fails).
    void RevokeToken()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // OrgTokenValid refuses an empty stored token, so requests fail until the client fetches a
        // new one. The user token is untouched.
        m_orgToken.clear();
    }
    // The next count requests of the path (a path ending in "/", such as
    // "/upload/", stands for every path it begins) answer the status with the body as they are.
    void FailNext(const std::string& path, int count, int status = 500, std::string body = "{}")
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Faults queue up behind those already set for the path, and each request spends one. Two
        // calls with counts 2 and 1 thus script three requests in order.
        for (int i = 0; i < count; ++i)
            m_faults[path].push_back({status, body});
    }
    // The next request of the path answers 200 with the errcode and description.
    void RefuseNext(const std::string& path, int errcode, const std::string& description)
    {
        Json::Value reply;
        reply["errcode"] = errcode;
        reply["description"] = description;
        // FailNext takes the lock itself, so this method must not hold it. The refusal travels
        // with status 200, as the errors built by Answer do.
        FailNext(path, 1, 200, Write(reply));
    }
    // The upload query answers this "number" (0: the next chunk the upload expects, 1 for a new one).
    void SetUploadNumber(int number)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A value above 1 imitates an upload resumed in the middle. It also switches off the
        // checksum test in Chunk, because the earlier chunks were never received here.
        m_uploadNumber = number;
    }
    // A file put straight into the folder of the path ("data", or "picture/<netid>/<guid>"); answers its id.
    std::string AddFile(const std::string& folderPath, const std::string& name, const std::string& bytes,
                        const std::string& mtime)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::string parent;
        size_t start = 0;
        // Walks the path part by part and makes folders that do not exist yet. For "picture/7/g1"
        // it takes "picture" at the top level, "7" inside it and "g1" inside that, and the file
        // goes into the last one. A path ending in "/" would add a folder with an empty name.
        while (start <= folderPath.size()) {
            const size_t slash = folderPath.find('/', start);
            const std::string part = folderPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            parent = FolderLocked(parent, part, true);
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return AddFileLocked(parent, name, bytes, mtime);
    }
    // Changes a stored file's bytes (a damaged copy on the disk).
    void ReplaceFileBytes(const std::string& fileId, const std::string& bytes)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Pass an id that exists: the map's index operator would otherwise add a nameless entry
        // under it.
        m_files[fileId].bytes = bytes;
    }

    // ---- what happened ----
    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Returned as a copy, so the test can go through it while further requests arrive.
        return m_requests;
    }
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        // Requests takes the lock for its own copy. Locking here as well would deadlock.
        for (const Request& request : Requests())
            paths.push_back(request.method + " " + request.path);
        return paths;
    }
    void ClearRequests()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.clear();
    }
    std::map<std::string, File> Files() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_files;
    }
    std::vector<Folder> Folders() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_folders;
    }
    // The id of the folder at the path, "" when there is none.
    std::string FolderIdOf(const std::string& folderPath) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::string parent;
        size_t start = 0;
        for (;;) {
            const size_t slash = folderPath.find('/', start);
            const std::string part = folderPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // The cast is harmless because FolderLocked changes nothing when told not to create.
            parent = const_cast<BasicNetDiskStandIn*>(this)->FolderLocked(parent, part, false);
            // The walk has to stop at the first missing part. An empty id also means the top
            // level, so going on would look for the next part there and might find an unrelated
            // folder.
            if (parent.empty() || slash == std::string::npos)
                return parent;
            start = slash + 1;
        }
    }
    std::string OrgToken() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_orgToken;
    }

  private:
    struct Fault {
        int status;
        std::string body;
    };
    // One upload in progress: what the query announced about the file, together with the bytes
    // gathered so far.
    struct Upload {
        std::string name;
        std::string folderId;
        long long size = 0;
        std::string md5;
        std::string bytes;
        // The chunk number that will be accepted next. Chunks are counted from 1.
        int nextChunk = 1;
    };

    static std::string Write(const Json::Value& value)
    {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return Json::writeString(builder, value);
    }
    // The HTTP status is left alone, so a client has to look at errcode to notice such a refusal.
    static Json::Value Error(int errcode, const std::string& description)
    {
        Json::Value reply;
        reply["errcode"] = errcode;
        reply["description"] = description;
        return reply;
    }
    static Json::Value Ok()
    {
        Json::Value reply;
        reply["errcode"] = 0;
        return reply;
    }

    // The caller holds m_lock. A folder is added only after the search found none with that parent
    // and name, so creating the same folder twice gives the same id.
    std::string FolderLocked(const std::string& parent, const std::string& name, bool create)
    {
        for (const Folder& folder : m_folders)
            if (folder.parent == parent && folder.name == name)
                return folder.id;
        if (!create)
            return std::string();
        m_folders.push_back({"d" + std::to_string(++m_nextId), parent, name});
        return m_folders.back().id;
    }
    // The caller holds m_lock. Names are not checked for duplicates: adding a second file with the
    // same name and folder stores both under different ids.
    std::string AddFileLocked(const std::string& folderId, const std::string& name, const std::string& bytes,
                              const std::string& mtime)
    {
        const std::string id = "f" + std::to_string(++m_nextId);
        const size_t dot = name.rfind('.');
        // The extension is what follows the last dot, without the dot: "a.tar.gz" gives "gz", and
        // a name without a dot gives an empty one.
        m_files[id] = {name, folderId, bytes, mtime, dot == std::string::npos ? "" : name.substr(dot + 1)};
        return id;
    }

    void Handle(const char* method, const httplib::Request& q, httplib::Response& r)
    {
        // Held until the reply is built, so requests are answered one at a time and Answer, Chunk
        // and List can use the state freely. None of them may call a public method that locks.
        std::lock_guard<std::mutex> lock(m_lock);
        Request record{method, q.path, q.params};
        if (q.is_multipart_form_data()) {
            record.number = q.get_file_value("number").content;
            record.status = q.get_file_value("status").content;
            const auto file = q.get_file_value("newfile");
            record.fileName = file.filename;
            record.chunkBytes = file.content.size();
        }
        // Recorded before the faults are looked at, so tests also see the attempts that were made
        // to fail.
        m_requests.push_back(record);
        auto fault = std::find_if(m_faults.begin(), m_faults.end(), [&q](const auto& item) {
            // A key ending in "/" matches by prefix, so "/upload/" covers "/upload/u5". Spent
            // queues stay in the map and are passed over because they are empty. If several keys
            // match, the first in the map's order is used.
            const bool bPrefix = !item.first.empty() && item.first.back() == '/';
            return !item.second.empty() && (q.path == item.first || (bPrefix && q.path.rfind(item.first, 0) == 0));
        });
        if (fault != m_faults.end()) {
            r.status = fault->second.front().status;
            r.set_content(fault->second.front().body, "application/json");
            // Removed last, because the lines above still read the status and body from the front
            // entry.
            fault->second.pop_front();
            return;
        }
        // Answer sets this when it has written the response itself, so that the JSON is not put
        // over a file's bytes.
        bool raw = false;
        const Json::Value reply = Answer(record, q, r, raw);
        if (!raw)
            r.set_content(Write(reply), "application/json");
    }

    bool OrgTokenValid(const Request& q) const { return !m_orgToken.empty() && q.Param("access_token") == m_orgToken; }

    // The order of the branches matters. Login, organisation and upload paths come first and check
    // their own credentials, and what stands below the token check needs both a valid organisation
    // token and the user's uid.
    Json::Value Answer(const Request& q, const httplib::Request& raw, httplib::Response& r, bool& bRaw)
    {
        const std::string path = q.path;
        if (path == "/auth/user/access_token") {
            if (q.Param("client_id") != kClientId || q.Param("client_secret") != kClientSecret ||
                q.Param("username") != kAccount || q.Param("password") != kPassword)
                return Error(1001, "账号或密码错误");
            // Each login issues a new token and replaces the stored one, so a token from an
            // earlier login is no longer accepted.
            m_userToken = "ut" + std::to_string(++m_nextId);
            Json::Value reply = Ok();
            reply["data"]["access_token"] = m_userToken;
            reply["data"]["uid"] = 4711;
            return reply;
        }
        if (path == "/passport/user/orgs") {
            if (m_userToken.empty() || q.Param("access_token") != m_userToken)
                return Error(40001, "用户令牌无效");
            Json::Value reply = Ok();
            reply["data"] = Json::Value(Json::arrayValue);
            Json::Value other;
            // This decoy differs from the real name by a trailing space and comes first in the
            // list with a wrong secret. A client that trims names or simply takes the first entry
            // fails at the organisation login.
            other["name"] = "门市版本 ";
            other["secret"] = "wrong";
            other["tid"] = 3;
            reply["data"].append(other);
            if (m_orgExists) {
                Json::Value org;
                org["name"] = kOrgName;
                org["secret"] = m_orgSecret;
                org["tid"] = m_tid;
                reply["data"].append(org);
            }
            return reply;
        }
        if (path == "/passport/user/org") {
            if (m_userToken.empty() || q.Param("access_token") != m_userToken)
                return Error(40001, "用户令牌无效");
            if (q.Param("name") != kOrgName)
                return Error(2, "名称不对");
            // From now on the organisation list includes the entry. Creating it again is no error
            // and gives the same tid and secret.
            m_orgExists = true;
            Json::Value reply = Ok();
            // Here tid and secret stand at the top level of the reply, while the list above puts
            // them into the entries of "data".
            reply["tid"] = m_tid;
            reply["secret"] = m_orgSecret;
            return reply;
        }
        if (path == "/auth/org/access_token") {
            // The client has to return the tid and secret it got from the list or from creating
            // the organisation.
            if (q.Param("client_id") != kClientId || q.Param("client_secret") != kClientSecret ||
                q.Param("tid") != std::to_string(m_tid) || q.Param("secret") != m_orgSecret)
                return Error(1002, "企业认证失败");
            m_orgToken = "ot" + std::to_string(++m_nextId);
            Json::Value reply = Ok();
            reply["data"]["access_token"] = m_orgToken;
            return reply;
        }
        if (path == "/passport/org")
            return OrgTokenValid(q) ? Ok() : Error(40001, "令牌无效");
        // Eight is the length of "/upload/", so "/upload/u5" leaves the session "u5". This stands
        // before the token check because a chunk is recognised by its session alone.
        if (path.rfind("/upload/", 0) == 0)
            return Chunk(path.substr(8), raw);
        if (!OrgTokenValid(q) || q.Param("uid") != "4711")
            return Error(40001, "令牌无效");
        if (path == "/mvdrive/org/folder/existence") {
            // Looks without creating, so a client's existence check leaves the folders as they
            // are.
            const std::string id = FolderLocked(q.Param("pfolder_id"), q.Param("name"), false);
            if (id.empty())
                return Error(2002, "文件夹不存在");
            Json::Value reply = Ok();
            reply["folder_id"] = id;
            return reply;
        }
        if (path == "/mvdrive/org/folder") {
            Json::Value reply = Ok();
            // An existing folder is not refused: its id comes back as if it had just been made.
            reply["folder_id"] = FolderLocked(q.Param("pfolder_id"), q.Param("name"), true);
            return reply;
        }
        if (path == "/mvdrive/org/file/upload/query") {
            const std::string session = "u" + std::to_string(++m_nextId);
            Upload upload;
            upload.name = q.Param("name");
            upload.folderId = q.Param("folder_id");
            // std::stoll throws on empty text, so a missing size is read as 0.
            upload.size = std::stoll(q.Param("size").empty() ? "0" : q.Param("size"));
            upload.md5 = q.Param("md5");
            // The same number is stored and sent back, so a client that follows the reply sends
            // the chunk that Chunk expects. Without a scripted number the upload starts at 1.
            upload.nextChunk = m_uploadNumber > 0 ? m_uploadNumber : 1;
            Json::Value reply = Ok();
            // The address is complete, with scheme and port, and the client posts its chunks to it
            // as given.
            reply["upload_url"] = Base() + "/upload/" + session;
            reply["number"] = upload.nextChunk;
            m_uploads[session] = upload;
            return reply;
        }
        if (path == "/mvdrive/org/file/public/url") {
            if (m_files.count(q.Param("file_id")) == 0)
                return Error(404, "文件不存在");
            Json::Value reply = Ok();
            reply["url"] = Base() + "/public/" + q.Param("file_id");
            return reply;
        }
        if (path == "/mvdrive/org/file/list")
            return List(q);
        if (path == "/mvdrive/org/file") {
            auto file = m_files.find(q.Param("file_id"));
            // One path serves both purposes: DELETE removes the file, and other methods get its
            // bytes.
            if (q.method == "DELETE") {
                if (file == m_files.end())
                    return Error(404, "文件不存在");
                m_files.erase(file);
                return Ok();
            }
            // File content is no JSON reply, so failure is told by the HTTP status 404 here and
            // not by an errcode. The null value returned is ignored.
            bRaw = true;
            if (file == m_files.end()) {
                r.status = 404;
                return Json::Value();
            }
            r.set_content(file->second.bytes, "application/octet-stream");
            return Json::Value();
        }
        return Error(9999, "未知请求");
    }

    // Appends one chunk to its session and turns the session into a file when the last one
    // arrives. A file sent in three chunks takes the numbers 1, 2 and 3, the first two just being
    // acknowledged and the third answering with the file_id.
    Json::Value Chunk(const std::string& session, const httplib::Request& raw)
    {
        auto it = m_uploads.find(session);
        if (it == m_uploads.end())
            return Error(3001, "上传会话不存在");
        Upload& upload = it->second;
        const int number = std::atoi(raw.get_file_value("number").content.c_str());
        // A repeated or skipped number is refused before anything is added, so the gathered bytes
        // stay in order and the session can go on with the right chunk.
        if (number != upload.nextChunk)
            return Error(3002, "分片序号不对");
        upload.bytes += raw.get_file_value("newfile").content;
        ++upload.nextChunk;
        Json::Value reply = Ok();
        reply["data"] = Json::Value(Json::objectValue);
        // Status "2" marks the last chunk. With another status the reply's "data" stays an empty
        // object.
        if (raw.get_file_value("status").content == "2") {
            const std::string& bytes = upload.bytes;
            const CString digest =
                CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
            // The digest covers the bytes joined from the chunks and must equal the md5 announced
            // in the query. It is not compared when the upload was scripted to start beyond chunk
            // 1, since the bytes here are then not the whole file.
            if (upload.md5 != platform::WideToUtf8(digest.str()) && m_uploadNumber <= 1)
                return Error(3003, "校验失败");
            reply["data"]["file_id"] = AddFileLocked(upload.folderId, upload.name, bytes, "2026-12-18 09:00:00");
            // Erased last, because upload and bytes refer into this entry. A further chunk for the
            // session is then answered as unknown.
            m_uploads.erase(it);
        }
        return reply;
    }

    // Lists the files directly in one folder whose names contain the keyword. Subfolders are not
    // searched or listed.
    Json::Value List(const Request& q)
    {
        const std::string folder = q.Param("pfolder_id");
        const std::string keyword = q.Param("keyword");
        const int offset = std::atoi(q.Param("offset").c_str());
        const int limit = std::atoi(q.Param("limit").c_str());
        // The pointers lead into m_files, which cannot change meanwhile because Handle holds the
        // lock.
        std::vector<std::pair<std::string, const File*>> matches;
        // An empty keyword is found in any name, so it lists the whole folder. The order follows
        // the ids as text, which puts "f10" before "f9".
        for (const auto& [id, file] : m_files)
            if (file.folderId == folder && file.name.find(keyword) != std::string::npos)
                matches.emplace_back(id, &file);
        Json::Value reply = Ok();
        // Counts the matches before paging, so the client can tell whether more pages follow.
        reply["count"] = static_cast<int>(matches.size());
        reply["data"] = Json::Value(Json::arrayValue);
        // With 5 matches, offset 2 and limit 2, entries 2 and 3 are sent while count says 5. A
        // limit of 0, which a missing parameter also gives, sends the rest from the offset on.
        for (int i = offset; i < static_cast<int>(matches.size()) && (limit <= 0 || i < offset + limit); ++i) {
            Json::Value entry;
            entry["is_dir"] = 0;
            entry["file_id"] = matches[i].first;
            entry["name"] = matches[i].second->name;
            entry["mtime"] = matches[i].second->mtime;
            entry["skey"] = "";
            // Sent as text and not as a number, so the client has to convert it.
            entry["size"] = std::to_string(matches[i].second->bytes.size());
            entry["ext"] = matches[i].second->ext;
            reply["data"].append(entry);
        }
        return reply;
    }

    Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Mutable so that the const getters can lock it too.
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    // Faults still to be spent, by path or path prefix, the oldest at the front.
    std::map<std::string, std::deque<Fault>> m_faults;
    bool m_orgExists = true;
    int m_tid = 42;
    std::string m_orgSecret = "org-secret-1";
    std::string m_userToken;
    std::string m_orgToken;
    // 0 means that nothing is scripted and uploads start at chunk 1.
    int m_uploadNumber = 0;
    // One counter for folders, files, tokens and upload sessions. The letters in front tell the
    // kinds apart, and no number is given out twice.
    int m_nextId = 0;
    std::vector<Folder> m_folders;
    std::map<std::string, File> m_files;
    std::map<std::string, Upload> m_uploads;
};

using NetDiskStandIn = BasicNetDiskStandIn<httplib::Server>;
using TlsNetDiskStandIn = BasicNetDiskStandIn<httplib::SSLServer>;

} // namespace oxa::test
